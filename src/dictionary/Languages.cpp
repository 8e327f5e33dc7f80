/*
 * Maps the two enums to their codes and back. An unknown code gives nullopt, leaving the fallback
 * to the caller; each pair of functions must agree for a value to survive the round trip.
 */
#include "dictionary/Languages.h"

QString LanguageCode(Language language) {
    return language == Language::Romanian ? QStringLiteral("1") : QStringLiteral("2");
}

std::optional<Language> LanguageFromCode(const QString& code) {
    if (code == QLatin1String("1")) return Language::Romanian;
    if (code == QLatin1String("2")) return Language::English;
    return std::nullopt;
}

QString SpellingSuffix(Spelling spelling) {
    switch (spelling) {
        case Spelling::WithI:
            return {};
        case Spelling::WithA:
            return QStringLiteral("a");
        case Spelling::WithoutDiacritics:
            return QStringLiteral("d");
    }
    return {};
}

std::optional<Spelling> SpellingFromSuffix(const QString& suffix) {
    // The empty suffix is a code of its own, so an empty or null string reads as WithI and not as
    // unknown.
    if (suffix.isEmpty()) return Spelling::WithI;
    if (suffix == QLatin1String("a")) return Spelling::WithA;
    if (suffix == QLatin1String("d")) return Spelling::WithoutDiacritics;
    return std::nullopt;
}
