/*
 * Catches the user's own keys in every window through one event filter on the application, so each
 * key event reaches it before the widget it is for. KeyPressed decides whether a key is taken, and
 * acts only on the real press; the ShortcutOverride that comes before that press is only asked,
 * and accepting it keeps a menu shortcut from taking the key. A taken press puts its key in
 * taken_, and the release of that key is then swallowed too. Key help answers through KeyHelpText,
 * and only in the windows given to SetWindows. Say puts back the last program speech, so F3
 * repeats that speech and not a key's answer.
 */
#include "input/ui/user_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <algorithm>

#include "base/qt/error_boundary.h"
#include "base/qt/qt_text.h"
#include "settings/string_table.h"

namespace input {
namespace {

// Number of the string that F3 and Shift+F3 say when there is nothing to repeat.
constexpr int kEmptyLine = 29;  // "prázdný řádek": nothing to say again

// In key help, a press of any of these is passed on untaken and gets no answer.
bool IsModifier(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
         key == Qt::Key_AltGr || key == Qt::Key_Meta || key == Qt::Key_Super_L ||
         key == Qt::Key_Super_R || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

// The Braille keyboard's dot keys, dots 1 to 6.
int DotOf(int key) {
  // The index in this table plus one is the dot: F is dot 1 and K (index 4) is dot 5. Any other
  // key gives 0.
  static const int kDotKeys[] = {Qt::Key_F, Qt::Key_D, Qt::Key_S, Qt::Key_J, Qt::Key_K, Qt::Key_L};
  const auto found = std::find(std::begin(kDotKeys), std::end(kDotKeys), key);
  return found == std::end(kDotKeys) ? 0 : static_cast<int>(found - std::begin(kDotKeys)) + 1;
}

}  // namespace

std::string KeyName(const QKeyEvent& event) {
  // Only Shift, Ctrl, Alt and Meta count toward the name. Other flags, such as the keypad one, are
  // dropped, so they never change the name or which entry FindKeyHelp matches.
  const Qt::KeyboardModifiers modifiers =
      event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                           Qt::MetaModifier);
  return base::FromQString(
      QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(event.key())))
          .toString(QKeySequence::PortableText));
}

UserKeys::UserKeys(UserKeysContext context) : context_(std::move(context)) {
  // On the application object, the filter sees the key events of every widget before the widget
  // itself does.
  QCoreApplication::instance()->installEventFilter(this);
}

UserKeys::~UserKeys() {
  // The application may already be gone when this object is destroyed, and then there is nothing
  // to remove the filter from.
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeEventFilter(this);
  }
}

void UserKeys::SetWindows(QWidget* main_window, QWidget* input_dialog, QWidget* review) {
  main_window_ = main_window;
  input_dialog_ = input_dialog;
  review_ = review;
}

std::string UserKeys::String(int number) const {
  return settings::TResourceLocalizer::GetString(context_.settings.language_base, number);
}

// kind is written only when true is returned, so callers give it a starting value of their own.
bool UserKeys::WindowKind(QWidget* window, KeyWindow& kind) const {
  if (window == nullptr) return false;
  if (window == main_window_) {
    kind = KeyWindow::kMainWindow;
  } else if (window == input_dialog_) {
    kind = KeyWindow::kInputDialog;
  } else if (window == review_) {
    kind = KeyWindow::kReview;
  } else {
    return false;
  }
  return true;
}

bool UserKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Only key presses, key releases and the shortcut check are handled here; every other event
  // passes on untouched.
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
    return QObject::eventFilter(watched, event);
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return QObject::eventFilter(watched, event);
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (type == QEvent::KeyRelease) {
    // A key whose press was taken is not seen going up either.
    if (taken_.count(key.key()) == 0) return QObject::eventFilter(watched, event);
    // An auto-repeated release leaves the key in taken_, so its releases go on being swallowed
    // until the real one.
    if (!key.isAutoRepeat()) taken_.erase(key.key());
    return true;
  }
  bool taken = false;
  // widget->window() is the top-level window the event is going to, which WindowKind compares with
  // the registered windows.
  base::Guarded([&] { taken = KeyPressed(widget->window(), key); })();
  if (!taken) return QObject::eventFilter(watched, event);
  if (type == QEvent::ShortcutOverride) {
    // Accepted, the key comes as a key press instead of a menu's shortcut.
    event->accept();
    return true;
  }
  // A repeated press inserts the same key again, and the set keeps it only once.
  taken_.insert(key.key());
  return true;
}

// Whether the key is taken here; it is acted on at its press (the shortcut
// check before it only asks).
bool UserKeys::KeyPressed(QWidget* window, const QKeyEvent& event) {
  const bool press = event.type() == QEvent::KeyPress;
  const int key = event.key();
  const Qt::KeyboardModifiers modifiers =
      event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool plain = modifiers == Qt::NoModifier;
  const bool shift = modifiers == Qt::ShiftModifier;
  KeyWindow kind = KeyWindow::kEverywhere;
  const bool known_window = WindowKind(window, kind);
  if (key_help_ && known_window) {
    // KeyPressed is reached only by presses and shortcut checks, so !press means the shortcut
    // check. That check and auto-repeats take every key except a modifier, and say nothing. A
    // modifier press goes on to the window.
    if (!press || event.isAutoRepeat() || IsModifier(key)) return !IsModifier(key);
    if ((key == Qt::Key_F1 || key == Qt::Key_Escape) && plain) {
      ToggleKeyHelp();
    } else {
      Say(KeyHelpText(kind, event), speech::Role::kNote);
    }
    return true;
  }
  // Ctrl or Alt on any of these keys leaves the key to the window. Meta is not in the mask, so
  // Meta+F3 still counts as plain F3.
  const bool ours = (key == Qt::Key_F1 && plain) || (key == Qt::Key_F3 && (plain || shift)) ||
                    ((key == Qt::Key_F11 || key == Qt::Key_F12) && (plain || shift));
  if (!ours) return false;
  // The shortcut check and held-down repeats take the key, but the key acts only once, on the
  // first real press.
  if (!press || event.isAutoRepeat()) return true;
  switch (key) {
    case Qt::Key_F1:
      // Outside the three registered windows F1 is not taken, and that window gets it.
      if (known_window) ToggleKeyHelp();
      return known_window;
    case Qt::Key_F3:
      if (shift) {
        RepeatQuestion();
      } else {
        Repeat();
      }
      return true;
    default:
      // F12 moves the bar by +1 step and F11 by −1 step; Shift changes the speed into the volume.
      ChangeVoice(shift ? speech::Attribute::kVolume : speech::Attribute::kSpeed,
                  key == Qt::Key_F12 ? 1 : -1);
      return true;
  }
}

