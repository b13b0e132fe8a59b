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
  virtual void Write(const std::string& text, int cursor_cell) = 0;
  // The display's width in cells; 0 while no display is connected.
  virtual int Cells() const = 0;
  // Gives the display to another program (a screen reader) until taken back.
  virtual void Leave(bool left) { (void)left; }
};

// Where the window of the display's width starts on a line: moved only as
// far as needed to keep the cursor in sight (a whole window at a time).
int FollowCursor(int window_start, int cursor, int cells, int line_length);

class BrailleDisplay {
 public:
  // The keys a window handles: a routing key's position in its line, and the
  // line keys. Unhandled kinds are ignored.
  struct Handler {
    std::function<void(int position)> route;
    std::function<void(KeyKind kind)> line_key;
  };

  // Without a link (no display wanted) everything is accepted and nothing shown.
  explicit BrailleDisplay(BrailleLink* link = nullptr) : link_(link) {}
  void SetLink(BrailleLink* link) { link_ = link; }

  // A window shows its line (cp1250) with the cursor at a position in it (or
  // -1); owner tells the windows apart, handler takes the keys while it shows.
  // The same line and cursor again write nothing.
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

  // What the display shows now: the line of the window in front, and where
  // the display's window starts on it.
  std::string Line() const { return stack_.empty() ? std::string() : stack_.back().line; }
  int WindowStart() const { return window_start_; }

 private:
  // The window in front, its display window moved from window_start only as
  // far as its cursor needs.
  void ShowFront(int window_start);
  void Write();
  int Cells() const;

  struct Shown {
    const void* owner = nullptr;
    std::string line;
    int cursor = -1;
    Handler handler;
  };

  BrailleLink* link_;
  // Every window that shows something, the one in front last: when a dialog
  // or the review closes, the window behind it shows again.
  std::vector<Shown> stack_;
  int window_start_ = 0;
};

}  // namespace braille
