// The speech log: one line per speech operation, "ms<TAB>operation<TAB>text" in
// UTF-8, flushed at once, so that a reader can follow what the program said;
// "<TAB>engine text" follows where the engine was given something else.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "base/clock.h"

namespace speech {

class SpeechLog {
 public:
  // Appends to the file at path; throws base::Error if it cannot be opened.
  SpeechLog(const std::string& path, base::Clock& clock);

  // text is cp1250; tabs and line breaks in it are written as \t, \r, \n.
  // An engine_text that is not empty and differs from text is written as a
  // fourth field, in the same way: what an engine was really given.
  void Write(std::string_view operation, std::string_view text,
             std::string_view engine_text = {});

 private:
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, CloseFile> file_;
  base::Clock& clock_;
};

}  // namespace speech
