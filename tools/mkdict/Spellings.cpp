/*
 * Derives the stored spellings of a Romanian word. The text is first mapped to the cedilla
 * letters, and the other two spellings are both made from that result, so the mapping has to come
 * first.
 */
#include "Spellings.h"

#include "text/Blanks.h"

QString ToCedilla(QString text) { return MapIntoBox(std::move(text)); }

namespace {

// Word by word: "român" and its derivatives kept the â through every spelling
// reform, the other words of a phrase did not.
QString Older(const QString& modern) {
    QString older = modern;
    qsizetype start = 0;
    while (start < older.size()) {
        qsizetype end = start;
        while (end < older.size() && older[end].isLetter()) ++end;
        const QString word = older.mid(start, end - start);
        // Tested for each run of letters, so "limba română când" becomes "limba română cînd".
        // Letters are replaced one for one, which keeps start and end valid.
        if (!word.toLower().contains(u"român")) {
            for (qsizetype i = start; i < end; ++i) {
                if (older[i] == u'â') older[i] = u'î';
                if (older[i] == u'Â') older[i] = u'Î';
            }
        }
        // Skips the character that ended the word. When start is itself no letter, the word is
        // empty and the scan moves on by one.
        start = end + 1;
    }
    return older;
}

QString Plain(const QString& modern) {
    QString plain = modern;
    for (QChar& c : plain) {
        switch (c.unicode()) {
            case u'ă':
            case u'â':
                c = u'a';
                break;
            case u'Ă':
            case u'Â':
                c = u'A';
                break;
            case u'î':
                c = u'i';
                break;
            case u'Î':
                c = u'I';
                break;
            case u'ş':
                c = u's';
                break;
            case u'Ş':
                c = u'S';
                break;
            case u'ţ':
                c = u't';
                break;
            case u'Ţ':
                c = u'T';
                break;
            default:
                break;
        }
    }
    return plain;
}

}  // namespace

Spellings RomanianSpellings(const QString& word) {
    Spellings s;
    s.modern = ToCedilla(word);
    s.older = Older(s.modern);
    // Made from the modern spelling, not the older one: "când" must give "cand", where "cînd"
    // would give "cind".
    s.plain = Plain(s.modern);
    return s;
}
