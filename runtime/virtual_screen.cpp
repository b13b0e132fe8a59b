/*
 * Keeps the 24 text rows and tells the observer after each change. PrepareScreen blanks all rows,
 * WriteAt pads and then overwrites part of one row, and NewLine moves a caller's cursor and
 * scrolls.
 */
#include "runtime/virtual_screen.h"

namespace runtime {

VirtualScreen::VirtualScreen() : rows_(kRows) {}

void VirtualScreen::PrepareScreen() {
  rows_.assign(kRows, std::string());
  if (observer_ != nullptr) observer_->ScreenPrepared();
}

void VirtualScreen::WriteAt(int row, int column, std::string_view text) {
  std::string& line = rows_.at(row);
  if (line.size() < static_cast<std::size_t>(kColumns)) line.resize(kColumns, ' ');
  const std::size_t end = static_cast<std::size_t>(column) + text.size();
  if (line.size() < end) line.resize(end, ' ');  // never happens for wrapped parts
  line.replace(column, text.size(), text);
  if (observer_ != nullptr) observer_->RowChanged(row);
}

void VirtualScreen::NewLine(std::uint8_t& column, std::uint8_t& row) {
  column = 0;
  ++row;
  // At the bottom the row stays 23, row 0 is dropped and a blank row is appended. The growing
  // scroll count lets a saved count tell how far rows have moved up.
  if (row > kRows - 1) {
    row = kRows - 1;
    rows_.erase(rows_.begin());
    rows_.emplace_back();
    ++scrolls_;
    if (observer_ != nullptr) observer_->ScrolledUp();
  }
}

}  // namespace runtime
