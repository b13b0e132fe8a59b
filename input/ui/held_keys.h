// Which keys are held for the key event being handled, kept from the key press
// and release events themselves (no Qt call says which keys are down). Keys
// are known by their native scan code, so the dot keys are F D S J K L by
// position whatever the keyboard layout; where a platform gives no scan code
// (the offscreen platform of the tests) the key code stands in. Auto-repeated
// presses change nothing, and the set is emptied when the application loses
// the focus, so a key released elsewhere does not stay held.
#pragma once

#include <QObject>
#include <set>

#include "input/chord_keyboard.h"

class QKeyEvent;

namespace input {

class HeldKeyTracker : public QObject, public HeldKeys {
 public:
  // Watches every key event of the application from now on.
  HeldKeyTracker();
  ~HeldKeyTracker() override;

  bool IsHeld(Key key) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::set<quint64> held_;
};

// Under X11: key auto-repeat sends presses only, no false releases between
// them (otherwise a held chord would be completed early). True when the
// display supports it; does nothing elsewhere.
bool UseDetectableAutoRepeat();

}  // namespace input
