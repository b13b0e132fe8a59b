// The text caret blinks for a while after the last key or focus change and
// then stays lit, as the GNOME desktop does: a blinking caret wakes the
// program several times a second while it waits for the user.
#pragma once

#include <QObject>
#include <QTimer>

namespace base {

class CaretBlinkTimeout : public QObject {
 public:
  // Watches the whole application; the desktop's flash time is kept for the
  // blinking phase.
  explicit CaretBlinkTimeout(int blink_ms = 10000, QObject* parent = nullptr);
  ~CaretBlinkTimeout() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Blink(bool on);

  int flash_time_;
  bool blinking_ = true;
  QTimer timeout_;
};

}  // namespace base
