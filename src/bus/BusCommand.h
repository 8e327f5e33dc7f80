#pragma once

#include <QStringList>
#include <optional>

// The command-line side of the session bus: `--translate-selection` and `--lookup WORD` ask the
// running program. Returns the exit code (0 done; 1 with a message on standard error when no
// program runs, there is no session bus or the arguments are wrong); nullopt when the arguments
// are no such command, and the program starts as usual.
std::optional<int> RunBusCommand(int argc, char** argv);
