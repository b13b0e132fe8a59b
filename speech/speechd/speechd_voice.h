// The system voice over speech-dispatcher, the desktop's speech service: the
// user's default voice, SSML for markup, cancel for purge.
//
// libspeechd waits for its server without a limit, so every call into it runs
// on a thread of its own; the GUI thread only hands texts over and never
// waits. A watchdog gives the service up when a call has had no answer for
// 2 s (a stopped or deadlocked server) or as soon as its socket closes (a
// server that died); the program is then told once (SpeechEvents::
// SystemVoiceLost) and the service is not used again. The server is never
// started from here: a service that is not running is a lost one.
//
// The service's begin, end and cancel notifications reach the GUI thread
// through the host. A message whose end never comes (a server with broken
// audio) is ended by a timer, so no wait hangs on it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "base/host.h"
#include "speech/speech_engines.h"

namespace speech {

class SpeechdVoice : public SystemVoice {
 public:
  SpeechdVoice(base::Host& host, SpeechEvents& events);
  ~SpeechdVoice() override;

  // Starts connecting on the client's thread and returns at once; a service
  // that cannot be reached is reported through SystemVoiceLost. Throws
  // base::Error once the service has been given up.
  void Connect() override;
  // Hands the text over and returns at once; throws base::Error once the
  // service has been given up.
  void Speak(const std::string& text, int flags) override;
  void Configure(const SystemVoiceSettings& settings) override;
  void SetLanguage(const std::string& language) override;

  // The client's thread state, shared with the threads that may outlive this voice.
  struct Client;

 private:
  // What the client's threads report, on the GUI thread.
  void Queued(std::uint64_t token, std::size_t message);
  void Notified(std::size_t message, int kind);
  void Lost();
  void Ended(std::uint64_t token);

  base::Host& host_;
  SpeechEvents& events_;
  std::shared_ptr<Client> client_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool lost_ = false;
  std::uint64_t next_token_ = 1;
  std::set<std::uint64_t> speaking_;             // handed over, not yet ended
  std::map<std::size_t, std::uint64_t> tokens_;  // the service's message ids
  // Notifications that came before their message's id was known.
  std::multimap<std::size_t, int> early_;
};

}  // namespace speech
