#pragma once

#include <QString>

// The dictionary password is a deployment setting: VELTA_DB_PASSWORD, else the
// first line of "vorez.key" in the given folder, else none (a plain file). The
// variable is removed from the environment once read, so no program started
// later sees it; the key file is read from a regular file only.
QString DatabasePassword(const QString& folder);
