// A dialog that a blind user can find their way in: it says its title when it
// opens, and each control says itself when it gets the focus (its caption
// without the access-key mark, with a check box's state, a radio button's
// group, or a slider's position); a check box also says its new state when it
// is toggled.
#pragma once

#include <QDialog>
#include <string>

#include "speech/speech_dispatcher.h"

class QAbstractButton;

namespace shell {

class AnnouncingDialog : public QDialog {
 public:
  AnnouncingDialog(speech::SpeechDispatcher& speech, const int& language_base, QWidget* parent);

  // What the control says when it gets the focus (cp1250).
  std::string Announcement(QWidget* control) const;

 protected:
  // Makes the control announce itself.
  void Announce(QWidget* control);
  // What the dialog says as it opens (cp1250): by default its title.
  virtual std::string Opening() const;
  std::string String(int number) const;

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

  speech::SpeechDispatcher& speech_;
  const int& language_base_;

 private:
  void Say(const std::string& text);
  // Says the control's announcement, and shows it on the Braille display.
  void SayControl(QWidget* control);

  enum class State {
    kClosed,      // not shown, or closed since
    kActivating,  // activated: the opening announcement is on its way
    kOpen,        // the title has been said (or is being said)
  };
  State state_ = State::kClosed;
  QObject* focused_ = nullptr;  // the control that was announced last
};

}  // namespace shell
