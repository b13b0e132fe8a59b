// How many presses of the display's pan-right key a Braille reader needs to
// read the result of a square's area, on a 40-cell and on an 80-cell display,
// with the voice off: counted from the moment the next question's dialog
// opens (where the display shows the rows printed since the last answer).
#include <QAction>
#include <QApplication>
#include <cstdio>
#include <string>

#include "base/cp1250.h"
#include "tests/shell/window_world.h"
#include "tests/support/scripted_user.h"

namespace {

constexpr const char* kResult = "obsah čtverce je 25centimetrů čtverečních.";

int PressesToRead(int cells) {
  testing_support::WindowWorld world;
  world.braille_link.cells = cells;
  testing_support::WriteFile(world.IniPath(), "[voice]\nvoiceallowed=0\n");
  testing_support::ScriptedUser user(world.CreateInputDialog(), world.host);
  world.form->show();
  int presses = -1;
  user.before_answer = [&] {
    const std::string question = text::Cp1250ToUtf8(world.commands.Question());
    if (presses >= 0 || question.find("chceš ukončit") == std::string::npos) return;
    std::string read = world.braille_link.shown;
    presses = 0;
    while (read.find(kResult) == std::string::npos && presses < 100) {
      world.braille_display.KeyPressed({braille::KeyKind::kPanRight});
      read += world.braille_link.shown;
      ++presses;
    }
  };
  user.TypeAll({"1", "1", "1", "5", "0"});
  world.form->Startsubmenu->trigger();
  return presses;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (const int cells : {40, 80}) {
    std::printf("%d cells: %d presses of pan right to read \"%s\" (shown as the dialog opens)\n",
                cells, PressesToRead(cells), kResult);
  }
  return 0;
}
