// Feeds any bytes to the memory image as ram.dat: PEEK reads them back, and
// the save writes exactly 65,536 bytes: the file's first bytes, then zeros.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/memory_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* folder = std::getenv("TMPDIR");
  // The process id in the name keeps fuzzers that run side by side from sharing one file.
  const std::string path = std::string(folder != nullptr ? folder : "/tmp") +
                           "/geometrie-fuzz-" + std::to_string(::getpid()) + ".dat";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  runtime::MemoryImage image(path);
  // The image is zeroed first, so past the end of a short file it holds zeros, as expected does.
  image.Zero();
  image.LoadMemoryImage();
  // expected is kSize zero bytes with the first min(size, kSize) input bytes copied over them. A
  // longer input is cut at kSize.
  std::string expected(runtime::MemoryImage::kSize, '\0');
  expected.replace(0, std::min(size, expected.size()), reinterpret_cast<const char*>(data),
                   std::min(size, expected.size()));
  for (std::size_t address = 0; address < std::min<std::size_t>(size, 512); ++address) {
    // Only the first 512 addresses are checked. Each is given as a double half past the address
    // and must still read that address's byte.
    if (image.PeekStatement(static_cast<double>(address) + 0.5) !=
        static_cast<std::uint8_t>(expected[address])) {
      std::abort();
    }
  }
  image.SaveMemoryImage();
  std::ifstream in(path, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), {});
  if (saved != expected) std::abort();
  return 0;
}
