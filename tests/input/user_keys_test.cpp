// The keys that steer what is heard: what key help says for each key in each
// window, F3 and Shift+F3, F11 and F12; with real key events on the windows.
#include "input/ui/user_keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include "base/qt/qt_text.h"

#include "tests/shell/window_world.h"
#include "tests/support/cp.h"

namespace {

using Lines = std::vector<std::string>;
using input::KeyWindow;

class UserKeysTest : public ::testing::Test {
 protected:
  UserKeysTest() {
    world.CreateVoiceDialog();
    world.CreateInputDialog();
    world.CreateReview();
    world.voice.FillVoiceList();
    world.voice.SelectVoiceEngine();
    world.speech.Flags().voice_allowed = true;
    world.form->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(world.form.get()));
    keys.SetWindows(world.form.get(), world.dialog.get(), world.review.get());
  }
  ~UserKeysTest() override {
    EXPECT_TRUE(world.errors.isEmpty()) << world.errors.join("; ").toStdString();
  }
  std::string Said() const {
    const Lines heard = world.Utterances();
    return heard.empty() ? std::string() : heard.back();
  }
  // A key goes to the window's control that has the focus, as a real one does.
  void Press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window, static_cast<Qt::Key>(key), modifiers);
  }

  testing_support::WindowWorld world;
  input::UserKeys keys{
      {world.speech, world.settings, &world.voice,
       [this](const std::string& key, int value) { world.store.File().WriteInteger("Voice", key, value); },
       [this] { return world.commands.Question(); },
       [this] { return world.review->GoToQuestion(); },
       [this](const QKeyEvent& event) {
         const std::string typed = base::FromQString(event.text());
         return typed.empty() ? typed
                              : world.spoken_names.Lookup(static_cast<std::uint8_t>(typed[0]));
       }}};
};

TEST_F(UserKeysTest, KeyHelpSaysWhatEachKeyDoesInEachWindow) {
  const struct {
    KeyWindow window;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;  // the event's text
    bool braille_keys;
    const char* said;
  } cases[] = {
      {KeyWindow::kMainWindow, Qt::Key_Up, Qt::NoModifier, "", false,
       "šipka nahoru nebo dolů: otevře prohlížení obrazovky"},
      {KeyWindow::kReview, Qt::Key_Up, Qt::NoModifier, "", false,
       "šipky nahoru a dolů: přečtou předchozí a další řádek"},
      {KeyWindow::kInputDialog, Qt::Key_Down, Qt::NoModifier, "", false,
       "šipka nahoru nebo dolů: otevře prohlížení obrazovky"},
      {KeyWindow::kInputDialog, Qt::Key_Up, Qt::AltModifier, "", false,
       "Alt+šipka nahoru: řekne celou odpověď"},
      {KeyWindow::kInputDialog, Qt::Key_F3, Qt::ShiftModifier, "", false,
       "Shift+F3: zopakuje otázku"},
      {KeyWindow::kReview, Qt::Key_F3, Qt::ShiftModifier, "", false,
       "Shift+F3: skočí na otázku a přečte ji"},
      {KeyWindow::kMainWindow, Qt::Key_F11, Qt::NoModifier, "", false,
       "F11 a F12: zpomalí a zrychlí řeč"},
      {KeyWindow::kReview, Qt::Key_F12, Qt::ShiftModifier, "", false,
       "Shift+F11 a Shift+F12: ztiší a zesílí řeč"},
      {KeyWindow::kInputDialog, Qt::Key_Equal, Qt::ControlModifier | Qt::ShiftModifier, "", false,
       "Ctrl+Plus a Ctrl+Minus: větší a menší písmo"},
      {KeyWindow::kMainWindow, Qt::Key_S, Qt::ControlModifier, "", false, "Ctrl+S: spustí program"},
      {KeyWindow::kMainWindow, Qt::Key_A, Qt::NoModifier, "a", false,
       "ostatní klávesy: dostane je běžící program"},
      {KeyWindow::kInputDialog, Qt::Key_5, Qt::NoModifier, "5", false, "pět, napíše tento znak"},
      {KeyWindow::kInputDialog, Qt::Key_Return, Qt::NoModifier, "\r", false,
       "Enter: potvrdí odpověď"},
      {KeyWindow::kInputDialog, Qt::Key_F, Qt::NoModifier, "f", true, "bod 1"},
      {KeyWindow::kMainWindow, Qt::Key_L, Qt::NoModifier, "l", true, "bod 6"},
      {KeyWindow::kReview, Qt::Key_F, Qt::NoModifier, "f", true, "tato klávesa tady nic nedělá"},
      {KeyWindow::kReview, Qt::Key_End, Qt::ControlModifier, "", false,
       "Ctrl+Home a Ctrl+End: skočí na první a poslední řádek s textem"},
  };
  for (const auto& c : cases) {
    world.settings.braillekeys = c.braille_keys;
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
    EXPECT_EQ(text::Cp1250ToUtf8(keys.KeyHelpText(c.window, event)), c.said)
        << input::KeyName(event);
  }
}

