// A calculator run read on a 40-cell Braille display alone: at each question
// the user pans right from where the display opens until it shows nothing
// new, then answers. Everything printed must have been read, in order.
#include <gtest/gtest.h>

#include <QAction>
#include <string>
#include <vector>

#include "tests/shell/window_world.h"
#include "tests/support/scripted_user.h"

namespace {

using testing_support::ScriptedUser;
using testing_support::WindowWorld;
using Lines = std::vector<std::string>;

struct Reading {
  std::string text;  // everything read, window after window
  int presses = 0;   // panning presses that showed something new
};

// Pans right until the display shows nothing new.
void ReadByPanning(WindowWorld& world, Reading& reading) {
  reading.text += world.braille_link.shown;
  for (int press = 0; press < 200; ++press) {
    const std::string before = world.braille_link.shown;
    const std::size_t writes = world.braille_link.history.size();
    world.braille_display.KeyPressed({braille::KeyKind::kPanRight});
    if (world.braille_link.history.size() == writes) return;  // at the end
    ++reading.presses;
    reading.text += "|" + world.braille_link.shown;
  for (const auto& h : world.braille_link.history) std::fprintf(stderr, "H[%s]\n", h.c_str());
  for (const auto& row : world.ScreenRows()) std::fprintf(stderr, "[%s]\n", row.c_str());
  }
  ADD_FAILURE() << "panning never came to an end";
}

// True when each text was read, in this order.
::testing::AssertionResult ReadInOrder(const std::string& read, const Lines& texts) {
  std::size_t at = 0;
  for (const std::string& text : texts) {
    const std::size_t found = read.find(text, at);
    if (found == std::string::npos) {
      return ::testing::AssertionFailure() << "\"" << text << "\" was not read after position "
                                           << at << " of: " << read;
    }
    at = found + text.size();
  }
  return ::testing::AssertionSuccess();
}

// A row read across windows is joined again: "...25c|entimetrů..." reads as
// one row. Rows stay apart.
std::string Joined(const std::string& read) {
  std::string joined;
  for (const char c : read) {
    if (c != '|') joined += c;
  }
  return joined;
}

class BrailleFirst : public ::testing::TestWithParam<bool> {};

TEST_P(BrailleFirst, AWholeRunIsReadByPanningAlone) {
  const bool voice = GetParam();
  WindowWorld world;
  testing_support::WriteFile(world.IniPath(),
                             voice ? "[voice]\nvoiceallowed=1\n" : "[voice]\nvoiceallowed=0\n");
  ScriptedUser user(world.CreateInputDialog(), world.host);
  world.form->show();
  Reading reading;
  user.before_answer = [&] { ReadByPanning(world, reading); };
  user.TypeAll({"1", "1", "1", "5", "0"});
  world.form->Startsubmenu->trigger();
  EXPECT_TRUE(world.errors.isEmpty()) << world.errors.join("; ").toStdString();
  EXPECT_TRUE(ReadInOrder(Joined(reading.text),
                          {"tento program slouží k výpočtu obsahu a", "1 =obrazec, 2 =těleso",
                           "1 =obsah, 2 =obvod", "zadej stranu čtverce",
                           "obsah čtverce je 25centimetrů čtverečních.",
                           "chceš ukončit program? 0 =ano, 1 =ne"}));
  // After the run the main window shows its newest row; panning left reads
  // back what came after the last answer.
  world.host.ProcessPending();
  std::string after = world.braille_link.shown;
  for (int press = 0; press < 10; ++press) {
    world.braille_display.KeyPressed({braille::KeyKind::kPanLeft});
    after = world.braille_link.shown + "|" + after;
  }
  EXPECT_TRUE(ReadInOrder(after, {"konec programu.", "hotovo"}));
}

INSTANTIATE_TEST_SUITE_P(VoiceOffAndOn, BrailleFirst, ::testing::Bool());

}  // namespace
