// The keys that put the user in control of what they hear, in every window:
// F3 repeats what the program said last, Shift+F3 the question; F11 and F12
// make speech slower and faster, Shift+F11 and Shift+F12 softer and louder;
// F1 starts key help, in which every key says what it does instead of doing
// it, until F1 or Esc. They are taken before any window sees them, so the
// running program does not receive them.
#pragma once

#include <QObject>
#include <functional>
#include <set>
#include <string>

#include "input/key_help.h"
#include "settings/settings.h"
#include "speech/sapi4_voice.h"
#include "speech/speech_dispatcher.h"

class QKeyEvent;
class QWidget;

namespace input {

struct UserKeysContext {
  speech::SpeechDispatcher& speech;
  const settings::Settings& settings;  // the language, the Braille keyboard mode
  speech::Sapi4Voice* voice = nullptr;  // the voice whose speed and volume the keys set; may be null
  // Keeps a voice setting as the voice dialog does ("speed", "volume"); may be empty.
  std::function<void(const std::string& key, int value)> save_voice_setting;
  // The rows printed since the previous answer (cp1250): the current question.
  std::function<std::string()> question;
  // The screen review is open on the screen: it goes to the question and
  // reads it (true), else false; may be empty.
  std::function<bool()> review_to_question;
  // The name a key's character is spoken by (cp1250); may be empty.
  std::function<std::string(const QKeyEvent&)> key_name;
};

class UserKeys : public QObject {
 public:
  // Watches the keys of the whole application.
  explicit UserKeys(UserKeysContext context);
  ~UserKeys() override;

  // The windows whose keys key help describes; the others keep their keys
  // even in key help.
  void SetWindows(QWidget* main_window, QWidget* input_dialog, QWidget* review);

  bool KeyHelpOn() const { return key_help_; }
  // What key help says for a key in a window (cp1250).
  std::string KeyHelpText(KeyWindow window, const QKeyEvent& event) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool KeyPressed(QWidget* window, const QKeyEvent& event);
  void Repeat();
  void RepeatQuestion();
  void ChangeVoice(speech::Attribute attribute, int direction);
  void ToggleKeyHelp();
  void Say(const std::string& text, speech::Role role);
  std::string String(int number) const;
  // Which key table the window follows; false for a window with none.
  bool WindowKind(QWidget* window, KeyWindow& kind) const;

  UserKeysContext context_;
  QWidget* main_window_ = nullptr;
  QWidget* input_dialog_ = nullptr;
  QWidget* review_ = nullptr;
  bool key_help_ = false;
  std::set<int> taken_;  // keys whose press was taken: their release is taken too
};

// A key as Qt's portable key sequences name it ("Shift+F3", "Ctrl+Left").
std::string KeyName(const QKeyEvent& event);

}  // namespace input
