#pragma once

#include <QString>

// "velta.ini" in the folder of the running executable. An existing file whose name differs
// only in letter case (say "VELTA.INI", copied from another system) is used instead.
QString SettingsFilePath();

// The same lookup in a given folder.
QString SettingsFilePathIn(const QString& folder);
