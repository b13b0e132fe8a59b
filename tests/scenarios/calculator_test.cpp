// Whole runs of the geometry calculator through the real main window and input
// dialog, with a scripted user typing the answers and a fake voice engine.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <string>
#include <vector>

#include "tests/shell/window_world.h"
#include "tests/support/scripted_user.h"

namespace {

using testing_support::ScriptedUser;
using testing_support::WindowWorld;
using Lines = std::vector<std::string>;

// A world of its own for one run, with the voice allowed and a given separator.
class OneRun {
 public:
  // world is declared before user, so it is fully built when OpenWindows runs inside user's
  // initializer.
  explicit OneRun(char separator) : world(separator), user(OpenWindows(), world.host) {}
  // All answers are queued first, and then Start is triggered. The run takes them from the dialog
  // one question at a time.
  void Answer(std::initializer_list<const char*> answers) {
    for (const char* answer : answers) user.Type(answer);
    world.form->Startsubmenu->trigger();
  }
  // True when the texts were spoken one right after the other.
  bool SpokenInTurn(const Lines& texts) const {
    // std::search matches the texts as consecutive utterances; {"a", "b"} matches only if "b"
    // directly follows "a".
    const Lines all = world.Utterances();
    return std::search(all.begin(), all.end(), texts.begin(), texts.end()) != all.end();
  }
  std::string ScreenText() const {
    std::string joined;
    // Rows are joined with nothing between them, so a line wrapped across two rows still matches
    // as one string, and it is in UTF-8 to compare with the source's literals.
    for (const auto& row : world.screen.Rows()) joined += text::Cp1250ToUtf8(row);
    return joined;
  }

  WindowWorld world;
  ScriptedUser user;

 private:
  // The INI file that allows the voice is written before CreateInputDialog is called.
  input::TForm2& OpenWindows() {
    testing_support::WriteFile(world.IniPath(), "[voice]\nvoiceallowed=1\n");
    return world.CreateInputDialog();
  }
};

class CalculatorScenario : public ::testing::Test {
 protected:
  // The fixture's world and user are references into run, which is declared first so they bind to
  // built members.
  CalculatorScenario() { world.form->show(); }

  // Starts one run with Start and lets the user answer.
  void Run(std::initializer_list<const char*> answers) { run.Answer(answers); }
  bool SpokenInTurn(const Lines& texts) { return run.SpokenInTurn(texts); }

  // The screen's rows that are in use, as UTF-8.
  Lines ScreenInUse() {
    // Only trailing empty rows are dropped; an empty row inside the output stays.
    Lines rows = world.ScreenRows();
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }

