// A small sound library for tests: "beep", "click0" to "click20" and the tones
// of positions 1 and 2 for every instrument, each 100 ms at 8000 samples per second.
#pragma once

#include <string>
#include <vector>

#include "sound/stream_format.h"
#include "sound/wave.h"

namespace testing_support {

inline std::string SmallSoundLibrary() {
  const std::string image =
      sound::TWave{sound::PcmFormatBlock(1, 8000, 16), std::string(1600, '\x20')}.ToRiffImage();
  std::vector<sound::StreamItem> items = {{"beep", false, 0, image}};
  for (int n = 0; n <= 20; ++n) items.push_back({"click" + std::to_string(n), false, 0, image});
  for (int position = 1; position <= 2; ++position) {
    for (int instrument = 0; instrument <= 9; ++instrument) {
      items.push_back(
          {"snd" + std::to_string(position) + std::to_string(instrument), false, 0, image});
    }
  }
  return sound::WriteSoundLibrary(items);
}

}  // namespace testing_support
