#pragma once

#include <QString>

// A folder no one else can put a name into: ours, a real folder (not a link
// to one), and closed to the group and to others.
bool IsPrivateFolder(const QString& path);

// A folder only the user can change or move: a real folder (not a link) of the
// user's own that group and others may not write to, and every folder and link
// on the way to it, as given and as it really lies, the user's or root's, a
// folder others may write to only when it is sticky (as /tmp). Nobody else can
// then put a link in its place or above it.
bool IsOwnFolder(const QString& path);

// "velta" in the user's cache folder ($XDG_CACHE_HOME, else ~/.cache); empty
// when neither names an absolute folder.
QString CacheFolderPath();

// CacheFolderPath(), made private; empty when it cannot be made or someone
// else could write there.
QString PrivateCacheFolder();