  OneRun run{','};
  WindowWorld& world = run.world;
  ScriptedUser& user = run.user;
};

// Each case gets its own OneRun, so every variable starts as in a fresh run. The final "0" answers
// the question about ending.
TEST_F(CalculatorScenario, EveryFigureAndSolidGivesItsResultOnOneLine) {
  const struct {
    std::vector<const char*> answers;  // menu choices and lengths, then 0 at the end
    const char* caption;
    const char* number;
    const char* units;
  } cases[] = {
      {{"1", "1", "1", "5"}, "obsah čtverce je ", "25", "centimetrů čtverečních."},
      {{"1", "1", "2", "3", "4"}, "obsah obdélníka je ", "12", "centimetrů čtverečních."},
      {{"1", "1", "3", "3", "4"},
       "obsah pravoúhlého trojúhelníka je ",
       "6",
       "centimetrů čtverečních."},
      {{"1", "1", "4", "3", "4"}, "obsah rovnoběžníka je ", "12", "centimetrů čtverečních."},
      {{"1", "1", "5", "3", "5", "2"}, "obsah lichoběžníka je ", "8", "centimetrů čtverečních."},
      {{"1", "1", "6", "1"}, "obsah kružnice je ", "3,14159265358979", "centimetrů čtverečních."},
      {{"1", "2", "1", "5"}, "obvod čtverce je ", "20", "centimetrů."},
      {{"1", "2", "2", "3", "4"}, "obvod obdélníka je ", "14", "centimetrů."},
      {{"1", "2", "3", "3", "4", "5"}, "obvod pravoúhlého trojúhelníka je ", "12", "centimetrů."},
      {{"1", "2", "4", "3", "4"}, "obvod rovnoběžníka je ", "14", "centimetrů."},
      {{"1", "2", "5", "1", "2", "3", "4"}, "obvod lichoběžníka je ", "10", "centimetrů."},
      {{"1", "2", "6", "1"}, "obvod kružnice je ", "6,28318530717959", "centimetrů."},
      {{"2", "1", "1", "3"}, "objem krychle je ", "27", "centimetrů krychlových."},
      {{"2", "1", "2", "2", "3", "4"}, "objem kvádru je ", "24", "centimetrů krychlových."},
      {{"2", "1", "3", "3", "4", "10"},
       "objem trojbokého hranolu s podstavou pravoúhlého trojúhelníka je ",
       "60",
       "centimetrů krychlových."},
      {{"2", "1", "4", "2", "3", "4"},
       "objem čtyřbokého hranolu s podstavou rovnoběžníka je ",
       "24",
       "centimetrů krychlových."},
      {{"2", "1", "5", "3", "5", "2", "10"},
       "objem čtyřbokého hranolu s podstavou lichoběžníka je ",
       "80",
       "centimetrů krychlových."},
      {{"2", "1", "6", "1", "2"}, "objem válce je ", "6,28318530717959", "centimetrů krychlových."},
      {{"2", "1", "7", "1", "3"},
       "objem kužele je ",
       "3,14159265358979",
       "centimetrů krychlových."},
      {{"2", "1", "8", "1"}, "objem koule je ", "4,18879020478639", "centimetrů krychlových."},
      {{"2", "1", "9", "2"}, "objem krychle je ", "8", "centimetrů krychlových."},
      {{"2", "2", "1", "2"}, "povrch krychle je ", "24", "centimetrů čtverečních."},
      {{"2", "2", "2", "2", "3", "4"}, "povrch kvádru je ", "52", "centimetrů čtverečních."},
      {{"2", "2", "3", "3", "4", "10"},
       "povrch trojbokého hranolu s podstavou pravoúhlého trojúhelníka je ",
       "102",
       "centimetrů čtverečních."},
      // No formula for this one: the result is R as it stands, 0 in a fresh run.
      {{"2", "2", "4", "3", "4"},
       "povrch čtyřbokého hranolu s podstavou rovnoběžníka je ",
       "0",
       "centimetrů čtverečních."},
      {{"2", "2", "5", "2"}, "povrch krychle je ", "24", "centimetrů čtverečních."},
      {{"2", "2", "6", "1", "1"},
       "povrch válce je ",
       "12,5663706143592",
       "centimetrů čtverečních."},
      {{"2", "2", "7", "1", "1"},
       "povrch kužele je ",
       "6,28318530717959",
       "centimetrů čtverečních."},
      {{"2", "2", "8", "3"}, "povrch krychle je ", "54", "centimetrů čtverečních."},
  };
  for (const auto& c : cases) {
    OneRun run(',');
    for (const char* answer : c.answers) run.user.Type(answer);
    run.Answer({"0"});

    const std::string context = std::string(c.caption) + c.number;
    EXPECT_TRUE(run.world.errors.isEmpty())
        << context << ": " << run.world.errors.join("; ").toStdString();
    // No answer may be left over, so the run asked exactly as many questions as the case supplies.
    EXPECT_EQ(run.user.Left(), 0u) << context;
    // Caption, number and units are printed one after another with no separator, for example "je
    // 25centimetrů".
    EXPECT_NE(run.ScreenText().find(std::string(c.caption) + c.number + c.units), std::string::npos)
        << context;
    // On the screen they form one line, but they are spoken as three separate utterances.
    EXPECT_TRUE(run.SpokenInTurn({c.caption, c.number, c.units})) << context;
    const Lines all = run.world.Utterances();
    ASSERT_GE(all.size(), 3u);
    // Every run ends with the end question, the end message and the ready line, in that order.
    EXPECT_EQ(Lines(all.end() - 3, all.end()),
              (Lines{"chceš ukončit program? 0 =ano, 1 =ne", "konec programu.", "hotovo"}))
        << context;
  }
}

TEST_F(CalculatorScenario, TheSquareOfFiveScreenAndSpeech) {
  Run({"1", "1", "1", "5", "0"});
  EXPECT_TRUE(world.errors.isEmpty()) << world.errors.join("; ").toStdString();
  // Rows are 80 characters wide, so long lines break mid-word. The blank line is an empty row on
  // screen but is spoken as " ".
  EXPECT_EQ(ScreenInUse(),
            (Lines{
                "tento program slouží k výpočtu obsahu a obvodu obrazců nebo k výpočtu objemu a p",
                "ovrchu těles.",
                "všechny délky zadávej v centimetrech.",
                "1 =obrazec, 2 =těleso",
                "",
                "1 =obsah, 2 =obvod",
                "1 =čtverec, 2 =obdélník, 3 =pravoúhlý trojúhelník, 4 =rovnoběžník, 5 =lichoběžní",
                "k, 6 =kružnice",
                "zadej stranu čtverce",
                "obsah čtverce je 25centimetrů čtverečních.",
                "chceš ukončit program? 0 =ano, 1 =ne",
                "konec programu.",
                "hotovo",
            }));
  EXPECT_EQ(
      world.Utterances(),
      (Lines{
          "tento program slouží k výpočtu obsahu a obvodu obrazců nebo k výpočtu objemu a "
          "povrchu těles.",
          "všechny délky zadávej v centimetrech.",
          "1 =obrazec, 2 =těleso",
          " ",
          "1 =obsah, 2 =obvod",
          "1 =čtverec, 2 =obdélník, 3 =pravoúhlý trojúhelník, 4 =rovnoběžník, 5 =lichoběžník, "
          "6 =kružnice",
          "zadej stranu čtverce",
          "obsah čtverce je ",
          "25",
          "centimetrů čtverečních.",
          "chceš ukončit program? 0 =ano, 1 =ne",
          "konec programu.",
          "hotovo",
      }));
  // Thirteen rows are in use, so after the final new line the cursor rests at column 0 of row 13.
  // Start is enabled again.
  EXPECT_EQ(world.commands.State().cursor.GetRow(), 13);
  EXPECT_EQ(world.commands.State().cursor.GetColumn(), 0);
  EXPECT_TRUE(world.form->Startsubmenu->isEnabled());
}

TEST_F(CalculatorScenario, WrongChoicesAreAnsweredAndAskedAgain) {
  // 3 at the main menu, 7 at the figures, 9 at END, then 1 to go round again, then -1.
  Run({"3", "1", "1", "7", "1", "2", "9", "1", "2", "2", "1", "1", "-1"});
  EXPECT_TRUE(world.errors.isEmpty());
  EXPECT_EQ(user.Left(), 0u);
  const Lines all = world.Utterances();
  // At the main menu, the wrong-choice message comes after the blank line and is followed by the
  // menu again.
  EXPECT_TRUE(SpokenInTurn({" ", "napsal jsi špatné číslo.", "1 =obrazec, 2 =těleso"}));
  EXPECT_TRUE(SpokenInTurn({"napsal jsi špatné číslo.",
                            "1 =čtverec, 2 =obdélník, 3 =pravoúhlý trojúhelník, 4 =rovnoběžník, "
                            "5 =lichoběžník, 6 =kružnice"}));
  EXPECT_TRUE(SpokenInTurn({"obsah čtverce je ", "4", "centimetrů čtverečních."}));
  // A wrong answer to the end question repeats the message and then the question itself.
  EXPECT_TRUE(SpokenInTurn({"chceš ukončit program? 0 =ano, 1 =ne", "napsal jsi špatné číslo.",
                            "chceš ukončit program? 0 =ano, 1 =ne"}));
  EXPECT_TRUE(SpokenInTurn({"povrch krychle je ", "6", "centimetrů čtverečních."}));
  // -1 at END ends the run without "konec programu.".
  EXPECT_EQ(Lines(all.end() - 2, all.end()),
            (Lines{"chceš ukončit program? 0 =ano, 1 =ne", "hotovo"}));
}

TEST(CalculatorChoices, NegativeAndFractionalFigureChoicesRunTheSquare) {
  // A negative or fractional figure choice still reaches the square, and a side of 3 gives 9.
  for (const char* choice : {"-1", "2.5", "0.5"}) {
    OneRun run('.');  // a decimal point, so that 2.5 is one item
    run.Answer({"1", "1", choice, "3", "0"});
    EXPECT_TRUE(run.SpokenInTurn({"zadej stranu čtverce"})) << choice;
    EXPECT_TRUE(run.SpokenInTurn({"obsah čtverce je ", "9", "centimetrů čtverečních."})) << choice;
  }
  // Under a decimal comma, 2,5 is two and a half as well; "2; 5" is two items,
  // and 2 chooses the rectangle.
  OneRun comma(',');
  comma.Answer({"1", "1", "2,5", "3", "0"});
  EXPECT_TRUE(comma.SpokenInTurn({"obsah čtverce je ", "9", "centimetrů čtverečních."}));
  OneRun items(',');
  items.Answer({"1", "1", "2; 5", "3", "4", "0"});
  EXPECT_TRUE(items.SpokenInTurn({"obsah obdélníka je ", "12", "centimetrů čtverečních."}));
}

TEST_F(CalculatorScenario, TwoRunsInARowContinueBelowTheFirstReadyLine) {
  Run({"2", "1", "1", "2", "0"});
  // The row just above the cursor holds the first run's ready line.
  ASSERT_EQ(world.ScreenRows()[world.commands.State().cursor.GetRow() - 1], "hotovo");
  Run({"2", "1", "1", "3", "0"});
  // The second run scrolled the first one up; its first line follows the first "hotovo".
  const Lines rows = world.ScreenRows();
  // After the second run scrolls the screen, the first ready line is found and the row below it
  // must start the second run's text.
  const auto first_ready = std::find(rows.begin(), rows.end(), "hotovo");
  ASSERT_NE(first_ready, rows.end());
  ASSERT_NE(first_ready + 1, rows.end());
  EXPECT_TRUE((first_ready + 1)->starts_with("tento program slouží")) << *(first_ready + 1);
  EXPECT_EQ(rows[world.commands.State().cursor.GetRow() - 1], "hotovo");
  EXPECT_TRUE(SpokenInTurn({"objem krychle je ", "27", "centimetrů krychlových."}));
  EXPECT_TRUE(world.errors.isEmpty());
}

TEST_F(CalculatorScenario, AClosedDialogLeavesTheChoiceAsItWas) {
  // Closing the dialog at the main menu keeps A at 0: the wrong-choice message.
  user.Type(std::nullopt);
  Run({"1", "1", "1", "2", "0"});
  EXPECT_TRUE(SpokenInTurn({" ", "napsal jsi špatné číslo.", "1 =obrazec, 2 =těleso"}));
  EXPECT_TRUE(SpokenInTurn({"obsah čtverce je ", "4", "centimetrů čtverečních."}));
}

TEST_F(CalculatorScenario, LettersAreRetypedInTheMiddleOfARun) {
  Run({"1", "1", "1", "abc", "6", "0"});
  // "abc" is not a number, so the user is asked to retype, and the 6 that follows gives 36.
  EXPECT_TRUE(SpokenInTurn({"zadej stranu čtverce", "Prosím přepiš", "obsah čtverce je ", "36"}));
}

TEST_F(CalculatorScenario, CtrlSStartsARunAndIsIgnoredDuringIt) {
  // The form must be the active window for the key click to reach it.
  world.form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(world.form.get()));
  int showings = 0;
  // ShowCounter counts each showing of the dialog.
  world.dialog->installEventFilter(new testing_support::ShowCounter(&showings, world.dialog.get()));
  user.TypeAll({"1", "1", "1", "5", "0"});
  QTest::keyClick(world.form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(SpokenInTurn({"obsah čtverce je ", "25", "centimetrů čtverečních."}));
  // The run asks five questions, so five showings mean the run went through once and was not
  // started again.
  EXPECT_EQ(showings, 5);
  EXPECT_TRUE(world.form->Startsubmenu->isEnabled());
}

// A user who types every answer as Braille chords: the previews are heard
// and the answers work as typed ones do.
TEST(CalculatorByChords, EveryAnswerTypedAsChords) {
  WindowWorld world;
  testing_support::WriteFile(world.IniPath(),
                             "[voice]\nvoiceallowed=1\n[keyboard]\nbraillekeys=1\n");
  ScriptedUser user(world.CreateInputDialog(), world.host);
  world.form->show();
  // engine_ready is set here, in addition to voiceallowed in the INI, so the previews are spoken.
  world.speech.Flags().engine_ready = true;  // a voice is selected: the previews are heard
  // Each string is one answer typed as chords. The fourth is the side 25, whose square gives the
  // 625 checked below.
  for (const char* cells : {"3456 1", "3456 1", "3456 1", "3456 12 15", "3456 245"}) {
    user.TypeChords(cells);
  }
  world.form->Startsubmenu->trigger();
  EXPECT_TRUE(world.errors.isEmpty()) << world.errors.join("; ").toStdString();
  std::string screen;
  for (const auto& row : world.ScreenRows()) screen += row + "\n";
  EXPECT_NE(screen.find("obsah čtverce je 625centimetrů čtverečních."), std::string::npos)
      << screen;
  // The previews of "25" follow each key as it goes down, under the number
  // sign: F (1), D (12 is 2), then F (1), K (15 is 5).
  const Lines heard = world.Utterances();
  // The previews follow the keys in the order they go down, so they must appear as consecutive
  // utterances.
  const Lines previews = {"jedna", "dva", "jedna", "pět"};
  EXPECT_NE(std::search(heard.begin(), heard.end(), previews.begin(), previews.end()), heard.end());
}

}  // namespace
