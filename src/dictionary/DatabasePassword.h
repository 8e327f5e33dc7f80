#pragma once

#include <QString>

// The dictionary password is a deployment setting: VELTA_DB_PASSWORD, else the
// first line of "vorez.key" in the given folder, else none (a plain file).
QString DatabasePassword(const QString& folder);
