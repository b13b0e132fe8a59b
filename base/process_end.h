// Ending the process at once, from wherever the program is (also from inside
// nested waits, which are not unwound): the registered hooks run first, so
// files being written are completed, then the process exits.
#pragma once

#include <functional>

namespace base {

// Hooks run in reverse order of registration.
void AddProcessEndHook(std::function<void()> hook);

[[noreturn]] void EndProcess(int exit_code);

}  // namespace base
