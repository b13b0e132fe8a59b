// Feeds any bytes to the BASIC compiler: a program comes out, or its errors,
// each with a line of the text; never a crash, and never a runnable program
// with errors.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "program/basic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  const program::basic::Program program = program::basic::Program::Compile(source, 1000);
  const int lines = static_cast<int>(size) + 1;
  for (const program::basic::Diagnostic& error : program.Errors()) {
    if (error.line < 1 || error.line > std::max<int>(lines, program::basic::kMaxLines + 1)) std::abort();
    if (error.text.empty()) std::abort();
  }
  if (program.Runnable() != program.Errors().empty() || program.Size() == 0) std::abort();
  return 0;
}
