// BASIC programs from text: what each statement makes the run-time say and
// show, the errors a program can have (each with its line), and the
// calculator written in BASIC against the translated one.
#include "program/basic.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/cp1250.h"
#include "program/talvorprog.h"
#include "speech/speech_log.h"
#include "tests/support/cp.h"
#include "tests/support/fake_engines.h"
#include "tests/support/fake_input_dialog.h"
#include "tests/support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;
using program::basic::Program;

// One run of a program through the real run-time, with a scripted dialog, a
// fake voice and a speech log; what was said (operation and text) and shown.
class OneRun {
 public:
  explicit OneRun(std::vector<std::optional<std::string>> answers) {
    speech.SetVoiceEngine(&engine);
    speech.Flags().voice_allowed = speech.Flags().engine_ready = true;
    commands.SetInputDialog(&dialog);
    for (auto& answer : answers) dialog.Answer(answer);
  }
  // Runs the built-in calculator.
  void BuiltIn() {
    commands.RunOnce(program::RunProgram);
  }
  // Runs a BASIC program (UTF-8); returns the error it ended with, if any.
  std::string Basic(const std::string& source) {
    const Program program = Program::Compile(source, 1000);
    if (!program.Runnable()) return text::Cp1250ToUtf8(program.Errors().front().text);
    std::string error;
    commands.RunOnce([&](runtime::TalvorCommands& rt) {
      program::basic::Machine machine{
          rt, [](double address) { return static_cast<std::uint8_t>(address); }, 1000, nullptr};
      try {
        program.Run(machine);
      } catch (const program::basic::RunError& failure) {
        error = text::Cp1250ToUtf8(failure.diagnostic().text);
      }
    });
    return error;
  }
  // The speech log without its times: "operation<TAB>text" lines.
  Lines Said() {
    std::ifstream in(log_path);
    Lines lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line.substr(line.find('\t') + 1));
    return lines;
  }
  Lines Screen() const {
    Lines rows;
    for (int row = 0; row < runtime::VirtualScreen::kRows; ++row) {
      std::string text = text::Cp1250ToUtf8(screen.Row(row));
      text.erase(text.find_last_not_of(' ') + 1);
      rows.push_back(text);
    }
    return rows;
  }

  testing_support::TempDir dir;
  std::string log_path = dir.File("speech.log");
  testing_support::FakeHost host;
  speech::SpeechLog log{log_path, host};
  settings::Settings settings;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, &log};
  testing_support::FakeVoiceEngine engine{host, speech};
  testing_support::FakeInputDialog dialog;
  runtime::VirtualScreen screen;
  runtime::TalvorCommands commands{{screen, speech, host, host, ',', settings}};
};

