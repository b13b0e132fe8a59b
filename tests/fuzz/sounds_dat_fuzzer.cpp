// Feeds any bytes to the sound library loader: it must end in a library or in
// one of its error messages, never in a crash or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/error.h"
#include "sound/wave_collection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sound::TWaveCollection collection;
  try {
    collection.LoadFromStream(std::string_view(reinterpret_cast<const char*>(data), size));
    for (std::size_t i = 0; i < collection.Count(); ++i) {
      collection.Find(collection.At(i).Name()).Wave().Format();
    }
  } catch (const base::Error&) {
    // A damaged library is reported, which is all that is asked.
  }
  return 0;
}
