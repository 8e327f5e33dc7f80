#include "ScratchDictionary.h"

#include <QFile>
#include <QTemporaryDir>

QString WriteScratchDictionary(QByteArrayView bytes) {
    static QTemporaryDir folder;
    static int count = 0;
    static QString previous;
    QString path = folder.filePath(QStringLiteral("vorez-%1.bts").arg(++count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(bytes.data(), bytes.size());
    file.close();
    // Made while the last one still exists, so that the inode is a new one.
    if (!previous.isEmpty()) QFile::remove(previous);
    previous = path;
    return path;
}
