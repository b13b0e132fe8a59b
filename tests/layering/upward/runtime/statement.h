// A fixture for the layering check: the run-time reaching up into the shell.
#pragma once
#include "shell/ui/main_window.h"
