/*
 * Carries out the dialect's screen, INPUT and sound statements for one run. PlaceText lays text
 * onto the virtual screen and moves the cursor kept in state_, and the text is then spoken. INPUT
 * takes items from a pending line and asks for a new line only when none is left, either through
 * the type-ahead or through the input dialog. MarkQuestionStart and the screen's scroll count
 * locate the rows of the current question, which is handed to the dialog. SOUND waits until
 * TimerTimer clears tone_wait.
 */
#include "runtime/talvor_commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "base/error.h"
#include "runtime/number_text.h"
#include "settings/string_table.h"

namespace runtime {

namespace {
constexpr int kColumns = VirtualScreen::kColumns;
constexpr int kPunctuationPauseMs = 300;
// The attention beep is never quieter than this (hundredths of a decibel).
constexpr int kQuietestAttentionMb = -3000;

bool IsPausingPunctuation(char c) { return c == '.' || c == ',' || c == ';' || c == '?'; }

// A BASIC number made whole by truncation toward zero, held to 32 bits (NaN is 0).
std::int32_t Truncate(double value) {
  // NaN fails every comparison, so it is handled before the clamp. 3.9 gives 3, -3.9 gives -3, and
  // 1e12 gives 2147483647.
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// The text without the characters of code 32 or below at both ends.
std::string TrimControls(std::string_view text) {
  const auto control = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && control(text.front())) text.remove_prefix(1);
  while (!text.empty() && control(text.back())) text.remove_suffix(1);
  return std::string(text);
}
}  // namespace

TalvorCommands::TalvorCommands(RuntimeContext context) : context_(context) {}

void TalvorCommands::PrepareScreen() { context_.screen.PrepareScreen(); }

void TalvorCommands::MarkQuestionStart() {
  state_.question_row = state_.cursor.GetRow();
  state_.question_scrolls = context_.screen.Scrolls();
}

std::pair<int, int> TalvorCommands::QuestionRows() const {
  // Rows that scrolled away since the mark are gone.
  const std::uint64_t scrolled = context_.screen.Scrolls() - state_.question_scrolls;
  // A mark at row 10 followed by 3 scrolls starts the question at row 7. After 12 scrolls the
  // question starts at row 0.
  const int first = scrolled >= static_cast<std::uint64_t>(state_.question_row)
                        ? 0
                        : state_.question_row - static_cast<int>(scrolled);
  return {first, state_.cursor.GetRow()};
}

std::string TalvorCommands::Question() const {
  const VirtualScreen& screen = context_.screen;
  const auto [first, last] = QuestionRows();
  std::string question;
  bool continued = false;  // the previous row ran to the right edge: one line wraps on
  for (int row = first; row <= last; ++row) {
    const std::string& full = screen.Row(row);
    std::string line = full;
    // For an all-blank row, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) {
      if (!question.empty() && !continued) question += '\n';
      question += line;
    }
    // A row filled to the last column with a non-blank last cell counts as wrapped, so the next
    // row joins it without a line break.
    continued = !line.empty() && line.size() == full.size() &&
                full.size() == static_cast<std::size_t>(VirtualScreen::kColumns);
  }
  return question;
}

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
      // kTabStop moves to the next multiple of 8: column 10 goes to 16, and 16 stays where it is.
      // Column 9, one past a stop, goes only to 10. From column 73 on, a new line is taken
      // instead.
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
    // ",,Hello" waits 300 ms twice and then speaks "Hello". Any controls before the marks are left
    // out of the speech as well.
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

std::string TalvorCommands::String(int number) const {
  return settings::TResourceLocalizer::GetString(context_.settings.language_base, number);
}

