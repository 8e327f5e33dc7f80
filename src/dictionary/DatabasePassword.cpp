#include "dictionary/DatabasePassword.h"

#include <QDir>

#include "settings/RegularFile.h"

QString DatabasePassword(const QString& folder) {
    const QByteArray fromEnvironment = qgetenv("VELTA_DB_PASSWORD");
    // Programs started later (the help's opener, a browser) inherit the environment.
    qunsetenv("VELTA_DB_PASSWORD");
    if (!fromEnvironment.isEmpty()) return QString::fromUtf8(fromEnvironment);
    // A key file is one short line: a FIFO or a huge file in its place is no key.
    const std::optional<QByteArray> content =
        ReadRegularFile(QDir(folder).filePath(QStringLiteral("vorez.key")), 65536);
    if (!content) return {};
    QByteArray line = content->left(content->indexOf('\n'));
    while (line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
}
