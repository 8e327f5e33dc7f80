/*
 * Tells protocol targets from contents by exact, case-sensitive name or by the INSERT_ prefix:
 * INSERT_PROPERTY counts, STRING does not.
 */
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

}  // namespace x11
