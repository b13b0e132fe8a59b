/*
 * Gives a dialog speech and Braille output. On activation it says its title once the event loop
 * has run on, and each control registered through Announce then says its caption and state when it
 * gets the focus. state_ goes from kClosed to kActivating to kOpen, and back to kClosed in done.
 * focused_ keeps the last announced control, so that control is not said again when it gets the
 * focus back. Announcement builds the text, and SayControl sends it to both the Braille display
 * and the voice.
 */
#include "shell/ui/announcing_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include "base/qt/error_boundary.h"
#include "base/interface_braille.h"
#include "base/qt/focus_speech.h"
#include "base/qt/qt_text.h"
#include "settings/string_table.h"

namespace shell {
namespace {

// Every '&' is removed: "&Open" gives "Open".
std::string Caption(const QString& text) { return base::FromQString(QString(text).remove('&')); }

// The label whose access key leads to the control.
const QLabel* LabelOf(const QWidget* control) {
  // The whole window is searched, since the label need not share the control's parent; the first
  // label whose buddy is the control wins.
  for (const QLabel* label : control->window()->findChildren<QLabel*>()) {
    if (label->buddy() == control) return label;
  }
  return nullptr;
}

}  // namespace

AnnouncingDialog::AnnouncingDialog(speech::SpeechDispatcher& speech, const int& language_base,
                                   QWidget* parent)
    : QDialog(parent), speech_(speech), language_base_(language_base) {}

std::string AnnouncingDialog::String(int number) const {
  return settings::TResourceLocalizer::GetString(language_base_, number);
}

void AnnouncingDialog::Announce(QWidget* control) {
  // The filter routes the control's FocusIn events to eventFilter below.
  control->installEventFilter(this);
  if (auto* check = qobject_cast<QCheckBox*>(control)) {
    connect(check, &QCheckBox::toggled, this, [this, check] {
      // Only toggles in the open, active dialog with the check box focused are spoken; a state set
      // in code while the dialog is hidden or still activating stays silent.
      if (check->hasFocus() && isActiveWindow() && state_ == State::kOpen) {
        base::SayAfterwards(check, [this, check] { SayControl(check); });
      }
    });
  }
}

std::string AnnouncingDialog::Announcement(QWidget* control) const {
  // Check box and radio button are tested before the generic QAbstractButton case, since both
  // derive from it and would otherwise be read by caption alone.
  if (auto* check = qobject_cast<const QCheckBox*>(control)) {
    return Caption(check->text()) + " " +
           String(check->isChecked() ? settings::kChecked : settings::kNotChecked);
  }
  if (auto* radio = qobject_cast<const QRadioButton*>(control)) {
    auto* group = qobject_cast<const QGroupBox*>(radio->parentWidget());
    return (group != nullptr ? Caption(group->title()) + " " : "") + Caption(radio->text());
  }
  if (auto* slider = qobject_cast<const QSlider*>(control)) {
    const QLabel* label = LabelOf(slider);
    return (label != nullptr ? Caption(label->text()) + " " : "") + std::to_string(slider->value());
  }
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return Caption(button->text());
  if (auto* list = qobject_cast<const QListWidget*>(control)) {
    const QListWidgetItem* item = list->currentItem();
    // The item's text is passed on as it is, with no '&' removed: a list named "&Programs" on item
    // "x.bas" reads "Programs x.bas".
    return Caption(list->accessibleName()) + (item != nullptr ? " " + base::FromQString(item->text()) : "");
  }
  return Caption(control->accessibleName());
}

std::string AnnouncingDialog::Opening() const { return base::FromQString(windowTitle()); }

void AnnouncingDialog::SayControl(QWidget* control) {
  // On the Braille display below the title, which panning left reads again.
  const std::string text = Announcement(control);
  base::ShowOnBraille(this, {Opening(), text});
  Say(text);
}

void AnnouncingDialog::Say(const std::string& text) {
  // Stopping first lets the newest announcement replace the one under way instead of waiting
  // behind it.
  speech_.StopSpeech();
  speech_.SpeakAndWait(text, speech::Role::kEcho);
}

bool AnnouncingDialog::event(QEvent* event) {
  // Only a closed dialog starts the sequence, so reactivating an open one, as after switching
  // windows, says nothing again.
  if (event->type() == QEvent::WindowActivate && state_ == State::kClosed) {
    // Spoken once the activation is complete and a control has the keyboard
    // focus: keys pressed while the title is said reach that control.
    state_ = State::kActivating;
    QTimer::singleShot(0, this, base::Guarded([this] {
      if (state_ != State::kActivating) return;  // closed meanwhile
      state_ = State::kOpen;
      base::ShowOnBraille(this, {Opening()});
      Say(Opening());
      // Unless the user has moved on meanwhile (and heard where to), the
      // control that has the focus.
      QWidget* control = focusWidget();
      if (state_ == State::kOpen && control != nullptr && control != focused_) {
        focused_ = control;
        SayControl(control);
      }
    }));
  }
  return QDialog::event(event);
}

bool AnnouncingDialog::eventFilter(QObject* watched, QEvent* event) {
  // The focus the dialog gives as it opens is covered by the opening announcement.
  if (event->type() == QEvent::FocusIn && state_ == State::kOpen && watched != focused_) {
    focused_ = watched;
    auto* control = static_cast<QWidget*>(watched);
    base::SayAfterwards(control, [this, control] { SayControl(control); });
  }
  return QDialog::eventFilter(watched, event);
}

void AnnouncingDialog::done(int result) {
  base::ReleaseBraille(this);
  // Resetting to kClosed and clearing focused_ lets the next exec announce the title and the
  // focused control afresh.
  state_ = State::kClosed;
  focused_ = nullptr;
  QDialog::done(result);
}

}  // namespace shell
