#pragma once

#include <QString>

// The command a key bound in the desktop's settings runs, with the full path of what the user
// starts: the launcher of an install (<prefix>/bin/velta beside <prefix>/lib/velta/velta: the
// package's /usr/bin/velta, scripts/install's ~/.local/bin/velta), else the program itself.
// Quoted for a shell where the path needs it.
QString BindCommandFor(const QString& programPath);
// The same for this program.
QString BindCommand();
