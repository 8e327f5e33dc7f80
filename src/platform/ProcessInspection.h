#pragma once

#include <cstdint>

#include "platform/FocusedWindow.h"

// Fills in what the process `pid` of this machine tells of a focused program: its executable's
// file name, and whether it drives a pseudo-terminal. Leaves `program.process` Unknown when
// there is no such process.
void InspectProcess(std::int64_t pid, FocusedProgram& program);
