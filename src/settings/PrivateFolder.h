#pragma once

#include <QString>

// A folder no one else can put a name into: ours, a real folder (not a link
// to one), and closed to the group and to others.
bool IsPrivateFolder(const QString& path);

// "velta" in the user's cache folder ($XDG_CACHE_HOME, else ~/.cache); empty
// when neither names an absolute folder.
QString CacheFolderPath();

// CacheFolderPath(), made private; empty when it cannot be made or someone
// else could write there.
QString PrivateCacheFolder();
