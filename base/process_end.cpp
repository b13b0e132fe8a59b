#include "base/process_end.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

namespace base {
namespace {

std::vector<std::function<void()>>& Hooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

}  // namespace

void AddProcessEndHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void EndProcess(int exit_code) {
  auto& hooks = Hooks();
  while (!hooks.empty()) {
    auto hook = std::move(hooks.back());
    hooks.pop_back();
    hook();
  }
  // Only our own streams: flushing every stream would wait for the locks of
  // streams that other threads hold while they block (a library reading its socket).
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(exit_code);
}

}  // namespace base