// In key help a key says what it does and does nothing else: Up opens no
// review, Ctrl+S starts nothing; F1 or Esc ends it, and the keys act again.
TEST_F(UserKeysTest, KeyHelpSaysInsteadOfDoing) {
  world.commands.State().started = true;  // Up would open the review
  bool reviewed = false;
  world.open_screen_review = [&] { reviewed = true; };
  Press(world.form.get(), Qt::Key_F1);
  EXPECT_EQ(Said(), "Nápověda ke klávesám: stiskni klávesu a uslyšíš, co dělá. F1 nebo Esc nápovědu ukončí.");
  Press(world.form.get(), Qt::Key_Up);
  EXPECT_EQ(Said(), "šipka nahoru nebo dolů: otevře prohlížení obrazovky");
  Press(world.form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Said(), "Ctrl+S: spustí program");
  EXPECT_FALSE(reviewed);
  EXPECT_TRUE(world.form->Startsubmenu->isEnabled());  // no run was started
  Press(world.form.get(), Qt::Key_Escape);
  EXPECT_EQ(Said(), "Konec nápovědy ke klávesám.");
  EXPECT_FALSE(keys.KeyHelpOn());
  Press(world.form.get(), Qt::Key_Up);
  EXPECT_TRUE(reviewed);
}

// F3 says the whole line that the program's output was spoken from, or the
// message that came last; Shift+F3 the question.
TEST_F(UserKeysTest, RepeatSaysTheLastLineAndTheQuestion) {
  world.commands.PlaceText(testing_support::Cp("1 =obrazec, 2 =těleso"));
  world.commands.PlaceText(testing_support::Cp("obsah čtverce je 25centimetrů čtverečních."));
  world.speech.SpeakAndWait(testing_support::Cp("obsah čtverce je "));
  world.speech.SpeakAndWait("25");
  world.speech.SpeakAndWait(testing_support::Cp("centimetrů čtverečních."));
  Press(world.form.get(), Qt::Key_F3);
  EXPECT_EQ(Said(), "obsah čtverce je 25centimetrů čtverečních.");
  Press(world.form.get(), Qt::Key_F3);  // again: the same
  EXPECT_EQ(Said(), "obsah čtverce je 25centimetrů čtverečních.");
  Press(world.form.get(), Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(Said(), "1 =obrazec, 2 =těleso\nobsah čtverce je 25centimetrů čtverečních.");
  world.speech.SpeakMessage(testing_support::Cp("Disk je plný."));
  Press(world.form.get(), Qt::Key_F3);
  EXPECT_EQ(Said(), "Disk je plný.");
}

// F12 makes speech faster by a tenth of the range and says so at the new
// speed; the voice dialog's control and the settings file follow.
TEST_F(UserKeysTest, SpeedAndVolumeKeysMoveByATenthAndAreKept) {
  const speech::TrackBar& speed = world.voice.Bar(speech::Attribute::kSpeed);
  const speech::TrackBar& volume = world.voice.Bar(speech::Attribute::kVolume);
  ASSERT_TRUE(speed.enabled);
  const int speed_before = speed.position, volume_before = volume.position;
  Press(world.form.get(), Qt::Key_F12);
  Press(world.form.get(), Qt::Key_F12);
  EXPECT_EQ(speed.position, speed_before + 2 * 37);  // (450 - 80) / 10
  EXPECT_EQ(Said(), "rychlost " + std::to_string(speed.position));
  Press(world.form.get(), Qt::Key_F11, Qt::ShiftModifier);
  EXPECT_EQ(volume.position, volume_before - 26);  // (255 - 0) / 10, rounded
  EXPECT_EQ(Said(), "hlasitost " + std::to_string(volume.position));
  const std::string file = testing_support::ReadFile(world.IniPath());
  EXPECT_NE(file.find("speed=" + std::to_string(speed.position)), std::string::npos) << file;
  EXPECT_NE(file.find("volume=" + std::to_string(volume.position)), std::string::npos) << file;
  for (int i = 0; i < 20; ++i) Press(world.form.get(), Qt::Key_F12);
  EXPECT_EQ(speed.position, speed.maximum);  // held at the end of the range
}

}  // namespace
