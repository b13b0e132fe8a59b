// Every message box is heard: the error boundary speaks each message as its
// box appears, sounds for attention when no voice takes it, and the real box
// is dismissed with Enter or Esc.
#include "base/qt/error_boundary.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "base/cp1250.h"

namespace {

// Records what happened, in order; restores the boundary's hooks afterwards.
class ErrorBoundaryTest : public ::testing::Test {
 protected:
  ErrorBoundaryTest() {
    previous_reporter_ = base::SetErrorReporter(
        [this](const QString& message) { events.push_back("box: " + message.toStdString()); });
  }
  ~ErrorBoundaryTest() override {
    base::SetErrorReporter(previous_reporter_);
    base::SetMessageVoice({});
  }
  void Voice(std::function<bool(const std::string&)> speak) {
    base::SetMessageVoice({std::move(speak), [this] { events.push_back("attention"); },
                           [this] { events.push_back("waited"); }});
  }

  std::vector<std::string> events;

 private:
  base::ErrorReporter previous_reporter_;
};

TEST_F(ErrorBoundaryTest, TheMessageIsSpokenAsTheBoxAppearsOrElseASoundAsksForAttention) {
  const struct {
    const char* what;
    std::function<bool(const std::string&)> speak;
    std::vector<std::string> expected;
  } cases[] = {
      {"a voice takes it",
       [this](const std::string& text) {
         events.push_back("spoken: " + text::Cp1250ToUtf8(text));
         return true;
       },
       {"spoken: Nelze nalézt soubor sounds.dat", "box: Nelze nalézt soubor sounds.dat"}},
      {"no voice takes it",
       [](const std::string&) { return false; },
       {"attention", "box: Nelze nalézt soubor sounds.dat"}},
      {"the voice fails",
       [](const std::string&) -> bool { throw std::runtime_error("gone"); },
       {"attention", "box: Nelze nalézt soubor sounds.dat"}},
  };
  for (const auto& c : cases) {
    events.clear();
    Voice(c.speak);
    base::ShowError(QString::fromUtf8("Nelze nalézt soubor sounds.dat"));
    EXPECT_EQ(events, c.expected) << c.what;
  }
}

TEST_F(ErrorBoundaryTest, AnErrorInAHandlerIsShownAndHeardAndGoesNoFurther) {
  Voice([this](const std::string& text) {
    events.push_back("spoken: " + text);
    return true;
  });
  base::Guarded([] { throw std::runtime_error("Unable to write to /x/geometrie.ini"); })();
  EXPECT_EQ(events, (std::vector<std::string>{"spoken: Unable to write to /x/geometrie.ini",
                                              "box: Unable to write to /x/geometrie.ini"}));
}

TEST_F(ErrorBoundaryTest, AMessageThatEndsTheProgramIsHeardToItsEndFirst) {
  Voice([](const std::string&) { return true; });
  EXPECT_EXIT(
      {
        base::SetMessageVoice({[](const std::string&) { return true; }, [] {},
                               [] { std::fputs("waited for the speech\n", stderr); }});
        base::ShowErrorAndEnd("Can't find the file sounds.dat", 3);
      },
      ::testing::ExitedWithCode(3), "waited for the speech");
}

// The box the user really gets: a single OK button that Enter and Esc both press.
TEST(MessageBox, EnterAndEscBothDismissIt) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    bool dismissed_by_key = false;
    QTimer::singleShot(0, [&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
          QTest::keyClick(box, key);
          dismissed_by_key = !box->isVisible();
        }
      }
    });
    // Should the key not work, the box is closed later and the check fails.
    QTimer::singleShot(2000, [] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget)) box->done(0);
      }
    });
    base::ShowError("Unable to write to /x/ram.dat");  // returns once the box is gone
    EXPECT_TRUE(dismissed_by_key) << key;
  }
}

}  // namespace
