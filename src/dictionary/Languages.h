#pragma once

#include <QString>
#include <optional>

// The two languages of the dictionary. Their codes ("1", "2") exist only in the
// settings file and in table names.
enum class Language { Romanian, English };

// The spelling the Romanian headwords are listed in: with î (column cuvint), with
// â (cuvinta), or without diacritics (cuvintd).
enum class Spelling { WithI, WithA, WithoutDiacritics };

// The direction and spelling state the lookups read.
struct Languages {
    Language source = Language::Romanian;
    Language target = Language::English;
    Spelling spelling = Spelling::WithI;

    // Written before verbs: "to " while the target is English, "a " while it is Romanian.
    QString VerbPrefix() const {
        return target == Language::Romanian ? QStringLiteral("a ") : QStringLiteral("to ");
    }
    // The Romanian word list shows the chosen spelling; the English one has only one.
    bool ListsSpellingVariant() const {
        return source == Language::Romanian && spelling != Spelling::WithI;
    }
};

// The settings file's codes: "1" / "2", and "" / "a" / "d".
QString LanguageCode(Language language);
std::optional<Language> LanguageFromCode(const QString& code);
QString SpellingSuffix(Spelling spelling);
std::optional<Spelling> SpellingFromSuffix(const QString& suffix);
