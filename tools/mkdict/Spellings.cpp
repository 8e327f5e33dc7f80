#include "Spellings.h"

QString ToCedilla(QString text) {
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

namespace {

QString Older(const QString& modern) {
    // "român" and its derivatives kept the â through every spelling reform.
    if (modern.toLower().contains(u"român")) return modern;
    QString older = modern;
    for (QChar& c : older) {
        if (c == u'â') c = u'î';
        if (c == u'Â') c = u'Î';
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
    s.plain = Plain(s.modern);
    return s;
}
