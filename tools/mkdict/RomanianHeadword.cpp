#include "RomanianHeadword.h"

#include <algorithm>

namespace {

constexpr QChar kCombiningAcute = u'\u0301';

// ASCII and the letters of the Romanian alphabet: neither Cyrillic nor a stress
// mark, even decomposed. Nearly every headword is made of these alone.
bool IsPlainRomanian(const QString& word) {
    return std::all_of(word.cbegin(), word.cend(), [](QChar c) {
        return c.unicode() < 0x80 || QStringView(u"ăâîşţșțĂÂÎŞŢȘȚ").contains(c);
    });
}

bool HasCyrillic(const QString& word) {
    return std::any_of(word.cbegin(), word.cend(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

bool StartsLowerCase(const QString& word) {
    const auto letter =
        std::find_if(word.cbegin(), word.cend(), [](QChar c) { return c.isLetter(); });
    return letter != word.cend() && letter->isLower();
}

}  // namespace

RomanianHeadword CleanRomanianHeadword(const QString& word) {
    if (IsPlainRomanian(word)) return {RomanianHeadword::Change::None, word};
    if (HasCyrillic(word)) return {RomanianHeadword::Change::LeftOutCyrillic, {}};
    if (!StartsLowerCase(word)) return {RomanianHeadword::Change::None, word};
    // Decomposed, the stress mark is a character of its own after its vowel,
    // also on a vowel with a breve or circumflex.
    QString decomposed = word.normalized(QString::NormalizationForm_D);
    if (!decomposed.contains(kCombiningAcute)) return {RomanianHeadword::Change::None, word};
    decomposed.remove(kCombiningAcute);
    return {RomanianHeadword::Change::StressRemoved,
            decomposed.normalized(QString::NormalizationForm_C)};
}
