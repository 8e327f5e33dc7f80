#include "text/VisibleText.h"

namespace {

bool IsControl(char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }

}  // namespace

QString VisibleText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (IsControl(unit)) {
            out.append(QStringLiteral("\\x"))
                .append(QString::number(unit, 16).rightJustified(2, u'0'));
        } else {
            out.append(ch);
        }
    }
    return out;
}
