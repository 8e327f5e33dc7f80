#pragma once

#include <QString>

// The name with every backslash made an underscore.
QString MakeMutexName(const QString& name);

// True when no other run of the program holds the instance lock of `name`; the
// lock is then held until the process ends. A lock that cannot be made counts
// as another run.
bool IsFirstInstance(const QString& name);
