#pragma once

#include <QString>

// A per-user lock named `name`, held until the process ends. The system drops
// it however the process ends, so a crashed run never blocks the next one.
// False when another process holds it, or when it cannot be made at all. It
// lives in a folder only the user can write: $XDG_RUNTIME_DIR when that is
// private, else "velta" in the user's cache folder.
bool HoldInstanceLock(const QString& name);
