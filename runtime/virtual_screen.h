// The virtual screen: 24 rows of text that output is written into, 80 columns
// wide, and the cursor that says where the next output goes. The core owns the
// rows; a window mirrors them through the observer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class tscrcursor {
 public:
  void SetColumn(std::uint8_t column) { column_ = column; }
  void SetRow(std::uint8_t row) { row_ = row; }
  std::uint8_t GetColumn() const { return column_; }
  std::uint8_t GetRow() const { return row_; }

 private:
  std::uint8_t column_ = 0;  // 0 to 80; 80 is just past the right edge
  std::uint8_t row_ = 0;     // 0 to 23
};

class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  virtual void ScreenPrepared() = 0;         // all rows are now empty
  virtual void RowChanged(int row) = 0;      // one row's text changed
  virtual void ScrolledUp() = 0;             // row 0 left, an empty row 23 came
};

class VirtualScreen {
 public:
  static constexpr int kRows = 24;
  static constexpr int kColumns = 80;

  VirtualScreen();

  void SetObserver(ScreenObserver* observer) { observer_ = observer; }

  // Empties the screen to 24 empty rows.
  void PrepareScreen();

  const std::vector<std::string>& Rows() const { return rows_; }
  const std::string& Row(int row) const { return rows_.at(row); }

  // Pads the row with blanks to 80 characters, then overwrites it from column on.
  void WriteAt(int row, int column, std::string_view text);

  // Moves a working cursor to column 0 of the next row, scrolling at the bottom.
  void NewLine(std::uint8_t& column, std::uint8_t& row);

  // How many times the screen has scrolled up since it was made.
  std::uint64_t Scrolls() const { return scrolls_; }

 private:
  std::vector<std::string> rows_;
  std::uint64_t scrolls_ = 0;
  ScreenObserver* observer_ = nullptr;
};

}  // namespace runtime
