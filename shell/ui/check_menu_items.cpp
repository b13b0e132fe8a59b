/*
 * Lets screen readers see a checkable menu item as a check box with its checked state.
 * ExposeCheckMenuItems installs a factory that gives each checkable QAction in a menu a
 * CheckMenuItem. CheckMenuItem reads the name, shortcut, state and position from the action and
 * its menu on each query. ReportCheckedChanges sends an accessibility state-change event once an
 * action's checked state has settled.
 */
#include "shell/ui/check_menu_items.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <utility>

namespace shell {
namespace {

QMenu* MenuOf(const QAction* item) {
  // The first menu among the action's associated objects stands for it; an action in no menu has
  // none.
  for (QObject* owner : item->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(owner)) return menu;
  }
  return nullptr;
}

class CheckMenuItem : public QAccessibleObject, public QAccessibleActionInterface {
 public:
  explicit CheckMenuItem(QAction* item) : QAccessibleObject(item), item_(item) {}

  // item_ is a QPointer and becomes null when the action is deleted, which makes the interface
  // invalid.
  bool isValid() const override { return item_ && MenuOf(item_) != nullptr; }
  QWindow* window() const override {
    QMenu* menu = MenuOf(item_);
    return menu != nullptr ? menu->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(MenuOf(item_));
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QString(item_->text()).remove('&');
    if (t == QAccessible::Accelerator) return item_->shortcut().toString(QKeySequence::NativeText);
    return QString();
  }
  QAccessible::Role role() const override { return QAccessible::CheckBox; }
  QAccessible::State state() const override {
    QAccessible::State state;
    QMenu* menu = MenuOf(item_);
    state.checkable = true;
    state.checked = item_->isChecked();
    state.disabled = !item_->isEnabled();
    state.invisible = menu == nullptr || !menu->isVisible() || !item_->isVisible();
    state.focusable = true;
    // Focused means the menu's highlighted item is this one.
    state.focused = menu != nullptr && menu->activeAction() == item_;
    return state;
  }
  QRect rect() const override {
    QMenu* menu = MenuOf(item_);
    if (menu == nullptr || !menu->isVisible()) return QRect();
    const QRect area = menu->actionGeometry(item_);
    // Converted to screen coordinates; a hidden menu gives an empty rectangle.
    return QRect(menu->mapToGlobal(area.topLeft()), area.size());
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  QStringList actionNames() const override { return {toggleAction()}; }
  void doAction(const QString& name) override {
    // Toggle and press both trigger the action, which flips a checkable action's state.
    if (name == toggleAction() || name == pressAction()) item_->trigger();
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != toggleAction() || item_->shortcut().isEmpty()) return {};
    return {item_->shortcut().toString(QKeySequence::NativeText)};
  }

 private:
  QPointer<QAction> item_;
};

QAccessibleInterface* MakeCheckMenuItem(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("QAction")) return nullptr;
  auto* item = qobject_cast<QAction*>(object);
  // Returning nullptr leaves every other object to Qt's default accessible interfaces.
  if (item == nullptr || !item->isCheckable() || MenuOf(item) == nullptr) return nullptr;
  return new CheckMenuItem(item);
}

}  // namespace

void ExposeCheckMenuItems() {
  // The static's initializer runs once, so repeated calls install the factory only once.
  static const bool installed = [] {
    QAccessible::installFactory(MakeCheckMenuItem);
    return true;
  }();
  (void)installed;
}

void ReportCheckedChanges(QAction* item) {
  auto told = std::make_shared<bool>(item->isChecked());
  auto scheduled = std::make_shared<bool>(false);
  QObject::connect(item, &QAction::toggled, item, [item, told, scheduled] {
    // Several toggles before the event loop runs again share one deferred check.
    if (std::exchange(*scheduled, true)) return;
    QTimer::singleShot(0, item, [item, told, scheduled] {
      *scheduled = false;
      // Nothing is reported when the state ends where it was last reported: off, on, off within
      // one pass sends no event.
      if (item->isChecked() == *told) return;
      *told = item->isChecked();
      QAccessible::State changed;
      changed.checked = true;
      QAccessibleStateChangeEvent event(item, changed);
      QAccessible::updateAccessibility(&event);
    });
  });
}

}  // namespace shell
