/*
 * Two independent clean-up passes over text: one cuts blanks off both ends, the other swaps four
 * letters one for one, so the length stays the same.
 */
#include "text/Blanks.h"

namespace {
// Tabs and line breaks fall under this limit too, while a no-break space (U+00A0) does not and is
// kept.
bool IsBlank(QChar c) { return c.unicode() <= 0x20; }
}  // namespace

QString TrimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

QString MapIntoBox(QString text) {
    for (QChar& c : text) {
        switch (c.unicode()) {
            case u'ș':
                c = u'ş';
                break;
            case u'ț':
                c = u'ţ';
                break;
            case u'Ș':
                c = u'Ş';
                break;
            case u'Ț':
                c = u'Ţ';
                break;
            default:
                break;
        }
    }
    return text;
}
