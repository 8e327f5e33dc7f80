#pragma once

#include <cstdint>

#include "platform/FocusedWindow.h"

// Fills in what the process `pid` of this machine tells of a focused program: its executable's
// file name, and whether it drives a pseudo-terminal. Leaves both as they are when there is no
// such process, or it is another user's, whose process files are closed to us.
void InspectProcess(std::int64_t pid, FocusedProgram& program);