void TalvorCommands::InputNumber(double& variable, std::uint8_t mode) {
  constexpr int kInputPrompt = 23;
  constexpr int kRetype = 44;
  std::string& pending = state_.pending_input;
  bool typed = false;
  // Modes 0 and 2 start from a fresh line and drop any items left from the last INPUT. Every mode
  // except 0 prints the prompt before asking.
  if (mode == 0 || mode == 2) pending.clear();
  const std::string saved = pending;
  int asked_row = state_.question_row;
  std::uint64_t asked_scrolls = state_.question_scrolls;

  while (true) {
    bool ok = true;
    if (pending.empty()) {
      if (mode != 0) PrintText(String(kInputPrompt), kNewLine);
      std::string text;
      asked_row = state_.question_row;
      asked_scrolls = state_.question_scrolls;
      const bool confirmed = AskForLine(text);
      MarkQuestionStart();
      // When the dialog is cancelled or absent, nothing is pending, so ok stays true and the
      // variable keeps its value.
      if (confirmed) {
        typed = true;
        // An empty confirmed line sets 0 and leaves nothing pending, so the call returns.
        if (text.empty()) variable = 0;
        pending = TrimControls(text);
        // A line that starts with a separator, as ",5", gives 0 for this item and keeps "5" for
        // the next INPUT.
        if (!pending.empty() && FindItemSeparator(pending, context_.decimal_separator) == 0) {
          variable = 0;
          pending.erase(0, 1);
          return;
        }
      }
    }
    if (!pending.empty()) {
      if (FindItemSeparator(pending, context_.decimal_separator) == 0) pending.erase(0, 1);
      pending = TrimControls(pending);
      const std::size_t comma = FindItemSeparator(pending, context_.decimal_separator);
      if (comma != std::string::npos) {
        const auto value = ParseNumber(pending.substr(0, comma), context_.decimal_separator);
        if (value) variable = *value;
        ok = value.has_value();
        // What follows the separator stays pending for the next INPUT: with a decimal point, "3,4"
        // gives 3 now and leaves "4".
        pending = TrimControls(pending.substr(comma + 1));
      } else {
        if (pending.empty()) {
          variable = 0;
        } else {
          const auto value = ParseNumber(pending, context_.decimal_separator);
          if (value) variable = *value;
          ok = value.has_value();
        }
        pending.clear();
      }
    }
    if (ok) return;
    if (!typed) {
      variable = 0;  // a bad item left over from an earlier line
      return;
    }
    // Only a line asked for in this call reaches this point. That means the pending text on entry
    // was empty, so the loop asks again.
    pending = saved;
    // Asked again: the question stays what was asked, with the request to
    // retype after it (for F3's question, the dialog and the display).
    state_.question_row = asked_row;
    state_.question_scrolls = asked_scrolls;
    PrintText(String(kRetype), kNewLine);
  }
}

bool TalvorCommands::AskForLine(std::string& line) {
  TypeAhead& ahead = state_.type_ahead;
  if (ahead.LineEnded()) {
    // Answered before it was asked: said back, as the dialog would echo it.
    line = ahead.Text();
    ahead.Clear();
    context_.speech.SpeakAndWait(line);
    return true;
  }
  // Text typed ahead without a line end seeds the dialog's edit. It is cleared whether or not the
  // dialog is shown.
  const std::string typed_ahead = ahead.Text();
  ahead.Clear();
  if (input_dialog_ == nullptr ||
      input_dialog_->ShowForInput(Question(), typed_ahead) != InputDialog::kConfirmed) {
    return false;
  }
  line = input_dialog_->Text();
  return true;
}

