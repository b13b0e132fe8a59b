#include "speech/speechd/speechd_voice.h"

#include <libspeechd.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "base/cp1250.h"
#include "base/error.h"

namespace speech {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kNotConnected =
    "DefaultInterface is NULL. Component is not connected to Server. You must call 'Connect' or "
    "'ConnectTo' before this operation";

// How long the server may take to answer one call before it is given up.
constexpr auto kAnswerLimit = std::chrono::seconds(2);

// A message is ended by a timer if it has not ended after this long: a
// generous reading time plus a margin.
int EndLimitMs(const std::string& text) { return 3000 + 150 * static_cast<int>(text.size()); }

SPDConnection* Connection(void* connection) { return static_cast<SPDConnection*>(connection); }

}  // namespace

struct SpeechdVoice::Client {
  struct Command {
    enum Kind { kConnect, kSay, kCancel, kLanguage, kSettings } kind;
    std::string utf8 = {};  // the text, or the language
    bool markup = false;
    std::uint64_t token = 0;
    SystemVoiceSettings settings = {};
  };

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Command> commands;
  bool stopping = false;
  bool lost = false;            // given up: no call is made any more
  bool busy = false;            // a call into libspeechd is in progress
  Clock::time_point busy_since;
  int socket = -1;              // the connection's socket, watched for its closing
  int wake_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // The GUI side's handlers; cleared when the voice goes away.
  std::function<void(std::uint64_t, std::size_t)> on_queued;
  std::function<void(std::size_t, int)> on_notified;
  std::function<void()> on_lost;

  ~Client() { ::close(wake_fd); }

  void Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_fd, &one, sizeof one);
  }
  void Push(Command command) {
    {
      std::lock_guard lock(mutex);
      commands.push_back(std::move(command));
    }
    changed.notify_all();
  }
  // Marks a call into libspeechd as begun or ended; false once given up.
  bool Busy(bool now) {
    {
      std::lock_guard lock(mutex);
      if (lost || stopping) return false;
      busy = now;
      busy_since = Clock::now();
    }
    Wake();
    return true;
  }
  // Gives the service up, once, and tells the GUI side.
  void GiveUp() {
    std::function<void()> call;
    {
      std::lock_guard lock(mutex);
      if (lost) return;
      lost = true;
      if (!stopping) call = on_lost;
    }
    changed.notify_all();
    Wake();
    if (call) call();
  }
  void Queued(std::uint64_t token, std::size_t message) {
    std::function<void(std::uint64_t, std::size_t)> call;
    {
      std::lock_guard lock(mutex);
      call = on_queued;
    }
    if (call) call(token, message);
  }
  void Notified(std::size_t message, int kind) {
    std::function<void(std::size_t, int)> call;
    {
      std::lock_guard lock(mutex);
      call = on_notified;
    }
    if (call) call(message, kind);
  }
};

