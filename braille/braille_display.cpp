#include "braille/braille_display.h"

#include <algorithm>

#include "base/cp1250.h"

namespace braille {

int FollowCursor(int window_start, int cursor, int cells, int line_length) {
  if (cells <= 0) return 0;
  window_start = std::clamp(window_start, 0, std::max(0, line_length - 1));
  if (cursor < 0) return window_start;
  if (cursor < window_start || cursor >= window_start + cells) return cursor / cells * cells;
  return window_start;
}

void BrailleDisplay::Show(const void* owner, const std::string& line, int cursor,
                          Handler handler) {
  const auto found = std::find_if(stack_.begin(), stack_.end(),
                                  [owner](const Shown& shown) { return shown.owner == owner; });
  if (found == stack_.end()) {
    stack_.push_back({owner, line, cursor, std::move(handler)});
    window_start_ = 0;
  } else {
    if (handler.route || handler.line_key) found->handler = std::move(handler);
    if (found->line == line && found->cursor == cursor) return;  // nothing new to show
    found->line = line;
    found->cursor = cursor;
    if (&*found != &stack_.back()) return;  // behind another window: shown when that closes
  }
  ShowFront(window_start_);
}

void BrailleDisplay::Release(const void* owner) {
  const bool was_front = !stack_.empty() && stack_.back().owner == owner;
  stack_.erase(std::remove_if(stack_.begin(), stack_.end(),
                              [owner](const Shown& shown) { return shown.owner == owner; }),
               stack_.end());
  if (was_front) ShowFront(0);
}

void BrailleDisplay::KeyPressed(const Key& key) {
  if (stack_.empty()) return;
  const Shown& front = stack_.back();
  const int cells = Cells();
  const int length = static_cast<int>(front.line.size());
  switch (key.kind) {
    case KeyKind::kPanLeft:
      if (cells > 0 && window_start_ > 0) {
        window_start_ = std::max(0, window_start_ - cells);
        Write();
      }
      return;
    case KeyKind::kPanRight:
      if (cells > 0 && window_start_ + cells < length) {
        window_start_ += cells;
        Write();
      }
      return;
    case KeyKind::kRoute:
      if (front.handler.route && window_start_ + key.cell < std::max(length, 1)) {
        front.handler.route(window_start_ + key.cell);
      }
      return;
    default:
      if (front.handler.line_key) front.handler.line_key(key.kind);
      return;
  }
}

void BrailleDisplay::LeaveToScreenReader(bool left) {
  if (link_ != nullptr) link_->Leave(left);
}

void BrailleDisplay::Refresh() { ShowFront(window_start_); }

void BrailleDisplay::ShowFront(int window_start) {
  window_start_ = stack_.empty() ? 0
                                 : FollowCursor(window_start, stack_.back().cursor, Cells(),
                                                static_cast<int>(stack_.back().line.size()));
  Write();
}

int BrailleDisplay::Cells() const { return link_ == nullptr ? 0 : link_->Cells(); }

void BrailleDisplay::Write() {
  if (link_ == nullptr) return;
  const int cells = link_->Cells();
  if (stack_.empty()) {
    link_->Write("", -1);
    return;
  }
  const Shown& front = stack_.back();
  // The window's part of the line (cp1250: one byte, one character).
  const std::string part =
      cells > 0 ? front.line.substr(std::min<std::size_t>(window_start_, front.line.size()), cells)
                : front.line;
  int cursor_cell = -1;
  if (front.cursor >= window_start_ && (cells <= 0 || front.cursor < window_start_ + cells)) {
    cursor_cell = front.cursor - window_start_;
  }
  link_->Write(text::Cp1250ToUtf8(part), cursor_cell);
}

}  // namespace braille
