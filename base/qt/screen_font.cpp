/*
 * Supplies the screen font and the sizes it steps through. ScreenFont applies a size only when it
 * lies within the step table. SteppedFontSize moves along that table, so a size outside it snaps
 * onto it at the first step. The key lists cover the variants of plus and minus on different
 * layouts, and a style sheet frames the focused control.
 */
#include "base/qt/screen_font.h"

#include <QFontDatabase>
#include <QWidget>
#include <algorithm>
#include <iterator>

namespace base {
namespace {

// The sizes Ctrl+Plus and Ctrl+Minus step through, in points.
constexpr int kFontSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32, 36, 42, 48, 56, 64, 72};

}  // namespace

QFont ScreenFont(int point_size) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // A size of 0, or any size outside 6 to 72, keeps the system font's own size.
  if (point_size >= kFontSizes[0] && point_size <= std::end(kFontSizes)[-1]) {
    font.setPointSize(point_size);
  }
  return font;
}

int SteppedFontSize(int size, int steps) {
  for (; steps > 0; --steps) {
    // upper_bound finds the first step above size: 13 goes to 14 and 0 to 6, while 72 stays 72.
    const int* next = std::upper_bound(std::begin(kFontSizes), std::end(kFontSizes), size);
    if (next != std::end(kFontSizes)) size = *next;
  }
  for (; steps < 0; ++steps) {
    // lower_bound finds the first step not below size, and the one before it is strictly smaller:
    // 13 goes to 12, while 6 stays 6.
    const int* below = std::lower_bound(std::begin(kFontSizes), std::end(kFontSizes), size);
    if (below != std::begin(kFontSizes)) size = below[-1];
  }
  return size;
}

QList<QKeySequence> LargerFontKeys() {
  // The keypad's plus carries KeypadModifier, so it needs a sequence of its own.
  return {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus),
          QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal),
          QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus))};
}

QList<QKeySequence> SmallerFontKeys() {
  return {QKeySequence(Qt::CTRL | Qt::Key_Minus),
          QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus))};
}

void ShowFocusPlainly(QWidget* window) {
  window->setStyleSheet(
      "QLineEdit:focus, QPlainTextEdit:focus { border: 3px solid palette(highlight); }"
      "QPushButton:focus { border: 3px solid palette(highlight); padding: 3px 12px; }");
}

}  // namespace base
