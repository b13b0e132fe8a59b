// The one way the run-time waits: through the host, which lets the window system
// deliver events while a statement waits for speech, a dialog, a timer or a key.
#pragma once

#include <functional>

namespace base {

class Host {
 public:
  virtual ~Host() = default;

  // Let the window system deliver what is waiting, once; never sleeps.
  virtual void ProcessPending() = 0;

  // Handle events until the condition holds, sleeping while nothing happens.
  // Returns false when the wait was abandoned because the application is ending.
  virtual bool WaitUntil(const std::function<bool()>& condition) = 0;

  // Run fn on the GUI thread soon; safe to call from any thread. Whatever a
  // wait's condition reads must be changed on the GUI thread, so other threads
  // hand their changes over through here.
  virtual void Post(std::function<void()> fn) = 0;

  // Run fn on the GUI thread after ms milliseconds; call on the GUI thread.
  virtual void PostAfter(int ms, std::function<void()> fn) = 0;
};

}  // namespace base
