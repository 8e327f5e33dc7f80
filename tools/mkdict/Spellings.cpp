#include "Spellings.h"

#include "text/Blanks.h"
#include "text/PlainSpelling.h"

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

}  // namespace

Spellings RomanianSpellings(const QString& word) {
    Spellings s;
    s.modern = ToCedilla(word);
    s.older = Older(s.modern);
    s.plain = WithoutDiacritics(s.modern);
    return s;
}