namespace {

// libspeechd's callbacks carry no context: the client they belong to.
std::mutex current_mutex;
std::weak_ptr<SpeechdVoice::Client> current;

void Callback(std::size_t message, std::size_t, SPDNotificationType kind) {
  std::shared_ptr<SpeechdVoice::Client> client;
  {
    std::lock_guard lock(current_mutex);
    client = current.lock();
  }
  if (client) client->Notified(message, static_cast<int>(kind));
}

// Connects without starting a server: a service that is not running is not there.
SPDConnection* Open() {
  char* error = nullptr;
  SPDConnection* connection =
      spd_open2("geometrie", "main", nullptr, SPD_MODE_THREADED, nullptr, 0, &error);
  std::free(error);
  if (connection == nullptr) return nullptr;
  connection->callback_begin = Callback;
  connection->callback_end = Callback;
  connection->callback_cancel = Callback;
  spd_set_notification_on(connection,
                          static_cast<SPDNotification>(SPD_BEGIN | SPD_END | SPD_CANCEL));
  return connection;
}

// Takes the commands in order and makes the calls, each under the watchdog.
// Ends when the voice goes away or the service is given up; a call that never
// returns keeps this thread, and nothing else, waiting.
void Work(std::shared_ptr<SpeechdVoice::Client> client) {
  pthread_setname_np(pthread_self(), "speechd");
  void* connection = nullptr;
  while (true) {
    SpeechdVoice::Client::Command command;
    {
      std::unique_lock lock(client->mutex);
      client->changed.wait(lock, [&] {
        return client->stopping || client->lost || !client->commands.empty();
      });
      if (client->stopping || client->lost) break;
      command = std::move(client->commands.front());
      client->commands.pop_front();
    }
    if (connection == nullptr) {
      if (!client->Busy(true)) break;
      connection = Open();
      if (!client->Busy(false)) break;
      if (connection == nullptr) {
        client->GiveUp();
        break;
      }
      {
        std::lock_guard lock(client->mutex);
        client->socket = Connection(connection)->socket;
      }
      client->Wake();
    }
    bool ok = true;
    if (!client->Busy(true)) break;
    if (command.kind == SpeechdVoice::Client::Command::kCancel) {
      ok = spd_cancel(Connection(connection)) == 0;
    } else if (command.kind == SpeechdVoice::Client::Command::kLanguage) {
      spd_set_language(Connection(connection), command.utf8.c_str());  // unknown: left as it was
    } else if (command.kind == SpeechdVoice::Client::Command::kSettings) {
      spd_set_voice_rate(Connection(connection), command.settings.rate);
      spd_set_voice_pitch(Connection(connection), command.settings.pitch);
      spd_set_volume(Connection(connection), command.settings.volume);
    } else if (command.kind == SpeechdVoice::Client::Command::kSay) {
      spd_set_data_mode(Connection(connection), command.markup ? SPD_DATA_SSML : SPD_DATA_TEXT);
      const int message = spd_say(Connection(connection), SPD_MESSAGE, command.utf8.c_str());
      ok = message >= 0;
      if (ok) client->Queued(command.token, static_cast<std::size_t>(message));
    }
    if (!client->Busy(false)) break;
    if (!ok) {
      client->GiveUp();
      break;
    }
  }
  {
    std::lock_guard lock(client->mutex);
    client->socket = -1;
  }
  client->Wake();
  // A server given up for not answering may still hold the connection's
  // calls: it is left as it is. Otherwise it is closed here, off the GUI thread.
  bool answering;
  {
    std::lock_guard lock(client->mutex);
    answering = !client->busy;
  }
  if (connection != nullptr && answering) spd_close(Connection(connection));
}

// Sleeps until a call begins, or the connection's socket closes; gives the
// service up when a call has had no answer in time or the socket has closed.
void Watch(std::shared_ptr<SpeechdVoice::Client> client) {
  pthread_setname_np(pthread_self(), "speechd watch");
  while (true) {
    int socket;
    int timeout_ms = -1;
    {
      std::lock_guard lock(client->mutex);
      if (client->stopping || client->lost) return;
      socket = client->socket;
      if (client->busy) {
        const auto left = client->busy_since + kAnswerLimit - Clock::now();
        timeout_ms = static_cast<int>(
            std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(left).count()));
      }
    }
    pollfd watched[2] = {{client->wake_fd, POLLIN, 0}, {socket, POLLRDHUP, 0}};
    const int ready = ::poll(watched, socket >= 0 ? 2 : 1, timeout_ms);
    if (ready < 0) continue;
    if (watched[0].revents & POLLIN) {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t got = ::read(client->wake_fd, &count, sizeof count);
    }
    bool closed = false;
    bool no_answer = false;
    {
      std::lock_guard lock(client->mutex);
      if (client->stopping || client->lost) return;
      // A socket that the client itself closed meanwhile is no news; one that
      // libspeechd closed at the server's end is.
      closed = socket >= 0 && socket == client->socket &&
               (watched[1].revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
      no_answer = client->busy && Clock::now() - client->busy_since >= kAnswerLimit;
    }
    if (closed || no_answer) {
      client->GiveUp();
      return;
    }
  }
}

}  // namespace

SpeechdVoice::SpeechdVoice(base::Host& host, SpeechEvents& events) : host_(host), events_(events) {}

