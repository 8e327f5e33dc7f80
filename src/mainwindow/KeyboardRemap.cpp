/*
 * Maps single typed characters to Romanian letters, or the apostrophe to a grave accent, and
 * passes everything else through unchanged.
 */
#include "mainwindow/KeyboardRemap.h"

namespace KeyboardRemap {
namespace {

const QString kUsEnglish = QStringLiteral("00000409");

// The shifted and unshifted character of one key give the same letter.
QChar RomanianLetter(QChar typed) {
    switch (typed.unicode()) {
        case u';':
        case u':':
            return u'ş';
        case u'\'':
        case u'"':
            return u'ţ';
        case u'[':
        case u'{':
            return u'ă';
        case u']':
        case u'}':
            return u'î';
        case u'\\':
        case u'|':
            return u'â';
        default:
            return typed;
    }
}

}  // namespace

// One table is enough for both sources: the apostrophe, the only character English source changes,
// is in it too.
bool MayRemap(const QString& typed) {
    return typed.size() == 1 && RomanianLetter(typed[0]) != typed[0];
}

QString Remap(const QString& typed, const QString& layoutName, Language source) {
    // Empty text and text of several characters pass through, which also makes typed[0] valid
    // below.
    if (typed.size() != 1 || layoutName != kUsEnglish) return typed;
    if (source == Language::Romanian) return QString(RomanianLetter(typed[0]));
    if (typed[0] == u'\'') return QStringLiteral("`");
    return typed;
}

}  // namespace KeyboardRemap
