#include "runtime/talvor_commands.h"

#include "runtime/format_number.h"

namespace runtime {

namespace {
constexpr int kColumns = VirtualScreen::kColumns;
constexpr int kPunctuationPauseMs = 300;

bool IsPausingPunctuation(char c) { return c == '.' || c == ',' || c == ';' || c == '?'; }
}  // namespace

TalvorCommands::TalvorCommands(RuntimeContext context) : context_(context) {}

void TalvorCommands::PrepareScreen() { context_.screen.PrepareScreen(); }

void TalvorCommands::ResetRunState() {
  state_.pending_input.clear();
  state_.last_instrument = 1;
  state_.last_duration = 1;
  state_.cursor.SetColumn(0);
}

void TalvorCommands::PlaceText(std::string_view text) {
  VirtualScreen& screen = context_.screen;
  std::uint8_t c = state_.cursor.GetColumn();
  std::uint8_t r = state_.cursor.GetRow();
  while (text.size() + c > static_cast<std::size_t>(kColumns)) {
    const std::size_t part = kColumns - c;
    screen.WriteAt(r, c, text.substr(0, part));
    text.remove_prefix(part);
    screen.NewLine(c, r);
  }
  screen.WriteAt(r, c, text);
  c = static_cast<std::uint8_t>(c + text.size());

  switch (state_.end_mode) {
    case kNewLine:
      screen.NewLine(c, r);
      break;
    case kTabStop:
      if (c >= 73) {
        screen.NewLine(c, r);
      } else if (const int d = c % 8; d == 1) {
        c += 1;
      } else if (d != 0) {
        c = static_cast<std::uint8_t>(c + (8 - d));
      }
      break;
    default:
      break;
  }
  state_.cursor.SetColumn(c);
  state_.cursor.SetRow(r);
}

void TalvorCommands::PrintText(const std::string& text, std::uint8_t mode) {
  state_.end_mode = mode;
  PlaceText(text);
  if (text.empty()) return;

  std::size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) <= 32) ++start;
  if (start == text.size() || !IsPausingPunctuation(text[start])) {
    context_.speech.SpeakAndWait(text);
    return;
  }
  // Leading punctuation is shown but heard as silence, one pause per mark.
  while (start < text.size() && IsPausingPunctuation(text[start])) {
    context_.clock.SleepMs(kPunctuationPauseMs);
    ++start;
  }
  context_.speech.SpeakAndWait(text.substr(start));
}

void TalvorCommands::PrintNumber(std::uint8_t mode, double value) {
  const std::string text = FormatNumber(value, context_.decimal_separator);
  state_.end_mode = mode;
  PlaceText(text);
  if (!text.empty()) context_.speech.SpeakAndWait(text);
}

}  // namespace runtime
