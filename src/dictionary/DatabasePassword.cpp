#include "dictionary/DatabasePassword.h"

#include <QDir>
#include <QFile>

QString DatabasePassword(const QString& folder) {
    const QByteArray fromEnvironment = qgetenv("VELTA_DB_PASSWORD");
    if (!fromEnvironment.isEmpty()) return QString::fromUtf8(fromEnvironment);
    QFile keyFile(QDir(folder).filePath(QStringLiteral("vorez.key")));
    if (!keyFile.open(QIODevice::ReadOnly)) return {};
    QByteArray line = keyFile.readLine(4096);
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
}
