// Kept apart: the X11 headers define names (KeyPress, KeyRelease, Bool,
// Status) that clash with Qt's, so they come after every Qt header.
// clang-format off
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <X11/XKBlib.h>
// clang-format on

namespace input {

bool UseDetectableAutoRepeat() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->display() == nullptr) return false;
  Bool supported = False;
  XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
  return supported == True;
}

}  // namespace input
