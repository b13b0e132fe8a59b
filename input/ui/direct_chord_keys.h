// Beside a screen reader, with the Braille keyboard on, the six dot keys and
// the space bar go straight to the program: Qt's accessibility bridge would
// hold each one back until the screen reader has answered whether it wants
// it, and a chord's keys would come late and at the screen reader's pace.
// (The screen reader sees the keys all the same, from the window system.)
// Every other key goes through the bridge as usual.
#pragma once

#include <QObject>
#include <functional>

namespace input {

class DirectChordKeys : public QObject {
 public:
  // wanted: whether the keys go straight now (a screen reader listens and the
  // Braille keyboard is on).
  explicit DirectChordKeys(std::function<bool()> wanted);
  ~DirectChordKeys() override;

  // Puts this filter in front of the application's others (the bridge's may
  // have come after it): call when a screen reader starts listening.
  void ComeFirst();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<bool()> wanted_;
};

}  // namespace input
