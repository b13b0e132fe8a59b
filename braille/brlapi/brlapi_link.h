// The Braille display through BRLTTY's BrlAPI. Every BrlAPI call runs on a
// thread of its own; the program's threads only leave the newest text and
// read the display's size. A call that does not return within a few seconds
// (a daemon that is stopped) is given up: its thread is left to itself and a
// new connection is tried later. A daemon that is absent, dies or comes back
// is tried again with growing pauses; none of it is ever shown or heard.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "braille/braille_display.h"

namespace braille {

class BrlapiLink : public BrailleLink {
 public:
  // on_key and on_connected are called on the link's thread; hand them to the
  // GUI thread.
  BrlapiLink(std::function<void(Key)> on_key, std::function<void()> on_connected);
  ~BrlapiLink() override;

  void Write(const std::string& text, int cursor_cell) override;
  int Cells() const override;
  // Leaves BRLTTY's tty mode, so that another client (a screen reader) has
  // the display; enters it again when taken back.
  void Leave(bool left) override;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace braille
