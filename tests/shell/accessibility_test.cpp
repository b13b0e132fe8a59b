// What a screen reader learns from the windows, caught through Qt's
// accessibility update handler and read through Qt's accessibility interfaces:
// the question in the input dialog, focus news before our own speech, the
// screen area's caret, and the check items.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "tests/shell/window_world.h"
#include "tests/support/fake_tone_timer.h"
#include "tests/support/scripted_user.h"

namespace {

using Lines = std::vector<std::string>;

// Everything the screen reader is told and everything our voice says, in order.
Lines* journal = nullptr;
std::vector<QAccessible::Event>* event_types = nullptr;

std::string NameOf(QAccessibleInterface* iface) {
  return iface != nullptr ? iface->text(QAccessible::Name).toStdString() : "?";
}

void Record(QAccessibleEvent* event) {
  if (journal == nullptr) return;
  event_types->push_back(event->type());
  auto* widget = qobject_cast<QWidget*>(event->object());
  if (event->type() == QAccessible::Focus) {
    std::string entry = "focus " + NameOf(event->accessibleInterface());
    if (widget != nullptr && !widget->window()->isVisible()) entry += " (hidden window)";
    journal->push_back(entry);
  }
  if (event->type() == QAccessible::StateChanged) {
    auto* change = static_cast<QAccessibleStateChangeEvent*>(event);
    if (change->changedStates().checked) {
      journal->push_back("checked changed " + NameOf(event->accessibleInterface()));
    }
  }
  // The screen area's text changes, as a screen reader hears of them.
  if (qobject_cast<QPlainTextEdit*>(event->object()) != nullptr) {
    if (event->type() == QAccessible::TextInserted) {
      auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
      journal->push_back("text inserted '" + insert->textInserted().toStdString() + "'");
    }
    if (event->type() == QAccessible::TextRemoved) {
      auto* remove = static_cast<QAccessibleTextRemoveEvent*>(event);
      journal->push_back("text removed '" + remove->textRemoved().toStdString() + "'");
    }
    if (event->type() == QAccessible::TextUpdated) {
      auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
      journal->push_back("text updated '" + update->textRemoved().toStdString() + "' -> '" +
                         update->textInserted().toStdString() + "'");
    }
  }
}

class AccessibilityTest : public ::testing::Test {
 protected:
  AccessibilityTest() {
    journal = &heard;
    event_types = &types;
    QAccessible::installUpdateHandler(Record);
    // Qt's accessibility comes on once it has found the accessibility bus.
    // The bus may take long to start the first time on a loaded machine.
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 60000)) {
      ADD_FAILURE() << "Qt's accessibility never came on";
    }
    testing_support::WriteFile(world.IniPath(), "[voice]\nvoiceallowed=1\n");
  }
  ~AccessibilityTest() override {
    QAccessible::installUpdateHandler(nullptr);
    journal = nullptr;
    event_types = nullptr;
  }

  // Our own voice goes into the journal too.
  void ListenTo(testing_support::FakeVoiceEngine& engine) {
    engine.OnSpeak([this](const std::string& text) {
      heard.push_back("speak " + text::Cp1250ToUtf8(text));
    });
  }
  Lines Entries(const std::string& prefix) const {
    Lines found;
    for (const std::string& entry : heard) {
      if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
    }
    return found;
  }

  testing_support::WindowWorld world;
  Lines heard;
  std::vector<QAccessible::Event> types;
};

TEST_F(AccessibilityTest, EachFocusMoveIsToldBeforeItIsSpokenAndHiddenWindowsTellNothing) {
  world.program = [](runtime::TalvorCommands& c) { c.PrintText("ahoj", runtime::kNewLine); };
  world.CreateVoiceDialog();
  world.form->show();
  world.form->Startsubmenu->trigger();  // the voice engine is chosen; the dialog stays hidden
  EXPECT_EQ(Entries("focus"), Lines{}) << "a hidden window told of a focus";
  ListenTo(*world.voice_engine);
  heard.clear();

  speech::TForm4& dialog = *world.voice_dialog;
  QTimer::singleShot(0, &dialog, [&] {
    if (!QTest::qWaitForWindowActive(&dialog)) ADD_FAILURE() << "not shown";
    QCoreApplication::processEvents();  // the dialog says what it is
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}) {
      QTest::keyClick(dialog.focusWidget(), key);
      QCoreApplication::processEvents();
    }
    dialog.reject();
  });
  dialog.voicelist->setFocus();
  dialog.exec();

  // After the opening, each control's focus news comes first, then its speech.
  Lines moves;
  for (const std::string& entry : heard) {
    if (entry.rfind("focus", 0) == 0 || entry.rfind("speak", 0) == 0) moves.push_back(entry);
  }
  const auto first_move = std::find(moves.begin(), moves.end(), "focus Výška");
  ASSERT_NE(first_move, moves.end()) << testing::PrintToString(moves);
  EXPECT_EQ(Lines(first_move, moves.end()),
            (Lines{"focus Výška", "speak Výška 50", "focus Rychlost", "speak Rychlost 175",
                   "focus Výška", "speak Výška 50"}));
}

