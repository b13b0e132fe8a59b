// The main window's timer that ends a SOUND: started with the tone's duration,
// its tick ends the wait. An interval of 0 never ticks.
#pragma once

namespace runtime {

class ToneTimer {
 public:
  virtual ~ToneTimer() = default;
  virtual void Start(int interval_ms) = 0;
  virtual void Stop() = 0;
};

}  // namespace runtime
