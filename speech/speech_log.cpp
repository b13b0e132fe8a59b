/*
 * Appends one timestamped, tab-separated line per speech operation, flushed at once. Tabs and line
 * breaks in the text are escaped first, so each record stays on one line.
 */
#include "speech/speech_log.h"

#include <string>

#include "base/cp1250.h"
#include "base/error.h"

namespace speech {

SpeechLog::SpeechLog(const std::string& path, base::Clock& clock)
    : file_(std::fopen(path.c_str(), "a")), clock_(clock) {
  if (!file_) throw base::Error("Unable to write to " + path);
}

namespace {

std::string Escaped(std::string_view text) {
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
  // Escaping runs on the cp1250 bytes before conversion, which works because tab, CR and LF are
  // the same single bytes in both encodings.
  return text::Cp1250ToUtf8(escaped);
}

}  // namespace

void SpeechLog::Write(std::string_view operation, std::string_view text,
                      std::string_view engine_text) {
  std::string line = std::to_string(clock_.NowMs()) + '\t' + std::string(operation) + '\t' +
                     Escaped(text);
  // An empty or identical engine text adds no fourth field.
  if (!engine_text.empty() && engine_text != text) line += '\t' + Escaped(engine_text);
  line += '\n';
  std::fputs(line.c_str(), file_.get());
  std::fflush(file_.get());
}

}  // namespace speech
