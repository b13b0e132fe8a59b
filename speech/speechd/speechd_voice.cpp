#include "speech/speechd/speechd_voice.h"

#include <libspeechd.h>

#include <csignal>
#include <cstdlib>

#include "base/cp1250.h"
#include "base/error.h"

namespace speech {
namespace {

constexpr const char* kNotConnected =
    "DefaultInterface is NULL. Component is not connected to Server. You must call 'Connect' or "
    "'ConnectTo' before this operation";

// A message is ended by the watchdog if it has not ended after this long:
// a generous reading time plus a margin.
int WatchdogMs(const std::string& text) { return 3000 + 150 * static_cast<int>(text.size()); }

// libspeechd's callbacks carry no context: the one voice they belong to.
std::mutex instance_mutex;
SpeechdVoice* instance = nullptr;

void Callback(std::size_t message, std::size_t, SPDNotificationType kind) {
  std::lock_guard lock(instance_mutex);
  if (instance != nullptr) instance->Notified(message, static_cast<int>(kind));
}

SPDConnection* Connection(void* connection) { return static_cast<SPDConnection*>(connection); }

}  // namespace

SpeechdVoice::SpeechdVoice(base::Host& host, SpeechEvents& events) : host_(host), events_(events) {
  std::lock_guard lock(instance_mutex);
  instance = this;
}

SpeechdVoice::~SpeechdVoice() {
  *alive_ = false;
  Disconnect();
  std::lock_guard lock(instance_mutex);
  if (instance == this) instance = nullptr;
}

void SpeechdVoice::Connect() {
  if (connection_ != nullptr) return;
  // A server that goes away must not take the program with it: writing to its
  // closed socket would otherwise end the process with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  char* error = nullptr;
  SPDConnection* connection =
      spd_open2("geometrie", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
  std::free(error);
  if (connection == nullptr) throw base::Error(kNotConnected);
  connection->callback_begin = Callback;
  connection->callback_end = Callback;
  connection->callback_cancel = Callback;
  spd_set_notification_on(connection,
                          static_cast<SPDNotification>(SPD_BEGIN | SPD_END | SPD_CANCEL));
  connection_ = connection;
}

void SpeechdVoice::Disconnect() {
  if (connection_ == nullptr) return;
  spd_close(Connection(connection_));  // joins libspeechd's thread
  connection_ = nullptr;
}

void SpeechdVoice::Speak(const std::string& text, int flags) {
  Connect();
  if ((flags & kPurge) != 0) {
    if (spd_cancel(Connection(connection_)) != 0) {
      Disconnect();  // the next call connects again
      throw base::Error("Speech service: cancel failed");
    }
    // Whatever was speaking is over as far as the program is concerned.
    for (std::size_t message : std::set<std::size_t>(speaking_)) Ended(message);
  }
  if (text.empty()) return;
  spd_set_data_mode(Connection(connection_), (flags & kMarkup) != 0 ? SPD_DATA_SSML : SPD_DATA_TEXT);
  const int message = spd_say(Connection(connection_), SPD_MESSAGE, text::Cp1250ToUtf8(text).c_str());
  if (message < 0) {
    Disconnect();
    throw base::Error("Speech service: speaking failed (" + std::to_string(message) + ")");
  }
  speaking_.insert(static_cast<std::size_t>(message));
  host_.PostAfter(WatchdogMs(text), [this, alive = alive_, message] {
    if (!*alive || speaking_.count(message) == 0) return;
    if (connection_ != nullptr) spd_cancel(Connection(connection_));
    Ended(message);
  });
}

void SpeechdVoice::Notified(std::size_t message, int kind) {
  host_.Post([this, alive = alive_, message, kind] {
    if (!*alive) return;
    if (kind == SPD_EVENT_BEGIN) {
      if (speaking_.count(message) != 0) events_.StreamStarted();
    } else if (kind == SPD_EVENT_END || kind == SPD_EVENT_CANCEL) {
      Ended(message);
    }
  });
}

void SpeechdVoice::Ended(std::size_t message) {
  if (speaking_.erase(message) == 0) return;
  events_.StreamEnded();
}

}  // namespace speech
