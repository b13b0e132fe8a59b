// A user who answers the input dialog from a script: each time the dialog
// comes up, the next line is typed into its edit with real key events and Enter
// is pressed (nullopt: the dialog is closed instead). When the script runs out
// the dialog is closed and the host refuses every further wait, so a run that
// wants more answers ends with an error instead of looping.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "input/ui/input_dialog.h"
#include "tests/support/fake_host.h"

namespace testing_support {

class ScriptedUser : public QObject {
 public:
  ScriptedUser(input::TForm2& dialog, FakeHost& host) : dialog_(dialog), host_(host) {
    dialog_.installEventFilter(this);
  }

  void Type(std::optional<std::string> utf8_line) { lines_.push_back(std::move(utf8_line)); }
  // An answer typed as Braille chords, such as "3456 12 2 15": the dot keys of
  // each cell go down in order and come up in order.
  void TypeChords(const std::string& cells) { lines_.push_back(kChords + cells); }
  void TypeAll(std::initializer_list<const char*> lines) {
    for (const char* line : lines) Type(line);
  }
  bool RanOut() const { return ran_out_; }
  // Done each time the dialog has come up, before the answer is typed.
  std::function<void()> before_answer;
  std::size_t Left() const { return lines_.size(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A user answers once the dialog has come up and has the keyboard.
    if (watched == &dialog_ && event->type() == QEvent::WindowActivate) {
      QTimer::singleShot(0, this, [this] { Answer(); });
    }
    return false;
  }

 private:
  void Answer() {
    if (before_answer) before_answer();
    if (lines_.empty()) {
      ran_out_ = true;
      host_.RefuseWaits();
      dialog_.reject();
      return;
    }
    const std::optional<std::string> line = lines_.front();
    lines_.pop_front();
    if (!line) {
      dialog_.reject();
      return;
    }
    if (line->rfind(kChords, 0) == 0) {
      TypeCells(line->substr(kChords.size()));
    } else {
      QTest::keyClicks(dialog_.inputedit, QString::fromStdString(*line));
    }
    QTest::keyClick(dialog_.inputedit, Qt::Key_Return);
  }

  void TypeCells(const std::string& cells) {
    static const Qt::Key kDotKeys[] = {Qt::Key_F, Qt::Key_D, Qt::Key_S,
                                       Qt::Key_J, Qt::Key_K, Qt::Key_L};
    const auto send = [&](QEvent::Type type, Qt::Key key) {
      const QString text = type == QEvent::KeyPress ? QString(QChar(key)).toLower() : QString();
      QKeyEvent event(type, key, Qt::NoModifier, text);
      QApplication::sendEvent(dialog_.inputedit, &event);
    };
    std::istringstream in(cells);
    std::string cell;
    while (in >> cell) {
      for (char dot : cell) send(QEvent::KeyPress, kDotKeys[dot - '1']);
      for (char dot : cell) send(QEvent::KeyRelease, kDotKeys[dot - '1']);
    }
  }

  static inline const std::string kChords = "\x01chords:";

  input::TForm2& dialog_;
  FakeHost& host_;
  std::deque<std::optional<std::string>> lines_;
  bool ran_out_ = false;
};

// Counts how often a window is shown.
class ShowCounter : public QObject {
 public:
  ShowCounter(int* count, QObject* parent) : QObject(parent), count_(count) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++*count_;
    return false;
  }

 private:
  int* count_;
};

}  // namespace testing_support
