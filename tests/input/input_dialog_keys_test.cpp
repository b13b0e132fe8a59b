// The input dialog's keys, offscreen with real Qt key events: the key echo,
// deleting, exploring the text by character and word with the edge sounds,
// and typing as six-key Braille chords with the shipped Czech table.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include "input/ui/input_dialog.h"
#include "tests/shell/window_world.h"
#include "tests/support/cp.h"
#include "tests/support/fake_tone_timer.h"

namespace {

using Lines = std::vector<std::string>;
using testing_support::Cp;

class InputDialogKeys : public ::testing::Test {
 protected:
  InputDialogKeys() {
    world.open_screen_review = [this] { ++reviews; };
    world.CreateInputDialog();
    world.commands.SetToneTimer(&tone_timer);  // SOUND's tones end in virtual time
    world.speech.Flags().voice_allowed = true;
    world.speech.Flags().engine_ready = true;  // a voice is selected
  }
  ~InputDialogKeys() override {
    world.commands.SetToneTimer(nullptr);
    EXPECT_TRUE(world.errors.isEmpty()) << world.errors.join("; ").toStdString();
  }

  // Opens the dialog for INPUT with a text in its edit and the caret at a
  // position, lets the user act, then closes it. Returns what was said.
  Lines WithText(const std::string& utf8, int caret, std::function<void()> user) {
    QTimer::singleShot(0, world.dialog.get(), [&, user] {
      if (!QTest::qWaitForWindowActive(world.dialog.get())) ADD_FAILURE() << "not shown";
      edit()->setText(QString::fromStdString(utf8));
      edit()->setCursorPosition(caret);
      heard_before = world.Utterances().size();
      sounds_before = world.SoundsPlayed().size();
      user();
      world.dialog->reject();
    });
    world.dialog->ShowForInput("", "");
    const Lines all = world.Utterances();
    return Lines(all.begin() + heard_before, all.end());
  }
  Lines Sounds() const {
    const Lines all = world.SoundsPlayed();
    return Lines(all.begin() + sounds_before, all.end());
  }
  QLineEdit* edit() const { return world.dialog->inputedit; }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(edit(), key, modifiers);
  }
  void Press(Qt::Key key, bool repeat = false) {
    const QString text = key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key)).toLower()
                         : key == Qt::Key_Space               ? QString(" ")
                                                              : QString();
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text, repeat);
    QApplication::sendEvent(edit(), &event);
  }
  void Release(Qt::Key key) {
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(edit(), &event);
  }
  // Presses the keys of the dots in order, then releases them in order.
  void Chord(const std::string& dots) {
    static const Qt::Key kDotKeys[] = {Qt::Key_F, Qt::Key_D, Qt::Key_S,
                                       Qt::Key_J, Qt::Key_K, Qt::Key_L};
    for (char dot : dots) Press(kDotKeys[dot - '1']);
    for (char dot : dots) Release(kDotKeys[dot - '1']);
  }
  std::string Text() const { return text::Cp1250ToUtf8(world.dialog->Text()); }

  testing_support::WindowWorld world;
  testing_support::FakeToneTimer tone_timer{world.host, [this] { world.commands.TimerTimer(); }};
  int reviews = 0;
  std::size_t heard_before = 0, sounds_before = 0;
};

TEST_F(InputDialogKeys, EachTypedCharacterIsSpokenByItsNameAndInserted) {
  std::string text;
  const Lines heard = WithText("", 0, [&] {
    QTest::keyClicks(edit(), "5,A");
    text = Text();
  });
  EXPECT_EQ(heard, (Lines{"pět", "čárka", "velké a"}));
  EXPECT_EQ(Sounds(), (Lines{"snd11"}));  // the capital's tone: SOUND 2000 Hz on instrument 1
  EXPECT_EQ(text, "5,A");
}

