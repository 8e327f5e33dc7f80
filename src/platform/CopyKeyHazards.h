#pragma once

#include "platform/FocusedWindow.h"

// Why Ctrl+C may not be sent to a program.
enum class CopyKeyHazard {
    None,
    // A terminal, where Ctrl+C interrupts the running job: known by its name, by a name with
    // "term" in it, or by the pseudo-terminal its process drives.
    Terminal,
    // A program where Ctrl+C is something else than Copy (a prefix key in Emacs).
    NotCopy,
    // A window that names no program: it could be either.
    Unknowable,
};

// Names are compared without regard to letter case.
CopyKeyHazard CopyKeyHazardOf(const FocusedProgram& program);
