// The translated BASIC program: a Czech geometry calculator.
#pragma once

#include "runtime/talvor_commands.h"

namespace program {

// One run of the program, from its first line to its end.
void RunProgram(runtime::TalvorCommands& rt);

}  // namespace program
