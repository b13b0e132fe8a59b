// Kept apart: the X11 headers define names (KeyPress, KeyRelease, Bool,
// Status) that clash with Qt's, so they come after every Qt header.
// clang-format off
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <X11/XKBlib.h>
#include <dlfcn.h>
// clang-format on

namespace input {

bool UseDetectableAutoRepeat() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->display() == nullptr) return false;
  // Found in the X11 library that Qt's X11 platform has loaded: the program
  // does not load it on the platforms that have no X11.
  const auto set_detectable = reinterpret_cast<decltype(&XkbSetDetectableAutoRepeat)>(
      ::dlsym(RTLD_DEFAULT, "XkbSetDetectableAutoRepeat"));
  if (set_detectable == nullptr) return false;
  Bool supported = False;
  set_detectable(x11->display(), True, &supported);
  return supported == True;
}

}  // namespace input
