// The menus speak for themselves: opening a menu says its title; moving to an
// item says its caption, its shortcut, whether it is checked, and that it
// cannot be chosen now. Closing a menu says nothing more. While a menu is
// open, the running program's speech waits, so that it does not cut the
// menu's short.
#pragma once

#include <QObject>
#include <string>

#include "speech/speech_dispatcher.h"

class QAction;
class QMenu;
class QMenuBar;
class QStyle;

namespace shell {

class MenuSpeech : public QObject {
 public:
  MenuSpeech(QMenuBar& bar, speech::SpeechDispatcher& speech, const int& language_base);

  // What is said for an item (cp1250): "Spustit, Ctrl+S", "Braillská
  // klávesnice, Ctrl+B, zaškrtnuto", "O programu, nedostupné".
  std::string ItemText(const QAction& item) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QMenu* menu);
  void MenuOpened(QMenu* menu);
  void MenuClosed();
  void TitleHovered(QAction* title);
  void ItemHovered(QAction* item);
  void Say(const std::string& text, bool after_title);
  std::string String(int number) const;

  QMenuBar& bar_;
  speech::SpeechDispatcher& speech_;
  const int& language_base_;
  QStyle* style_;  // lets the keys reach disabled items, to say so
  int open_menus_ = 0;
  std::string last_title_;        // the title said last, if nothing was said since
  bool title_just_said_ = false;  // the next item is said after it, not over it
};

}  // namespace shell
