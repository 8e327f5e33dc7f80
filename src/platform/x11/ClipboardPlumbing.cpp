#include "platform/x11/ClipboardPlumbing.h"

#include <QStringList>

namespace x11 {

bool IsClipboardPlumbing(const QString& target) {
    static const QStringList kPlumbing{
        QStringLiteral("TARGETS"),      QStringLiteral("MULTIPLE"), QStringLiteral("TIMESTAMP"),
        QStringLiteral("SAVE_TARGETS"), QStringLiteral("DELETE"),
    };
    return kPlumbing.contains(target) || target.startsWith(QLatin1String("INSERT_"));
}

bool MarksSecret(const QByteArray& hint) {
    QByteArray value = hint;
    while (value.endsWith('\0')) value.chop(1);
    return value.trimmed() == "secret";
}

}  // namespace x11
