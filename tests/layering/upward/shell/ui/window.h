// A fixture for the layering check: a window including the run-time is fine.
#pragma once
#include "runtime/statement.h"