TEST_F(InputDialogKeys, BackspaceAndDeleteSpeakTheCharacterTheyRemove) {
  const struct {
    const char* what;
    const char* text;
    int caret;
    Qt::Key key;
    Lines heard;
    Lines sounds;
    const char* after;
  } cases[] = {
      {"Backspace", "12", 2, Qt::Key_Backspace, {"dva"}, {"click2"}, "1"},
      {"Backspace at the start", "12", 0, Qt::Key_Backspace, {}, {"click2", "beep"}, "12"},
      {"Delete", "12", 0, Qt::Key_Delete, {"jedna"}, {"click2"}, "2"},
      {"Delete at the end", "12", 2, Qt::Key_Delete, {}, {"click2", "beep"}, "12"},
  };
  for (const auto& c : cases) {
    std::string after;
    const Lines heard = WithText(c.text, c.caret, [&] {
      Key(c.key);
      after = Text();
    });
    EXPECT_EQ(heard, c.heard) << c.what;
    EXPECT_EQ(Sounds(), c.sounds) << c.what;
    EXPECT_EQ(after, c.after) << c.what;
  }
}

TEST_F(InputDialogKeys, ArrowsSpeakTheCharacterAndTheEdgesAreHeard) {
  const struct {
    const char* what;
    const char* text;
    int caret;
    std::vector<Qt::Key> keys;
    Lines heard;
    Lines sounds;
  } cases[] = {
      {"Left to the start, then once more",
       "ab",
       2,
       {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left},
       {"b", "a", "a"},
       {"beep"}},
      {"Right to the end, then once more",
       "ab",
       0,
       {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right},
       {"b"},
       {"click2", "click2", "beep"}},
      {"Left in an empty edit", "", 0, {Qt::Key_Left, Qt::Key_Left}, {}, {"beep", "beep"}},
      {"Home in an empty edit", "", 0, {Qt::Key_Home}, {}, {}},
      {"Home", "xy", 2, {Qt::Key_Home}, {"x"}, {}},  // letters are named by the voice itself
      {"End", "xy", 0, {Qt::Key_End}, {}, {"click2", "beep"}},
  };
  for (const auto& c : cases) {
    // The edge flag carries over between uses; each case starts at a known edge state.
    WithText("z", 0, [&] { Key(Qt::Key_Right); });
    const Lines heard = WithText(c.text, c.caret, [&] {
      for (Qt::Key key : c.keys) Key(key);
    });
    EXPECT_EQ(heard, c.heard) << c.what;
    EXPECT_EQ(Sounds(), c.sounds) << c.what;
  }
}

// A key is named by the character it types under the layout in use, wherever
// it sits on the keyboard: X keycode 61 is "/" on a US layout and "-" on a
// Czech one. A key that types nothing says nothing.
TEST_F(InputDialogKeys, AKeyIsNamedByTheCharacterItTypes) {
  const struct {
    const char* what;
    Qt::Key key;
    quint32 scan_code;
    const char* text;
    Lines heard;
  } cases[] = {
      {"minus on a Czech layout", Qt::Key_Minus, 61, "-", {"pomlčka"}},
      {"slash on a US layout", Qt::Key_Slash, 61, "/", {"lomeno"}},
      {"question mark, shifted", Qt::Key_Question, 61, "?", {"otazník"}},
      {"a dead key", Qt::Key_Dead_Acute, 21, "", {}},
  };
  for (const auto& c : cases) {
    const Lines heard = WithText("", 0, [&] {
      QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.scan_code, 0, 0, c.text);
      QApplication::sendEvent(edit(), &press);
      QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier, c.scan_code, 0, 0, c.text);
      QApplication::sendEvent(edit(), &release);
    });
    EXPECT_EQ(heard, c.heard) << c.what;
  }
}

// What the caret move was is said: Ctrl lifted before the arrow still reads
// the word it moved to. Every move away from an edge clears the edge flag, a
// word move too, so the first arrival at the end is only clicked.
TEST_F(InputDialogKeys, WordMovesAreSaidAsWordsAndLeaveTheEdge) {
  const Lines heard = WithText("ab cd", 0, [&] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    QApplication::sendEvent(edit(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);  // Ctrl lifted first
    QApplication::sendEvent(edit(), &release);
  });
  EXPECT_EQ(heard, (Lines{"cd"}));

  WithText("ab cd", 0, [&] {
    Key(Qt::Key_Left);  // at the start: the flag is set
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Right, Qt::ControlModifier);  // arrives at the end
  });
  EXPECT_EQ(Sounds(), (Lines{"click2"}));
}

