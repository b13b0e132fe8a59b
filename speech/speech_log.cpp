#include "speech/speech_log.h"

#include <cstdint>

#include "base/cp1250.h"
#include "base/error.h"

namespace speech {

SpeechLog::SpeechLog(const std::string& path, base::Clock& clock)
    : file_(std::fopen(path.c_str(), "a")), clock_(clock) {
  if (!file_) throw base::Error("Unable to write to " + path);
}

void SpeechLog::Write(std::string_view operation, std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\t': escaped += "\\t"; break;
      case '\r': escaped += "\\r"; break;
      case '\n': escaped += "\\n"; break;
      default: escaped += c;
    }
  }
  std::fprintf(file_.get(), "%lld\t%.*s\t%s\n", static_cast<long long>(clock_.NowMs()),
               static_cast<int>(operation.size()), operation.data(),
               text::Cp1250ToUtf8(escaped).c_str());
  std::fflush(file_.get());
}

}  // namespace speech
