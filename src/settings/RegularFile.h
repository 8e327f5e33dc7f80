#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The whole content of a regular file of at most maxBytes. The file is opened
// without blocking and checked before a byte is read, so a FIFO or a device
// under the name never stalls or floods the caller. Nullopt otherwise, with
// the reason in *error: "no such file", "not a regular file", "larger than N
// bytes" or the system's message.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes,
                                          QString* error = nullptr);

// The same checks, without reading: the open file, for a reader that takes it
// piece by piece and closes it; -1 with the reason in *error.
int OpenRegularFile(const QString& path, qint64 maxBytes, QString* error = nullptr);