void TalvorCommands::SoundStatement(const std::vector<double>& frequencies, double duration,
                                    double instrument) {
  // Nothing sounds and nothing waits when sounds are off or no wave collection is attached.
  if (!context_.settings.talvorsounds || waves_ == nullptr) return;
  // An instrument above 9 repeats the last instrument. A negative or NaN duration fails the >= 0
  // test and repeats the last duration.
  if (instrument > 9) instrument = state_.last_instrument;
  if (!(duration >= 0)) duration = state_.last_duration;
  const std::int32_t whole_instrument = Truncate(instrument);
  const std::int32_t whole_duration = Truncate(duration);
  state_.last_instrument = static_cast<std::uint8_t>(whole_instrument);
  state_.last_duration = whole_duration;
  // Set before any tone starts. Only TimerTimer or a failing tone below clears it, and clearing it
  // ends the wait further down.
  state_.tone_wait = true;

  const std::size_t count = frequencies.size() % 256;  // the list's length is 8 bits
  const auto name = [&](std::size_t k) {
    // The k-th tone of instrument i is the wave "snd", then k+1, then i: the second tone of
    // instrument 3 is "snd23".
    return "snd" + std::to_string(k + 1) + std::to_string(whole_instrument);
  };
  for (std::size_t k = 0; k < count; ++k) {
    std::int64_t f = Truncate(frequencies[k]);
    // A frequency of 0 is played as 2. The value times 64, clamped to 32 bits, goes to
    // SetFrequency, so 440 becomes 28160.
    if (f == 0) f = 2;
    try {
      sound::TWaveCollectionItem& tone = waves_->Find(name(k));
      tone.SetLooped(true);
      tone.SetFrequency(static_cast<int>(std::clamp<std::int64_t>(f * 64, INT32_MIN, INT32_MAX)));
      tone.SetVolume(context_.settings.sndvolume);
      tone.Play(false, context_.clock);
    } catch (const base::Error&) {
      // A missing tone: those already sounding stop before the error is shown.
      for (std::size_t started = 0; started < k; ++started) waves_->Find(name(started)).Stop();
      state_.tone_wait = false;
      throw;
    }
  }
  if (tone_timer_ != nullptr) tone_timer_->Start(whole_duration);
  context_.host.WaitUntil([this] { return !state_.tone_wait; });
  for (std::size_t k = 0; k < count; ++k) waves_->Find(name(k)).Stop();
}

void TalvorCommands::BeepStatement() { PlayEffect("beep"); }

// The effect's name carries the truncated number: CLICK 2.9 plays "click2".
void TalvorCommands::ClickStatement(double n) { PlayEffect("click" + std::to_string(Truncate(n))); }

bool TalvorCommands::AttentionBeep() {
  // Unlike PlayEffect, it plays even when talvorsounds is off, and a missing wave gives false
  // instead of an error.
  if (waves_ == nullptr) return false;
  try {
    sound::TWaveCollectionItem& beep = waves_->Find("beep");
    beep.SetVolume(std::max(context_.settings.sndvolume, kQuietestAttentionMb));
    beep.Play(true, context_.clock);
    return beep.HasBuffer();
  } catch (const base::Error&) {
    return false;
  }
}

void TalvorCommands::PlayEffect(const std::string& name) {
  if (!context_.settings.talvorsounds || waves_ == nullptr) return;
  // An error from Find is not caught here and reaches the statement's caller.
  sound::TWaveCollectionItem& effect = waves_->Find(name);
  effect.SetVolume(context_.settings.sndvolume);
  effect.Play(true, context_.clock);
}

void TalvorCommands::TimerTimer() {
  state_.tone_wait = false;
  if (tone_timer_ != nullptr) tone_timer_->Stop();
}

std::string TalvorCommands::ReadKey() {
  // Pending host events are processed before the buffer is taken. The exchange returns the buffer
  // and leaves it empty, and the type-ahead is dropped with it.
  context_.host.ProcessPending();
  state_.type_ahead.Clear();
  return std::exchange(state_.key_buffer, std::string());
}

void TalvorCommands::RunOnce(const std::function<void(TalvorCommands&)>& program) {
  constexpr int kReady = 25;
  // Nothing reads the data file; it is held open for the run as the dialect does.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> data_file(nullptr, std::fclose);
  struct stat info {};
  // The file is opened only when stat finds it. A file that exists but cannot be opened stops the
  // run with errno's error before anything starts.
  if (::stat(context_.data_file.c_str(), &info) == 0) {
    data_file.reset(std::fopen(context_.data_file.c_str(), "r"));
    if (!data_file) {
      throw base::FileError(base::FileError::Operation::kRead, context_.data_file,
                            {errno, std::generic_category()});
    }
  }
  state_.started = true;
  state_.running = true;
  state_.type_ahead.Clear();
  // However the run ends (its end, an error), what was typed ahead goes with it.
  struct RunEnds {
    RunState& state;
    ~RunEnds() {
      state.running = false;
      state.type_ahead.Clear();
    }
  } run_ends{state_};
  // Each run starts at column 0 with instrument 1, duration 1 and no pending input, and the first
  // question starts at the cursor's row.
  ResetRunState();
  MarkQuestionStart();
  program(*this);
  // The ready message is printed only when the program returns normally. An exception skips it but
  // still passes through RunEnds.
  PrintText(String(kReady), kNewLine);
}

}  // namespace runtime
