#pragma once

#include <QByteArrayView>
#include <QString>

namespace ini {

// Replaces the file at `path` with `data` so that readers see either the old or the new
// contents, never a partial file: a temporary file in the same folder is written, synced and
// renamed over the original, which keeps its permission bits. Refuses (returns false) when the
// existing file is a link or not a regular file, has no write bit, or is not writable by us, so
// a rename cannot override a read-only file. Temporary files that earlier writes left behind
// (killed before their rename) are removed.
bool ReplaceFileAtomically(const QString& path, QByteArrayView data);

}  // namespace ini
