// One whole use of the calculator through the real windows, with a scripted
// user and a fake voice engine in virtual time: ten results, then the end.
// Prints the wall time and the CPU time it took.
#include <QApplication>
#include <QAction>
#include <chrono>
#include <cstdio>

#include "bench/cpu_time.h"

#include "tests/shell/window_world.h"
#include "tests/support/scripted_user.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing_support::WindowWorld world;
  testing_support::WriteFile(world.IniPath(), "[voice]\nvoiceallowed=1\n");
  world.CreateInputDialog();
  world.form->show();
  testing_support::ScriptedUser user(*world.dialog, world.host);
  const std::vector<std::vector<const char*>> uses = {
      {"1", "1", "1", "5"},           {"1", "1", "6", "2"},        {"1", "2", "2", "3", "4"},
      {"1", "2", "5", "1", "2", "3", "4"}, {"2", "1", "3", "3", "4", "10"}, {"2", "1", "8", "1"},
      {"2", "2", "2", "2", "3", "4"}, {"2", "2", "6", "1", "1"},   {"1", "1", "5", "3", "5", "2"},
      {"2", "1", "5", "3", "5", "2", "10"},
  };
  for (std::size_t i = 0; i < uses.size(); ++i) {
    for (const char* answer : uses[i]) user.Type(answer);
    user.Type(i + 1 < uses.size() ? "1" : "0");
  }
  const double cpu_before = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  world.form->Startsubmenu->trigger();
  const double wall =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double cpu = (CpuSeconds() - cpu_before) * 1000;
  std::printf("one scripted use of the calculator, 10 results, %zu utterances, %d errors: %.1f ms "
              "wall, %.1f ms CPU\n",
              world.engine.Spoken().size(), static_cast<int>(world.errors.size()), wall, cpu);
  return world.errors.isEmpty() && user.Left() == 0 ? 0 : 1;
}
