/*
 * Shows one window's text on a braille link, keeping a stack of contents with one entry per owner;
 * the back entry is the one shown. Show pushes a new owner or updates an existing one, and Release
 * removes one and reshows the new front. row_ and window_start_ say which row and which cell-wide
 * slice of it are on the display. Key presses pan, route or move between rows. Write sends the
 * slice, with the cursor cell's dots, to the link.
 */
#include "braille/braille_display.h"

#include <algorithm>

#include "base/cp1250.h"

namespace braille {

// Clamps the start into the line, then, if the cursor lies outside the window, jumps to the
// cell-aligned window holding it. Example: 40 cells, start 0, cursor 85 gives 85/40*40 = 80. A
// negative cursor keeps the clamped start.
int FollowCursor(int window_start, int cursor, int cells, int line_length) {
  if (cells <= 0) return 0;
  window_start = std::clamp(window_start, 0, std::max(0, line_length - 1));
  if (cursor < 0) return window_start;
  if (cursor < window_start || cursor >= window_start + cells) return cursor / cells * cells;
  return window_start;
}

namespace {

// from_top and the handler are not compared, so an update that differs only in them counts as
// nothing new.
bool SameContent(const Content& a, const Content& b) {
  return a.rows == b.rows && a.row == b.row && a.cursor == b.cursor &&
         a.cursor_dots == b.cursor_dots;
}

}  // namespace

void BrailleDisplay::Show(const void* owner, const std::string& line, int cursor,
                          Handler handler) {
  Content content;
  content.rows = {line};
  content.cursor = cursor;
  Show(owner, std::move(content), std::move(handler));
}

void BrailleDisplay::ShowRows(const void* owner, std::vector<std::string> rows) {
  Content content;
  // The row is taken before the move, while rows still holds its size. An empty list gives -1,
  // which Show clamps to 0 after adding an empty row.
  content.row = static_cast<int>(rows.size()) - 1;
  content.rows = std::move(rows);
  Show(owner, std::move(content));
}

void BrailleDisplay::Show(const void* owner, Content content, Handler handler) {
  // Guarantees at least one row and a valid row index, so RowShown can index the front's rows.
  if (content.rows.empty()) content.rows.emplace_back();
  content.row = std::clamp(content.row, 0, static_cast<int>(content.rows.size()) - 1);
  const auto found = std::find_if(stack_.begin(), stack_.end(),
                                  [owner](const Shown& shown) { return shown.owner == owner; });
  if (found == stack_.end()) {
    // from_top is read before the content is moved into the stack.
    const bool from_top = content.from_top;
    stack_.push_back({owner, std::move(content), std::move(handler)});
    if (from_top) {
      const int first = RowWithText(0, 1);
      // Starts at the first row with non-blank text, or at the content's own row if every row is
      // blank.
      MoveToRow(first < 0 ? stack_.back().content.row : first, false);
      Write();
    } else {
      row_ = stack_.back().content.row;
      FollowFront(0);
    }
    return;
  }
  // A handler with neither callback leaves the earlier handlers in place.
  if (handler.route || handler.line_key) found->handler = std::move(handler);
  if (SameContent(found->content, content)) return;  // nothing new to show
  const bool same_row = found->content.row == content.row;
  found->content = std::move(content);
  if (&*found != &stack_.back()) return;  // behind another window: shown when that closes
  // The pan position survives only when the same row stays shown; otherwise following restarts
  // from cell 0.
  const int start = same_row && row_ == found->content.row ? window_start_ : 0;
  row_ = found->content.row;
  FollowFront(start);
}

void BrailleDisplay::Release(const void* owner) {
  // Must be computed before the erase removes the owner.
  const bool was_front = !stack_.empty() && stack_.back().owner == owner;
  stack_.erase(std::remove_if(stack_.begin(), stack_.end(),
                              [owner](const Shown& shown) { return shown.owner == owner; }),
               stack_.end());
  if (!was_front) return;
  row_ = stack_.empty() ? 0 : stack_.back().content.row;
  FollowFront(0);
}

void BrailleDisplay::KeyPressed(const Key& key) {
  if (stack_.empty()) return;
  const Shown& front = stack_.back();
  const int length = static_cast<int>(RowShown().size());
  switch (key.kind) {
    case KeyKind::kPanLeft:
      Pan(-1);
      return;
    case KeyKind::kPanRight:
      Pan(1);
      return;
    case KeyKind::kRoute:
      // Routing works only on the cursor row, and the cell must fall within the row's text. An
      // empty row still accepts cell 0. The position passed is absolute: window start 40 plus cell
      // 3 gives 43.
      if (front.handler.route && row_ == front.content.row &&
          window_start_ + key.cell < std::max(length, 1)) {
        front.handler.route(window_start_ + key.cell);
      }
      return;
    default:
      break;
  }
  // A line_key handler takes every remaining key, so row movement below applies only to windows
  // without one.
  if (front.handler.line_key) {
    front.handler.line_key(key.kind);
    return;
  }
  // A window of several rows: the line keys go through them.
  int row = -1;
  if (key.kind == KeyKind::kLineUp) row = RowWithText(row_ - 1, -1);
  if (key.kind == KeyKind::kLineDown) row = RowWithText(row_ + 1, 1);
  if (key.kind == KeyKind::kTop) row = RowWithText(0, 1);
  if (key.kind == KeyKind::kBottom) {
    row = RowWithText(static_cast<int>(front.content.rows.size()) - 1, -1);
  }
  // Nothing happens when there is no row with text, or when the display already sits at the start
  // of the target row.
  if (row < 0 || (row == row_ && window_start_ == 0)) return;
  MoveToRow(row, false);
  Write();
}

void BrailleDisplay::Pan(int step) {
  const int cells = Cells();
  if (cells <= 0) return;
  const int length = static_cast<int>(RowShown().size());
  // Example with 100 characters and 40 cells: panning right goes 0, 40, 80, then on to the next
  // row with text; panning left clamps at 0.
  if (step < 0 && window_start_ > 0) {
    window_start_ = std::max(0, window_start_ - cells);
  } else if (step > 0 && window_start_ + cells < length) {
    window_start_ += cells;
  } else {
    // Past the row's edge: on to the next row with text, or back to the end
    // of the one before.
    const int row = RowWithText(row_ + step, step);
    if (row < 0) return;
    // Going back lands on the last window of the earlier row.
    MoveToRow(row, step < 0);
  }
  Write();
}

void BrailleDisplay::MoveToRow(int row, bool at_end) {
  row_ = row;
  const int cells = Cells();
  const int length = static_cast<int>(RowShown().size());
  // Example: a length of 100 with 40 cells gives 99/40*40 = 80, the window holding the last
  // character.
  window_start_ = at_end && cells > 0 && length > 0 ? (length - 1) / cells * cells : 0;
}

int BrailleDisplay::RowWithText(int from, int step) const {
  if (stack_.empty()) return -1;
  const std::vector<std::string>& rows = stack_.back().content.rows;
  // Steps from `from` in the direction of step and returns -1 when `from` starts out of range or
  // every row passed is blank.
  for (int row = from; row >= 0 && row < static_cast<int>(rows.size()); row += step) {
    if (rows[row].find_first_not_of(' ') != std::string::npos) return row;
  }
  return -1;
}

void BrailleDisplay::LeaveToScreenReader(bool left) {
  if (link_ != nullptr) link_->Leave(left);
}

void BrailleDisplay::Refresh() {
  // On the cursor row the window re-follows the cursor from its current start; elsewhere the same
  // slice is only rewritten.
  if (!stack_.empty() && row_ == stack_.back().content.row) {
    FollowFront(window_start_);
  } else {
    Write();
  }
}

std::string BrailleDisplay::Line() const { return RowShown(); }

const std::string& BrailleDisplay::RowShown() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNothing;
  if (stack_.empty()) return kNothing;
  const std::vector<std::string>& rows = stack_.back().content.rows;
  return row_ >= 0 && row_ < static_cast<int>(rows.size()) ? rows[row_] : kNothing;
}

