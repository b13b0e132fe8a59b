// The text the user reads in the main window, the input dialog and the screen
// review: one fixed font at the user's size, keys that change that size on
// any keyboard layout, and a focus that a user with weak sight can find.
#pragma once

#include <QFont>
#include <QKeySequence>
#include <QList>

class QWidget;

namespace base {

// The desktop's fixed font at `point_size` (0, or a size out of the steps:
// the desktop's own size).
QFont ScreenFont(int point_size);
// The size `steps` steps larger (or smaller, for negative steps) than `size`.
int SteppedFontSize(int size, int steps);

// Ctrl+Plus: with or without Shift (Ctrl+Shift+= on a US layout), Ctrl+= and
// the keypad's plus. Ctrl+Minus: the main keys' and the keypad's minus.
QList<QKeySequence> LargerFontKeys();
QList<QKeySequence> SmallerFontKeys();

// A thick frame in the highlight colour round whichever edit or button of
// the window has the focus.
void ShowFocusPlainly(QWidget* window);

}  // namespace base
