// Feeds any bytes to the key file reader, then looks every code up: the
// spoken names come out, or the reader's own message, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/error.h"
#include "input/braille_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  speech::SpokenNames names;
  try {
    input::ParseKeyFile(std::string_view(reinterpret_cast<const char*>(data), size), names);
  } catch (const base::Error&) {
    // "'x' is not a valid integer value": reported, the slots before it stay.
  }
  std::size_t spoken = 0;
  for (int code = 0; code < 256; ++code) spoken += names.Lookup(static_cast<std::uint8_t>(code)).size();
  if (spoken > size) std::abort();  // a name can only come from the file
  return 0;
}
