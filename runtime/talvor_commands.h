// The BASIC run-time's statements and the state they share: the cursor, the end
// mode, the pending input, the key buffer and the last tone settings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/host.h"
#include "runtime/input_dialog.h"
#include "runtime/tone_timer.h"
#include "runtime/type_ahead.h"
#include "runtime/virtual_screen.h"
#include "settings/settings.h"
#include "sound/wave_collection.h"
#include "speech/speech_dispatcher.h"

namespace runtime {

// End modes of PRINT: where the cursor goes after an item.
enum EndMode : std::uint8_t { kNewLine = 0, kStay = 1, kTabStop = 2 };

struct RunState {
  bool started = false;  // a run has begun in this process
  bool running = false;  // a run is in progress
  // Typed in the main window while the run was busy: the next INPUT's answer.
  TypeAhead type_ahead;
  tscrcursor cursor;
  std::uint8_t end_mode = kNewLine;
  std::string pending_input;
  std::string key_buffer;
  // Where the text printed since the previous INPUT (the question) begins:
  // the cursor's row then, and the screen's scroll count then.
  int question_row = 0;
  std::uint64_t question_scrolls = 0;
  std::uint8_t last_instrument = 1;
  std::int32_t last_duration = 1;  // milliseconds
  bool tone_wait = false;          // a SOUND is sounding
};

struct RuntimeContext {
  VirtualScreen& screen;
  speech::SpeechDispatcher& speech;
  base::Host& host;
  base::Clock& clock;                  // PRINT's blocking pauses
  char decimal_separator;              // the user's regional one
  const settings::Settings& settings;  // language, sound switch and volume
  std::string data_file = "data.dta";
};

class TalvorCommands {
 public:
  explicit TalvorCommands(RuntimeContext context);

  RunState& State() { return state_; }
  VirtualScreen& Screen() { return context_.screen; }
  base::Host& Host() { return context_.host; }
  // The user's regional decimal separator, as numbers are printed.
  char DecimalSeparator() const { return context_.decimal_separator; }

  // The main window's creation: 24 empty rows.
  void PrepareScreen();
  // Each run's start: empties the pending input, resets the tone settings and
  // puts the cursor at column 0 of the row it is on.
  void ResetRunState();

  // Writes text at the cursor, wrapping at 80 columns, then applies the end mode.
  void PlaceText(std::string_view text);
  // PRINT of a string: placed, then spoken; leading . , ; ? are heard as pauses.
  void PrintText(const std::string& text, std::uint8_t mode);
  // PRINT of a number: formatted, placed, then spoken as shown.
  void PrintNumber(std::uint8_t mode, double value);

  // The input dialog exists after the main window; INPUT needs it.
  void SetInputDialog(InputDialog* dialog) { input_dialog_ = dialog; }
  // INPUT of one number. Mode 0: a fresh line, no prompt; 1: continue the
  // pending line, prompt when asking; 2: a fresh line with the prompt.
  void InputNumber(double& variable, std::uint8_t mode);
  // The question an INPUT asks: the rows printed since the previous INPUT
  // (or since the run began), without their trailing blanks, empty ones left
  // out, one per line (cp1250).
  std::string Question() const;
  // The rows the question stands on: from the mark (or the top, when it has
  // scrolled away) to the cursor's row.
  std::pair<int, int> QuestionRows() const;
  // Lets waiting events be delivered once, then takes the key buffer's content.
  // A program that reads keys itself gets no typed-ahead answer.
  std::string ReadKey();

  // The sound items and the timer exist once the main window has made them.
  void SetWaveCollection(sound::TWaveCollection* waves) { waves_ = waves; }
  void SetToneTimer(ToneTimer* timer) { tone_timer_ = timer; }
  // SOUND: the listed tones sound together, looped, for the duration (ms) or
  // until a key ends them. Instruments above 9 and negative durations repeat
  // the previous ones.
  void SoundStatement(const std::vector<double>& frequencies, double duration, double instrument);
  void BeepStatement();
  void ClickStatement(double n);
  // The beep that asks for the user's attention when a message cannot be
  // spoken, whatever the sound switch says; false when there is no beep to play.
  bool AttentionBeep();
  // The timer's tick, or a key in the main window: the SOUND's wait ends.
  void TimerTimer();

  // One run of a program: the started flag, a fresh run state, the program,
  // then the "ready" line. Keeps data.dta open for the run when it exists.
  // What was typed ahead and not taken ends with the run.
  void RunOnce(const std::function<void(TalvorCommands&)>& program);

 private:
  std::string String(int number) const;
  // What is printed from here on is the next INPUT's question.
  void MarkQuestionStart();
  // One line from the user: typed ahead with its Enter (said back, not asked
  // for), or from the input dialog. Returns false when the dialog was closed
  // without confirming.
  bool AskForLine(std::string& line);
  void PlayEffect(const std::string& name);

  RuntimeContext context_;
  RunState state_;
  InputDialog* input_dialog_ = nullptr;
  sound::TWaveCollection* waves_ = nullptr;
  ToneTimer* tone_timer_ = nullptr;
};

}  // namespace runtime