// Ctrl+Plus, typed as Ctrl+Shift+= on a US layout, makes the font larger here
// too; it types and says nothing.
TEST_F(InputDialogKeys, TheFontKeysWorkHere) {
  world.settings.fontsize = 12;
  int size = 0;
  const Lines heard = WithText("5", 1, [&] {
    Key(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    size = edit()->font().pointSize();
  });
  EXPECT_EQ(size, 14);
  EXPECT_EQ(world.settings.fontsize, 14);
  EXPECT_EQ(heard, Lines{});
  EXPECT_EQ(Text(), "5");
}

TEST_F(InputDialogKeys, WordsAndTheWholeTextAreReadOnRequest) {
  // The word read ends at a blank, at a comma that is not a number's, at a
  // line break, or where letters follow digits.
  EXPECT_EQ(WithText("je 196,35cm3 a", 0, [&] {
              Key(Qt::Key_Right, Qt::ControlModifier);
              Key(Qt::Key_Right, Qt::ControlModifier);
              Key(Qt::Key_Right, Qt::ControlModifier);
            }),
            (Lines{"196,35", "cm3", "a"}));
  EXPECT_EQ(WithText("12, 34", 6, [&] { Key(Qt::Key_Left, Qt::ControlModifier); }), (Lines{"34"}));
  EXPECT_EQ(WithText("12, 34", 4, [&] { Key(Qt::Key_Left, Qt::ControlModifier); }),
            (Lines{"12"}));  // up to, and without, the comma
  EXPECT_EQ(WithText("5, 12, 34", 0, [&] { Key(Qt::Key_Right, Qt::ControlModifier); }),
            (Lines{"12"}));
  EXPECT_EQ(WithText("", 0, [&] { Key(Qt::Key_Up, Qt::AltModifier); }), (Lines{"prázdný řádek"}));
  EXPECT_EQ(WithText("7,5", 1, [&] { Key(Qt::Key_Up, Qt::AltModifier); }), (Lines{"7,5"}));
}

TEST_F(InputDialogKeys, UpAndDownOpenTheScreenReview) {
  WithText("", 0, [&] {
    Key(Qt::Key_Up);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up, Qt::AltModifier);  // reads the text instead
  });
  EXPECT_EQ(reviews, 2);
}

TEST_F(InputDialogKeys, AKeyTypedWhileTheLastOneIsSpokenLandsAfterIt) {
  world.engine.SetTiming(0, 2000);
  WithText("", 0, [&] {
    world.host.After(100, [&] { QTest::keyClicks(edit(), "2"); });
    QTest::keyClicks(edit(), "1");
    EXPECT_EQ(Text(), "12");
  });
}

class BrailleKeys : public InputDialogKeys {
 protected:
  BrailleKeys() { world.settings.braillekeys = true; }
};

TEST_F(BrailleKeys, ChordsArePreviewedAtEachCharacterAndInsertedAtTheFirstRelease) {
  const Lines heard = WithText("", 0, [&] {
    Press(Qt::Key_F);  // the preview: "a"
    Press(Qt::Key_D);  // the preview: "b"
    Release(Qt::Key_F);
    EXPECT_EQ(Text(), "b");
    Release(Qt::Key_D);  // the rest of the chord gives nothing
    EXPECT_EQ(Text(), "b");
  });
  EXPECT_EQ(heard, (Lines{"a", "b"}));
}

