// What a refreshable Braille display shows of the program, and what its keys
// do. The program's windows say which line they show and where the cursor is;
// a display has fewer cells than a line, so a window of the display's width
// moves along the line, following the cursor, and the display's panning keys
// move it too. Routing keys and line keys go to the window that showed the
// line. The display itself is behind BrailleLink, which never blocks.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace braille {

// A key of the display, as the program uses it.
enum class KeyKind { kRoute, kLineUp, kLineDown, kTop, kBottom, kPanLeft, kPanRight };
struct Key {
  KeyKind kind;
  int cell = 0;  // a routing key's cell, from 0
};

// The display: text out, keys in. Implementations never block the caller.
class BrailleLink {
 public:
  virtual ~BrailleLink() = default;
  // Shows text (UTF-8) with the cursor on a cell (from 0), or none (-1).
  // Unicode Braille patterns (U+2800 to U+28FF) show as their own dots.
  virtual void Write(const std::string& text, int cursor_cell) = 0;
  // The display's width in cells; 0 while no display is connected.
  virtual int Cells() const = 0;
  // Gives the display to another program (a screen reader) until taken back.
  virtual void Leave(bool left) { (void)left; }
};

// Where the window of the display's width starts on a line: moved only as
// far as needed to keep the cursor in sight (a whole window at a time).
int FollowCursor(int window_start, int cursor, int cells, int line_length);

// What a window shows: one or more rows (cp1250) and where its cursor is. The
// display reads the rows in order: panning right at the end of a row goes on
// to the next one, as screen readers pan, and panning left goes back.
struct Content {
  std::vector<std::string> rows;
  int row = 0;      // the cursor's row, where the display follows
  int cursor = -1;  // the cursor's column in that row; -1 for none
  // Dots (bit 0 is dot 1) shown in the cursor's cell instead of its
  // character: a chord held, or a prefix sign waiting for its character.
  int cursor_dots = 0;
  // Shown anew, the display starts at the first row instead of the cursor:
  // what was printed before the question is read first.
  bool from_top = false;
};

class BrailleDisplay {
 public:
  // The keys a window handles: a routing key's position in the cursor's row
  // (on the other rows routing keys do nothing), and the line keys. Without
  // a line key handler the line keys move through the rows. Unhandled kinds
  // are ignored.
  struct Handler {
    std::function<void(int position)> route;
    std::function<void(KeyKind kind)> line_key;
  };

  // Without a link (no display wanted) everything is accepted and nothing shown.
  explicit BrailleDisplay(BrailleLink* link = nullptr) : link_(link) {}
  void SetLink(BrailleLink* link) { link_ = link; }

  // A window shows its content; owner tells the windows apart, handler takes
  // the keys while it shows. The same content again writes nothing; changed
  // content moves the display to the cursor.
  void Show(const void* owner, Content content, Handler handler = {});
  // Rows without a cursor, the display at the last of them (the interface's
  // own texts: a message, a dialog's title and control, a menu item).
  void ShowRows(const void* owner, std::vector<std::string> rows);
  // One line (cp1250) with the cursor at a position in it (or -1).
  void Show(const void* owner, const std::string& line, int cursor, Handler handler = {});
  // The window no longer shows anything (closed): the one before it shows again.
  void Release(const void* owner);
  // A key came from the display (on the GUI thread).
  void KeyPressed(const Key& key);
  // The display's size changed (connected, reconnected): shown again.
  void Refresh();
  // A screen reader listens: it drives the display, and the program leaves
  // it; the program takes it back when the screen reader goes.
  void LeaveToScreenReader(bool left);

  // What the display shows now: the row of the window in front, and where
  // the display's window starts on it.
  std::string Line() const;
  int WindowStart() const { return window_start_; }

 private:
  struct Shown {
    const void* owner = nullptr;
    Content content;
    Handler handler;
  };

  // The display moved to the front window's cursor: to its row, and along
  // it from window_start only as far as the cursor needs.
  void FollowFront(int window_start);
  void Write();
  int Cells() const;
  const std::string& RowShown() const;
  // The next row with something on it, going by step (1 or -1); -1 for none.
  int RowWithText(int from, int step) const;
  void Pan(int step);
  void MoveToRow(int row, bool at_end);

  BrailleLink* link_;
  // Every window that shows something, the one in front last: when a dialog
  // or the review closes, the window behind it shows again.
  std::vector<Shown> stack_;
  int row_ = 0;  // the row of the front window the display shows
  int window_start_ = 0;
};

}  // namespace braille
