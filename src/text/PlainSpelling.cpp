/*
 * Maps Romanian letters to their plain forms and back to the letters they may stand for, with the
 * switch in PlainLetter as the base of the other functions.
 */
#include "text/PlainSpelling.h"

char32_t PlainLetter(char32_t c) {
    switch (c) {
        case U'ă':
        case U'â':
            return U'a';
        case U'Ă':
        case U'Â':
            return U'A';
        case U'î':
            return U'i';
        case U'Î':
            return U'I';
        case U'ş':
        case U'ș':
            return U's';
        case U'Ş':
        case U'Ș':
            return U'S';
        case U'ţ':
        case U'ț':
            return U't';
        case U'Ţ':
        case U'Ț':
            return U'T';
        default:
            return c;
    }
}

bool IsRomanianDiacritic(char32_t c) { return PlainLetter(c) != c; }

QString WithoutDiacritics(QString text) {
    // Units are replaced one for one, so length and positions stay the same; surrogate halves
    // match no case and pass through.
    for (QChar& c : text) c = QChar(static_cast<char16_t>(PlainLetter(c.unicode())));
    return text;
}

std::u32string LettersWithDiacritics(char32_t typed) {
    // Case and diacritics are both removed before the choice, so U'Ș' also gives "sş".
    switch (PlainLetter(QChar::toLower(typed))) {
        case U'a':
            return U"aăâ";
        case U'i':
            return U"iî";
        case U's':
            return U"sş";
        case U't':
            return U"tţ";
        default:
            return std::u32string(1, typed);
    }
}
