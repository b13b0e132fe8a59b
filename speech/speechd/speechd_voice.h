// The system voice over speech-dispatcher, the desktop's speech service: the
// user's default voice, SSML for markup, cancel for purge. The service's
// begin, end and cancel notifications reach the GUI thread through the host.
// A message whose end never comes (a server with broken audio, a lost
// connection) is ended by a watchdog, so no wait hangs on it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "base/host.h"
#include "speech/speech_engines.h"

namespace speech {

class SpeechdVoice : public SystemVoice {
 public:
  SpeechdVoice(base::Host& host, SpeechEvents& events);
  ~SpeechdVoice() override;

  // Connects if not connected yet; throws base::Error when the service cannot be reached.
  void Connect() override;
  void Speak(const std::string& text, int flags) override;

  // Called on libspeechd's thread.
  void Notified(std::size_t message, int kind);

 private:
  void Disconnect();
  void Ended(std::size_t message);

  base::Host& host_;
  SpeechEvents& events_;
  void* connection_ = nullptr;  // libspeechd's SPDConnection
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::set<std::size_t> speaking_;  // messages begun or queued and not yet ended (GUI thread)
};

}  // namespace speech
