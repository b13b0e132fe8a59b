// The BASIC run-time's statements and the state they share: the cursor, the end
// mode, the pending input, the key buffer and the last tone settings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/host.h"
#include "runtime/input_dialog.h"
#include "runtime/virtual_screen.h"
#include "speech/speech_dispatcher.h"

namespace runtime {

// End modes of PRINT: where the cursor goes after an item.
enum EndMode : std::uint8_t { kNewLine = 0, kStay = 1, kTabStop = 2 };

struct RunState {
  bool started = false;  // a run has begun in this process
  tscrcursor cursor;
  std::uint8_t end_mode = kNewLine;
  std::string pending_input;
  std::string key_buffer;
  std::uint8_t last_instrument = 1;
  std::int32_t last_duration = 1;  // milliseconds
};

struct RuntimeContext {
  VirtualScreen& screen;
  speech::SpeechDispatcher& speech;
  base::Host& host;
  base::Clock& clock;        // PRINT's blocking pauses
  char decimal_separator;    // the user's regional one
  const int& language_base;  // the interface language, for the run-time's own texts
  std::string data_file = "data.dta";
};

class TalvorCommands {
 public:
  explicit TalvorCommands(RuntimeContext context);

  RunState& State() { return state_; }
  VirtualScreen& Screen() { return context_.screen; }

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
  // Lets waiting events be delivered once, then takes the key buffer's content.
  std::string ReadKey();

  // One run of a program: the started flag, a fresh run state, the program,
  // then the "ready" line. Keeps data.dta open for the run when it exists.
  void RunOnce(const std::function<void(TalvorCommands&)>& program);

 private:
  std::string String(int number) const;

  RuntimeContext context_;
  RunState state_;
  InputDialog* input_dialog_ = nullptr;
};

}  // namespace runtime
