// An input dialog that answers from a script: each showing takes the next
// answer (a typed line, or nullopt for a dialog closed without confirming).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/input_dialog.h"
#include "tests/support/fake_host.h"

namespace testing_support {

class FakeInputDialog : public runtime::InputDialog {
 public:
  void Answer(std::optional<std::string> line) { answers_.push_back(std::move(line)); }
  int Showings() const { return showings_; }
  // Called each time the dialog is shown, before it answers.
  void OnShow(std::function<void()> observer) { on_show_ = std::move(observer); }

  // The question of each showing, in order, and what had been typed ahead.
  const std::vector<std::string>& Questions() const { return questions_; }
  const std::vector<std::string>& TypedAhead() const { return typed_ahead_; }

  int ShowForInput(const std::string& question, const std::string& typed_ahead) override {
    ++showings_;
    questions_.push_back(question);
    typed_ahead_.push_back(typed_ahead);
    if (on_show_) on_show_();
    if (answers_.empty()) throw UnsatisfiableWait();  // the script has no more answers
    const std::optional<std::string> answer = answers_.front();
    answers_.pop_front();
    text_ = answer.value_or("");
    return answer ? kConfirmed : 2;
  }
  std::string Text() const override { return text_; }

 private:
  std::deque<std::optional<std::string>> answers_;
  std::string text_;
  int showings_ = 0;
  std::vector<std::string> questions_;
  std::vector<std::string> typed_ahead_;
  std::function<void()> on_show_;
};

}  // namespace testing_support
