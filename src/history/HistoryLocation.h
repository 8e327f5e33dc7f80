#pragma once

#include <QString>

// The per-user file of the history and the favourites. It lies beside the settings file when
// that is kept beside the program (a per-user install), else in $XDG_DATA_HOME/velta (else
// ~/.local/share/velta), made mode 0700: history is data, not configuration. Empty when that
// folder is not the user's own, private, real folder.
QString StudyFilePathFor(const QString& settingsPath);