std::string UserKeys::KeyHelpText(KeyWindow window, const QKeyEvent& event) const {
  const std::string name = KeyName(event);
  // The order decides the answer. An entry in the window's key table wins over the dot and space
  // meanings of the chord keyboard, and those win over each window's fallback. Plain here allows
  // Shift; only Ctrl or Alt make a key not plain.
  if (const KeyHelpEntry* entry = FindKeyHelp(window, name)) return String(entry->description);
  const bool plain = (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
  // The review window has no chord typing, so dot keys there fall through to its fallback.
  const bool chords = context_.settings.braillekeys && window != KeyWindow::kReview;
  if (chords && plain && DotOf(event.key()) > 0) {
    return String(settings::kDotWord) + " " + std::to_string(DotOf(event.key()));
  }
  if (chords && plain && event.key() == Qt::Key_Space) return String(settings::kHelpDotKeys);
  if (window == KeyWindow::kMainWindow) return String(settings::kHelpOtherKeys);
  if (window == KeyWindow::kInputDialog && plain && !event.text().isEmpty() &&
      event.text()[0].isPrint()) {
    // When key_name is set, it gives the spoken name of the character; otherwise the typed text
    // itself is said.
    const std::string character =
        context_.key_name ? context_.key_name(event) : base::FromQString(event.text());
    return character + ", " + String(settings::kTypesCharacter);
  }
  return String(settings::kKeyDoesNothing);
}

void UserKeys::ToggleKeyHelp() {
  key_help_ = !key_help_;
  Say(String(key_help_ ? settings::kKeyHelpOn : settings::kKeyHelpOff), speech::Role::kNote);
}

void UserKeys::Say(const std::string& text, speech::Role role) {
  speech::SpeechDispatcher& speech = context_.speech;
  // LastSaid is taken before speaking and handed back to Remember after, so that the answer never
  // replaces what F3 repeats.
  const speech::SpeechDispatcher::Said last = speech.LastSaid();
  speech.StopSpeech();
  speech.SpeakAsync(text, role);
  speech.Remember(last.text, last.role, last.output);  // a key's answer is not what F3 repeats
}

void UserKeys::Repeat() {
  speech::SpeechDispatcher::Said said = context_.speech.LastSaid();
  if (said.output && context_.question) {
    // PRINT says its items one by one: the whole line they stand on.
    const std::string printed = context_.question();
    // With no newline in the text, find_last_of gives npos, and npos + 1 is 0, so the whole text
    // is the line. Example: if the last item said was "5" and the last printed line is "X = 5", F3
    // says "X = 5".
    const std::string line = printed.substr(printed.find_last_of('\n') + 1);
    // An empty said text is not widened, although every line contains it; it falls to the
    // empty-line string below.
    if (!said.text.empty() && line.find(said.text) != std::string::npos) said.text = line;
  }
  if (said.text.empty()) said.text = String(kEmptyLine);
  Say(said.text, said.role);
}

void UserKeys::RepeatQuestion() {
  // An open review moves to the question and reads it itself; the question is spoken here only
  // otherwise.
  if (context_.review_to_question && context_.review_to_question()) return;
  const std::string question = context_.question ? context_.question() : std::string();
  Say(question.empty() ? String(kEmptyLine) : question, speech::Role::kProgram);
}

void UserKeys::ChangeVoice(speech::Attribute attribute, int direction) {
  speech::Sapi4Voice* voice = context_.voice;
  const bool speed = attribute == speech::Attribute::kSpeed;
  const std::string word = String(speed ? settings::kSpeedWord : settings::kVolumeWord);
  if (voice == nullptr) {
    Say(String(settings::kKeyDoesNothing), speech::Role::kNote);
    return;
  }
  if (!voice->Bar(attribute).enabled) voice->SelectVoiceEngine();  // the voice is picked now
  const speech::TrackBar& bar = voice->Bar(attribute);
  // The step is a tenth of the range, rounded. For 0..100, (100 + 5) / 10 = 10. For 0..3, (3 + 5)
  // / 10 = 0, and max raises it to 1.
  const int step = std::max(1, (bar.maximum - bar.minimum + 5) / 10);
  voice->SetPosition(attribute, bar.position + direction * step);
  // bar.position is read after SetPosition, so the value saved and spoken is the bar's position at
  // that point.
  if (context_.save_voice_setting) context_.save_voice_setting(speed ? "speed" : "volume", bar.position);
  speech::SpeechDispatcher& speech = context_.speech;
  if (speech.Flags().sapi5 || speech.ScreenReaderListening()) {
    speech.ConfigureSystemVoice(voice->AsSystemVoiceSettings());
  }
  Say(word + " " + std::to_string(bar.position), speech::Role::kNote);
}

}  // namespace input
