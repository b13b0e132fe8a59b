// One QCoreApplication for a test program that needs Qt's event loop but no windows.
#pragma once

#include <QCoreApplication>

namespace testing_support {

inline void EnsureCoreApplication() {
  static int argc = 1;
  static char name[] = "tests";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
}

}  // namespace testing_support
