#pragma once

#include <QStringList>
#include <optional>

// The command-line side of the session bus: `--translate-selection` and `--lookup WORD` ask the
// running program. Returns the exit code (0 done; 1 with a message on standard error when no
// program runs or there is no session bus; 2 when the arguments are wrong; 3 with the reason
// when the capture got nothing); nullopt when the arguments are no such command, and the
// program starts as usual.
std::optional<int> RunBusCommand(int argc, char** argv);