TEST_F(BrailleKeys, WholeNumbersCapitalsAndKeysThatAreNotDots) {
  const struct {
    const char* what;
    std::vector<std::string> chords;
    const char* text;
  } cases[] = {
      {"a decimal number", {"3456", "12", "2", "15"}, "2,5"},
      {"a negative number", {"36", "3456", "15"}, "-5"},
      {"the capital sign lasts one letter", {"6", "1", "1"}, "Aa"},
      {"the space chord ends the number", {"3456", "1", " ", "1"}, "1 a"},
  };
  for (const auto& c : cases) {
    std::string text;
    WithText("", 0, [&] {
      for (const std::string& chord : c.chords) {
        if (chord == " ") {
          Press(Qt::Key_Space);
          Release(Qt::Key_Space);
        } else {
          Chord(chord);
        }
      }
      text = Text();
    });
    EXPECT_EQ(text, c.text) << c.what;
  }
  // A key that is not a dot key inserts and says nothing; Backspace still works.
  std::string text;
  const Lines heard = WithText("12", 2, [&] {
    QTest::keyClicks(edit(), "9x");
    Key(Qt::Key_Backspace);
    text = Text();
  });
  EXPECT_EQ(text, "1");
  EXPECT_EQ(heard, (Lines{"dva"}));
}

// A prefix sign types nothing; its name says that it was taken.
TEST_F(BrailleKeys, ThePrefixSignsAreNamed) {
  const Lines heard = WithText("", 0, [&] {
    Chord("3456");
    Chord("1");
    Chord("6");
    Chord("1");
  });
  // Dots 3, 4 and 5 go down one by one and preview ".", "í" and "é" on the way.
  EXPECT_EQ(heard, (Lines{"tečka", "í", "é", "číslo", "jedna", "velké", "velké a"}));
}

// On the Braille display the caret's cell shows the dots held, and a prefix
// sign typed shows there until its character comes.
TEST_F(BrailleKeys, TheDisplayShowsTheHeldDotsAndAWaitingPrefixSign) {
  std::vector<std::string> shown;
  const auto cell = [&] { shown.push_back(world.braille_link.shown); };
  WithText("1", 1, [&] {
    cell();
    Press(Qt::Key_S);
    Press(Qt::Key_J);
    Press(Qt::Key_K);
    Press(Qt::Key_L);
    cell();
    Release(Qt::Key_S);
    Release(Qt::Key_J);
    Release(Qt::Key_K);
    Release(Qt::Key_L);
    cell();
    Chord("12");
    cell();
  });
  EXPECT_EQ(shown, (Lines{"1", "1\u283c", "1\u283c", "12"}));
}

TEST_F(BrailleKeys, AChordCanBeTypedIntoTheMiddleOfTheText) {
  world.braille_table.characters.push_back({"", "ch", "123456"});  // a group of two letters
  std::string text;
  int caret = 0;
  WithText("ab", 1, [&] {
    Chord("123456");
    text = Text();
    caret = edit()->cursorPosition();
  });
  EXPECT_EQ(text, "achb");
  EXPECT_EQ(caret, 3);
}

TEST_F(BrailleKeys, AutoRepeatNeverCompletesAChordEarly) {
  std::string text;
  WithText("", 0, [&] {
    Press(Qt::Key_F);
    Press(Qt::Key_D);
    for (int i = 0; i < 5; ++i) Press(Qt::Key_D, /*repeat=*/true);
    text = Text();
    Release(Qt::Key_F);
    Release(Qt::Key_D);
  });
  EXPECT_EQ(text, "");  // nothing before the first real release
}

TEST_F(BrailleKeys, KeysReleasedWhileTheApplicationHadNoFocusDoNotStayHeld) {
  std::string text;
  WithText("", 0, [&] {
    Press(Qt::Key_F);  // its release goes to another application
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    Press(Qt::Key_D);
    Release(Qt::Key_D);
    text = Text();
  });
  EXPECT_EQ(text, ",");  // dot 2 alone, not 1 and 2
}

TEST_F(BrailleKeys, WithChordCommitLastAChordIsCompletedWhenItsLastKeyComesUp) {
  world.chords.complete_at_last_release = true;
  std::string after_first, after_last;
  WithText("", 0, [&] {
    Press(Qt::Key_F);
    Press(Qt::Key_D);
    Release(Qt::Key_F);  // uneven release: D is still down
    after_first = Text();
    Press(Qt::Key_S);  // a dot added while the chord is still held
    Release(Qt::Key_D);
    Release(Qt::Key_S);
    after_last = Text();
  });
  EXPECT_EQ(after_first, "");
  EXPECT_EQ(after_last, "l");  // dots 1, 2 and 3
}

}  // namespace
