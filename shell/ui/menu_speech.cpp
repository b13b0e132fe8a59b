#include "shell/ui/menu_speech.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>

#include "base/interface_braille.h"
#include "base/qt/error_boundary.h"
#include "base/qt/qt_text.h"
#include "settings/string_table.h"
#include "speech/engine_text.h"

namespace shell {
namespace {

// The keys move to disabled items and titles too, as on the desktop the
// program comes from: a user who cannot see them greyed out hears that they
// cannot be chosen.
class DisabledItemsReachable : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

MenuSpeech::MenuSpeech(QMenuBar& bar, speech::SpeechDispatcher& speech, const int& language_base)
    : QObject(&bar),
      bar_(bar),
      speech_(speech),
      language_base_(language_base),
      style_(new DisabledItemsReachable()) {
  style_->setParent(this);
  bar_.setStyle(style_);
  connect(&bar_, &QMenuBar::hovered, this,
          [this](QAction* title) { base::Guarded([this, title] { TitleHovered(title); })(); });
  for (QAction* title : bar_.actions()) {
    if (title->menu() != nullptr) Watch(title->menu());
  }
  bar_.installEventFilter(this);
}

bool MenuSpeech::eventFilter(QObject* watched, QEvent* event) {
  // The menu bar left with its menus closed: the Braille display shows the
  // window again.
  if (watched == &bar_ && event->type() == QEvent::FocusOut && open_menus_ == 0) {
    base::ReleaseBraille(this);
  }
  return QObject::eventFilter(watched, event);
}

void MenuSpeech::Watch(QMenu* menu) {
  menu->setStyle(style_);
  connect(menu, &QMenu::aboutToShow, this, base::Guarded([this, menu] { MenuOpened(menu); }));
  connect(menu, &QMenu::aboutToHide, this, base::Guarded([this] { MenuClosed(); }));
  connect(menu, &QMenu::hovered, this,
          [this](QAction* item) { base::Guarded([this, item] { ItemHovered(item); })(); });
}

std::string MenuSpeech::String(int number) const {
  return settings::TResourceLocalizer::GetString(language_base_, number);
}

void MenuSpeech::MenuOpened(QMenu* menu) {
  if (open_menus_++ == 0) speech_.HoldSpeakAndWait(true);
  const std::string title = speech::WithoutAccessKeyMarks(base::FromQString(menu->title()));
  // Moved to along the menu bar just now: the title has been said.
  if (title == last_title_) {
    title_just_said_ = true;
    return;
  }
  Say(title, false);
  last_title_ = title;
  title_just_said_ = true;
}

void MenuSpeech::MenuClosed() {
  if (open_menus_ > 0 && --open_menus_ == 0) {
    speech_.HoldSpeakAndWait(false);
    base::ReleaseBraille(this);
  }
  last_title_.clear();
  title_just_said_ = false;
}

void MenuSpeech::TitleHovered(QAction* title) {
  // The bar passes on its menus' items too; those are said as items.
  if (title == nullptr || !bar_.actions().contains(title)) return;
  const std::string text = speech::WithoutAccessKeyMarks(base::FromQString(title->text()));
  std::string said = text;
  if (!title->isEnabled()) said += ", " + String(settings::kUnavailable);
  Say(said, false);
  last_title_ = text;
  title_just_said_ = false;
}

void MenuSpeech::ItemHovered(QAction* item) {
  if (item == nullptr || item->isSeparator()) return;
  Say(ItemText(*item), title_just_said_);
  last_title_.clear();
  title_just_said_ = false;
}

std::string MenuSpeech::ItemText(const QAction& item) const {
  std::string text = speech::WithoutAccessKeyMarks(base::FromQString(item.text()));
  if (!item.shortcut().isEmpty()) {
    QString shortcut = item.shortcut().toString(QKeySequence::PortableText);
    shortcut.replace("Ctrl", base::ToQString(String(settings::kControlKey)));
    text += ", " + base::FromQString(shortcut);
  }
  if (item.isCheckable()) {
    text += ", " + String(item.isChecked() ? settings::kChecked : settings::kNotChecked);
  }
  if (!item.isEnabled()) text += ", " + String(settings::kUnavailable);
  return text;
}

void MenuSpeech::Say(const std::string& text, bool after_title) {
  // An item right after the menu's title is said after it; any other move
  // cuts off what was being said.
  if (!after_title) speech_.StopSpeech();
  speech_.SpeakAsync(text, speech::Role::kEcho);
  base::ShowOnBraille(this, {text});
}

}  // namespace shell
