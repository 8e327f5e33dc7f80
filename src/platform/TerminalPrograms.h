#pragma once

#include <QStringList>

// Whether a window's program class names a terminal emulator, where Ctrl+C interrupts the
// running job instead of copying. Letter case is ignored.
bool IsTerminalProgram(const QStringList& programClass);