void BrailleDisplay::FollowFront(int window_start) {
  window_start_ =
      stack_.empty() ? 0
                     : FollowCursor(window_start, stack_.back().content.cursor, Cells(),
                                    static_cast<int>(RowShown().size()));
  Write();
}

// No link means 0 cells, which turns panning off and makes Write send whole rows.
int BrailleDisplay::Cells() const { return link_ == nullptr ? 0 : link_->Cells(); }

void BrailleDisplay::Write() {
  if (link_ == nullptr) return;
  const int cells = link_->Cells();
  if (stack_.empty()) {
    link_->Write("", -1);
    return;
  }
  const Content& front = stack_.back().content;
  const std::string& row = RowShown();
  // The window's part of the row (cp1250: one byte, one character).
  std::string part = cells > 0 ? row.substr(std::min<std::size_t>(window_start_, row.size()), cells)
                               : row;
  int cursor_cell = -1;
  const bool cursor_row = row_ == front.row;
  // The cursor is marked only on the cursor row and inside the window; otherwise the cell is -1.
  if (cursor_row && front.cursor >= window_start_ &&
      (cells <= 0 || front.cursor < window_start_ + cells)) {
    cursor_cell = front.cursor - window_start_;
  }
  if (cursor_cell < 0 || front.cursor_dots == 0) {
    link_->Write(text::Cp1250ToUtf8(part), cursor_cell);
    return;
  }
  // The cursor's cell shows the dots alone, as the Unicode Braille pattern
  // of those dots; its character, if any, gives way.
  if (cursor_cell >= static_cast<int>(part.size())) part.resize(cursor_cell + 1, ' ');
  // The dots byte is added to U+2800 and encoded as three UTF-8 bytes: dots 0x01 give U+2801,
  // which is E2 A0 81.
  const char32_t pattern = 0x2800 + (front.cursor_dots & 0xff);
  const std::string cell = {static_cast<char>(0xe0 | (pattern >> 12)),
                            static_cast<char>(0x80 | ((pattern >> 6) & 0x3f)),
                            static_cast<char>(0x80 | (pattern & 0x3f))};
  // The parts on each side of the cursor are converted separately and the cursor's byte is
  // replaced, so cursor_cell still counts cells rather than bytes.
  link_->Write(text::Cp1250ToUtf8(part.substr(0, cursor_cell)) + cell +
                   text::Cp1250ToUtf8(part.substr(cursor_cell + 1)),
               cursor_cell);
}

}  // namespace braille