std::string ReadProgram(const std::string& name) {
  std::ifstream in(std::string(GEOMETRIE_SOURCE_DIR) + "/programs/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// For every sequence of answers the calculator in BASIC says and shows what
// the translated one does: every menu, figure and solid, wrong choices,
// retyped entries, a closed dialog, and both ways to end.
TEST(CalculatorInBasic, SaysAndShowsWhatTheBuiltInCalculatorDoes) {
  const std::string source = ReadProgram("geometrie.bas");
  const std::vector<std::vector<std::optional<std::string>>> cases = {
      {"1", "1", "1", "5", "0"},
      {"1", "1", "2", "3", "4", "0"},
      {"1", "1", "3", "3", "4", "0"},
      {"1", "1", "4", "3", "4", "0"},
      {"1", "1", "5", "3", "5", "2", "0"},
      {"1", "1", "6", "1", "0"},
      {"1", "1", "0", "7", "-1", "2,5", "0"},   // wrong choices, then a negative one: the square
      {"1", "1", "2.5", "2", "0"},              // a fraction below 6: the square
      {"1", "2", "1", "5", "0"},
      {"1", "2", "2", "3", "4", "0"},
      {"1", "2", "3", "3", "4", "5", "0"},
      {"1", "2", "4", "3", "4", "0"},
      {"1", "2", "5", "1", "2", "3", "4", "0"},
      {"1", "2", "6", "1", "0"},
      {"1", "2", "9", "6", "1e3", "0"},
      {"2", "1", "1", "3", "0"},
      {"2", "1", "2", "2", "3", "4", "0"},
      {"2", "1", "3", "3", "4", "10", "0"},
      {"2", "1", "4", "2", "3", "4", "0"},
      {"2", "1", "5", "3", "5", "2", "10", "0"},
      {"2", "1", "6", "1", "2", "0"},
      {"2", "1", "7", "1", "3", "0"},
      {"2", "1", "8", "1", "0"},
      {"2", "1", "9", "2", "0"},                // any other solid: the cube
      {"2", "2", "1", "3", "0"},
      {"2", "2", "2", "2", "3", "4", "0"},
      {"2", "2", "3", "3", "4", "10", "0"},
      {"2", "2", "4", "2", "3", "0"},           // no formula: R as it stands
      {"2", "2", "5", "3", "0"},
      {"2", "2", "6", "1", "2", "0"},
      {"2", "2", "7", "1", "3", "0"},
      {"2", "2", "8", "2", "0"},
      {"3", "0,5", "x", "1", "3", "2", "1", "0", "0"},  // wrong and retyped entries
      {"2", "7", "1", std::nullopt, "1", "4", "0"},  // a dialog closed: the value stays
      {"1", "1", "1", "5", "1", "2", "1", "6", "2", "3", "0"},  // again, then the end
      {"1", "1", "1", "5", "5", "-1"},                 // a wrong end choice, then below 1
  };
  for (const auto& answers : cases) {
    std::string what;
    for (const auto& answer : answers) what += answer.value_or("(closed)") + " ";
    SCOPED_TRACE(what);
    OneRun built_in(answers);
    built_in.BuiltIn();
    OneRun basic(answers);
    EXPECT_EQ(basic.Basic(source), "");
    EXPECT_EQ(basic.Said(), built_in.Said()) << what;
    EXPECT_EQ(basic.Screen(), built_in.Screen()) << what;
    EXPECT_EQ(basic.dialog.Showings(), built_in.dialog.Showings()) << what;
    EXPECT_GT(built_in.Said().size(), 5u) << what;
  }
}

// What each statement makes the run-time say: one call per PRINT item with
// its end mode, INPUT's three modes with the pending input, the sounds.
TEST(BasicStatements, EachStatementIsOneRunTimeCallPerItem) {
  const struct {
    const char* what;
    const char* source;
    std::vector<std::optional<std::string>> answers;
    Lines said;  // the speech log's "operation\ttext" lines
  } cases[] = {
      {"PRINT's three end modes", "PRINT \"a\"; 2; \"b\", 3\nPRINT \"c\"",
       {},
       {"SpeakAndWait\ta", "SpeakAndWait\t2", "SpeakAndWait\tb", "SpeakAndWait\t3",
        "SpeakAndWait\tc", "SpeakAndWait\thotovo"}},
      {"numbers are formatted as the run-time prints them", "PRINT 1/4; 1E20; -0.5",
       {},
       {"SpeakAndWait\t0,25", "SpeakAndWait\t1E20", "SpeakAndWait\t-0,5\tmínus 0,5",
        "SpeakAndWait\thotovo"}},
      {"INPUT with a prompt, then two variables from one line (mode 1 continues it)",
       "INPUT \"kolik\"; A\nINPUT B, C\nPRINT A + B + C",
       {"1", "2, 3"},
       {"SpeakAndWait\tkolik", "SpeakAndWait\t6", "SpeakAndWait\thotovo"}},
      {"INPUT ? shows the standard prompt (mode 2); INPUT , continues the line",
       "INPUT ? A\nINPUT , B\nPRINT B",
       {"4, 5"},
       {"SpeakAndWait\tVlož data", "SpeakAndWait\t5", "SpeakAndWait\thotovo"}},
      {"a retyped entry", "INPUT A\nPRINT A", {"x", "7"},
       {"SpeakAndWait\tProsím přepiš", "SpeakAndWait\t7", "SpeakAndWait\thotovo"}},
      {"strings, their functions and concatenation",
       "A$ = \"Dobrý \" + \"den\"\nPRINT LEFT$(A$, 5); MID$(A$, 7, 3); RIGHT$(A$, 1); LEN(A$)\n"
       "PRINT STR$(2.5) + CHR$(65); ASC(\"B\"); VAL(\"1,5\") * 2",
       {},
       {"SpeakAndWait\tDobrý", "SpeakAndWait\tden", "SpeakAndWait\tn", "SpeakAndWait\t9",
        "SpeakAndWait\t2,5A", "SpeakAndWait\t66", "SpeakAndWait\t3", "SpeakAndWait\thotovo"}},
      {"FOR, STEP, NEXT, and a loop that runs no time",
       "FOR I = 3 TO 1 STEP -1: PRINT I;: NEXT I\nFOR J = 1 TO 0: PRINT \"nikdy\": NEXT\nPRINT J",
       {},
       {"SpeakAndWait\t3", "SpeakAndWait\t2", "SpeakAndWait\t1", "SpeakAndWait\t1",
        "SpeakAndWait\thotovo"}},
      {"GOSUB, RETURN, GOTO to a line number, IF THEN ELSE, arrays",
       "10 DIM P(3)\n20 FOR I = 0 TO 3: P(I) = I * I: NEXT\n30 GOSUB tisk\n40 GOTO 60\n"
       "50 PRINT \"přeskočeno\"\n60 END\ntisk: IF P(3) = 9 AND NOT P(0) THEN PRINT \"ano\" ELSE "
       "PRINT \"ne\"\nRETURN",
       {},
       {"SpeakAndWait\tano", "SpeakAndWait\thotovo"}},
      {"precedence, powers, MOD, comparisons and the numeric functions",
       "PRINT 2 + 3 * 4 ^ 2 / 8; -2 ^ 2; 7 MOD 3; (1 < 2) + (2 = 2)\n"
       "PRINT ABS(-3); INT(-2.5); SQR(16); SGN(-4); EXP(0); LOG(1); SIN(0); COS(0); TAN(0); ATN(0)\n"
       "PRINT PEEK(7); RND(1) < 1",
       {},
       {"SpeakAndWait\t8", "SpeakAndWait\t-4\tmínus 4", "SpeakAndWait\t1",
        "SpeakAndWait\t-2\tmínus 2", "SpeakAndWait\t3", "SpeakAndWait\t-3\tmínus 3",
        "SpeakAndWait\t4", "SpeakAndWait\t-1\tmínus 1", "SpeakAndWait\t1", "SpeakAndWait\t0",
        "SpeakAndWait\t0", "SpeakAndWait\t1", "SpeakAndWait\t0", "SpeakAndWait\t0",
        "SpeakAndWait\t7", "SpeakAndWait\t-1\tmínus 1", "SpeakAndWait\thotovo"}},
      {"comments, REM and STOP", "REM nic\n' ani tohle\nPRINT \"a\" ' poznámka\nSTOP\nPRINT \"b\"",
       {},
       {"SpeakAndWait\ta", "SpeakAndWait\thotovo"}},
  };
  for (const auto& c : cases) {
    OneRun run(c.answers);
    EXPECT_EQ(run.Basic(c.source), "") << c.what;
    EXPECT_EQ(run.Said(), c.said) << c.what;
  }
}

// Every error is found, with its line: all the program's syntax errors before
// it runs, and a run-time error where it happens (the run then ends).
TEST(BasicErrors, EachErrorIsToldWithItsLine) {
  const struct {
    std::string source;
    const char* error;
  } cases[] = {
      {"PRINT \"a\"\nPRINTT 5", "chyba na řádku 2: neznámý příkaz „PRINTT“"},
      {"A 5", "chyba na řádku 1: neznámý příkaz „A“"},
      {"A(1 = 5", "chyba na řádku 1: chybí )"},
      {"PRINT (1 + 2", "chyba na řádku 1: chybí )"},
      {"PRINT \"a", "chyba na řádku 1: chybí \""},
      {"A = \"text\"", "chyba na řádku 1: číslo a text nejdou dohromady"},
      {"GOTO 100", "chyba na řádku 1: řádek ani návěští 100 neexistuje"},
      {"FOR I = 1 TO 2\nPRINT I", "chyba na řádku 1: chybí NEXT"},
      {"NEXT", "chyba na řádku 1: NEXT bez FOR"},
      {"x:\nx:", "chyba na řádku 2: návěští X je v programu dvakrát"},
      {"PRINT 1 §", "chyba na řádku 1: chybný zápis u „§“"},
      {"PRINT\n\nPRINT 1 / 0", "chyba na řádku 3: dělení nulou"},
      {"RETURN", "chyba na řádku 1: RETURN bez GOSUB"},
      {"DIM A(2)\nA(3) = 1", "chyba na řádku 2: index mimo rozsah pole A"},
      {"PRINT SQR(-1)", "chyba na řádku 1: špatný argument funkce SQR"},
      {"DIM A(2000000)", "chyba na řádku 1: pole A je příliš velké"},
      {"DIM A(999999), B(999999), C(999999), D(999999)\nDIM E$(999999)",
       "chyba na řádku 2: pole E$ je příliš velké"},
      {"r: GOSUB r", "chyba na řádku 1: příliš mnoho vnořených GOSUB nebo FOR"},
      {"A$ = \"x\"\nl: A$ = A$ + A$: GOTO l", "chyba na řádku 2: text je příliš dlouhý"},
      {"PRINT \"" + std::string(1200, 'a') + "\"",
       "chyba na řádku 1: řádek je příliš dlouhý"},
  };
  for (const auto& c : cases) {
    OneRun run({});
    EXPECT_EQ(run.Basic(c.source), c.error) << c.source;
  }
  // All syntax errors at once, each with its line.
  const Program program = Program::Compile("PRINT (\nPRINT 1\nFOO BAR\nGOTO nikam", 1000);
  Lines errors;
  for (const auto& error : program.Errors()) errors.push_back(text::Cp1250ToUtf8(error.text));
  EXPECT_EQ(errors, (Lines{"chyba na řádku 1: chybí …", "chyba na řádku 3: neznámý příkaz „FOO“",
                           "chyba na řádku 4: řádek ani návěští NIKAM neexistuje"}));
}

}  // namespace