TEST_F(AccessibilityTest, TheInputDialogCarriesTheQuestionAndTheCaretFollowsTheOutput) {
  input::TForm2& dialog = world.CreateInputDialog();
  testing_support::ScriptedUser user(dialog, world.host);
  world.form->show();
  std::string dialog_description, edit_description;
  int caret_row = -1;
  std::string caret_line = "?";
  // Read as the dialog comes up for the first INPUT, before the user answers.
  class Reader : public QObject {
   public:
    explicit Reader(std::function<void()> read) : read_(std::move(read)) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::WindowActivate && read_) std::exchange(read_, nullptr)();
      return false;
    }
    std::function<void()> read_;
  } reader([&] {
    dialog_description = QAccessible::queryAccessibleInterface(&dialog)
                             ->text(QAccessible::Description).toStdString();
    edit_description = QAccessible::queryAccessibleInterface(dialog.inputedit)
                           ->text(QAccessible::Description).toStdString();
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(world.form->printmemo);
    const int caret = area->textInterface()->cursorPosition();
    caret_row = world.form->printmemo->document()->findBlock(caret).blockNumber();
    int start = 0, end = 0;
    caret_line = area->textInterface()
                     ->textAtOffset(caret, QAccessible::LineBoundary, &start, &end)
                     .trimmed().toStdString();
  });
  dialog.installEventFilter(&reader);
  user.Type("0");  // a wrong choice; then the script runs out and the run ends
  world.form->Startsubmenu->trigger();

  const std::string question = "1 =obrazec, 2 =těleso";
  EXPECT_NE(edit_description.find(question), std::string::npos) << edit_description;
  // On the edit only: a screen reader would read the dialog's too.
  EXPECT_EQ(dialog_description, "");
  // A line longer than a row is one line in the description.
  EXPECT_NE(edit_description.find("objemu a povrchu těles."), std::string::npos);
  // Rows 0 to 3 hold the text, row 4 the blank line the program prints before
  // it asks: the caret waits on the row after it, where the next output goes.
  EXPECT_EQ(caret_row, 5);
  EXPECT_EQ(caret_line, "");
  // Each row is reported as its text: the row's padding is no news.
  const Lines changes = Entries("text");
  EXPECT_NE(std::find(changes.begin(), changes.end(), "text inserted '1 =obrazec, 2 =těleso'"),
            changes.end())
      << testing::PrintToString(changes);
  for (const std::string& change : changes) {
    EXPECT_EQ(change.find("   "), std::string::npos) << change;  // no row's padding
  }
}

TEST_F(AccessibilityTest, TheCheckItemsAreCheckBoxesThatReportTheirChanges) {
  shell::TForm1& form = world.CreateForm();
  testing_support::FakeToneTimer timer(world.host, [&] { world.commands.TimerTimer(); });
  world.commands.SetToneTimer(&timer);  // the item's command plays its signal
  form.show();
  for (QAction* item : {form.braillekeyboarditem, form.usesapi5submenu}) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::CheckBox);
    EXPECT_TRUE(iface->state().checkable);
    EXPECT_FALSE(iface->state().checked);
    EXPECT_EQ(iface->parent()->object(), form.settingsmenu);
  }
  // The menu hands out the same item.
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(form.settingsmenu);
  EXPECT_EQ(NameOf(menu->child(0)), "Braillská klávesnice");
  EXPECT_EQ(menu->child(0)->role(), QAccessible::CheckBox);

  heard.clear();
  form.braillekeyboarditem->trigger();  // sets the mark back and forth: one change
  QCoreApplication::processEvents();
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(form.braillekeyboarditem)->state().checked);
  EXPECT_EQ(Entries("checked"), Lines{"checked changed Braillská klávesnice"});
  // Its toggle action works as the menu command does.
  QAccessibleInterface* item = QAccessible::queryAccessibleInterface(form.braillekeyboarditem);
  item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QCoreApplication::processEvents();
  EXPECT_FALSE(form.braillekeyboarditem->isChecked());
  EXPECT_EQ(Entries("checked").size(), 2u);
}

}  // namespace
