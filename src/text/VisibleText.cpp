/*
 * Makes control characters visible as hex escapes; the UTF-8 overload goes through QString and
 * back.
 */
#include "text/VisibleText.h"

bool IsControlCharacter(char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }

QString VisibleText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (IsControlCharacter(unit)) {
            // Padded to two digits: a newline becomes \x0a. A backslash already in the text is not
            // escaped.
            out.append(QStringLiteral("\\x"))
                .append(QString::number(unit, 16).rightJustified(2, u'0'));
        } else {
            out.append(ch);
        }
    }
    return out;
}

std::string VisibleText(std::string_view utf8) {
    return VisibleText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())))
        .toStdString();
}
