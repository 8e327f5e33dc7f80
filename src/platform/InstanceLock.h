#pragma once

#include <QString>

// A per-user lock named `name`, held until the process ends. The system drops
// it however the process ends, so a crashed run never blocks the next one. It
// lives in a folder only the user can write: $XDG_RUNTIME_DIR when that is
// private, else "velta" in the user's cache folder.
struct InstanceLock {
    enum class State {
        Held,
        // Another process holds it: VELTA runs already.
        HeldElsewhere,
        // It cannot be made at all; `problem` says why.
        Unavailable,
    };
    State state;
    QString problem;
};

InstanceLock HoldInstanceLock(const QString& name);
