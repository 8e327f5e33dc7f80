#include "platform/x11/ClipboardPlumbing.h"

#include <QStringList>

namespace x11 {

bool IsClipboardPlumbing(const QString& format) {
    static const QStringList kPlumbing{
        QStringLiteral("TARGETS"),         QStringLiteral("TIMESTAMP"),
        QStringLiteral("MULTIPLE"),        QStringLiteral("SAVE_TARGETS"),
        QStringLiteral("DELETE"),          QStringLiteral("INSERT_SELECTION"),
        QStringLiteral("INSERT_PROPERTY"), QStringLiteral("application/x-qt-image"),
    };
    return kPlumbing.contains(format);
}

}  // namespace x11