SpeechdVoice::~SpeechdVoice() {
  *alive_ = false;
  if (!client_) return;
  {
    std::lock_guard lock(client_->mutex);
    client_->stopping = true;
    client_->on_queued = nullptr;
    client_->on_notified = nullptr;
    client_->on_lost = nullptr;
  }
  client_->changed.notify_all();
  client_->Wake();
}

void SpeechdVoice::Connect() {
  if (lost_) throw base::Error(kNotConnected);
  if (client_) return;
  // A server that goes away must not take the program with it: writing to its
  // closed socket would otherwise end the process with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  client_ = std::make_shared<Client>();
  // The client's threads report to the GUI thread; nothing of this voice is
  // touched once it has gone.
  const auto post = [this, alive = std::weak_ptr<bool>(alive_)](std::function<void()> fn) {
    host_.Post([alive, fn = std::move(fn)] {
      if (const auto still = alive.lock(); still && *still) fn();
    });
  };
  client_->on_queued = [this, post](std::uint64_t token, std::size_t message) {
    post([this, token, message] { Queued(token, message); });
  };
  client_->on_notified = [this, post](std::size_t message, int kind) {
    post([this, message, kind] { Notified(message, kind); });
  };
  client_->on_lost = [this, post] { post([this] { Lost(); }); };
  {
    std::lock_guard lock(current_mutex);
    current = client_;
  }
  std::thread(Work, client_).detach();
  std::thread(Watch, client_).detach();
  client_->Push({Client::Command::kConnect});
}

void SpeechdVoice::Configure(const SystemVoiceSettings& settings) {
  Connect();
  Client::Command command{Client::Command::kSettings};
  command.settings = settings;
  client_->Push(std::move(command));
}

void SpeechdVoice::SetLanguage(const std::string& language) {
  Connect();
  client_->Push({Client::Command::kLanguage, language});
}

void SpeechdVoice::Speak(const std::string& text, int flags) {
  Connect();
  if ((flags & kPurge) != 0) {
    client_->Push({Client::Command::kCancel});
    // Whatever was speaking is over as far as the program is concerned.
    for (std::uint64_t token : std::set<std::uint64_t>(speaking_)) Ended(token);
  }
  if (text.empty()) return;
  const std::uint64_t token = next_token_++;
  speaking_.insert(token);
  client_->Push({Client::Command::kSay, text::Cp1250ToUtf8(text), (flags & kMarkup) != 0, token});
  host_.PostAfter(EndLimitMs(text), [this, alive = std::weak_ptr<bool>(alive_), token] {
    const auto still = alive.lock();
    if (!still || !*still || speaking_.count(token) == 0) return;
    if (!lost_) client_->Push({Client::Command::kCancel});
    Ended(token);
  });
}

void SpeechdVoice::Queued(std::uint64_t token, std::size_t message) {
  if (speaking_.count(token) == 0) return;  // purged or ended meanwhile
  tokens_[message] = token;
  const auto [first, last] = early_.equal_range(message);
  std::vector<int> kinds;
  for (auto it = first; it != last; ++it) kinds.push_back(it->second);
  early_.erase(first, last);
  for (int kind : kinds) Notified(message, kind);
}

void SpeechdVoice::Notified(std::size_t message, int kind) {
  const auto found = tokens_.find(message);
  if (found == tokens_.end()) {
    // The service may report a message before its id has reached this thread.
    if (early_.size() < 64) early_.emplace(message, kind);
    return;
  }
  const std::uint64_t token = found->second;
  if (kind == SPD_EVENT_BEGIN) {
    if (speaking_.count(token) != 0) events_.StreamStarted();
  } else if (kind == SPD_EVENT_END || kind == SPD_EVENT_CANCEL) {
    tokens_.erase(found);
    Ended(token);
  }
}

void SpeechdVoice::Lost() {
  if (lost_) return;
  lost_ = true;
  for (std::uint64_t token : std::set<std::uint64_t>(speaking_)) Ended(token);
  tokens_.clear();
  early_.clear();
  events_.SystemVoiceLost();
}

void SpeechdVoice::Ended(std::uint64_t token) {
  if (speaking_.erase(token) == 0) return;
  std::erase_if(tokens_, [token](const auto& entry) { return entry.second == token; });
  events_.StreamEnded();
}

}  // namespace speech
