/*
 * Reads the source, target and spelling codes from the settings and converts them, returning
 * either a complete Languages or an error text. The checks run in the order source, spelling,
 * target, and the first code that fails decides the error.
 */
#include "mainwindow/StoredLanguages.h"

#include "settings/IniFile.h"

std::variant<Languages, std::string> ReadStoredLanguages(const IniFile& ini) {
    const Languages defaults;
    const QString limba = ini.ReadString(QStringLiteral("lang"), QStringLiteral("limba"),
                                         LanguageCode(defaults.source));
    const QString tranlang = ini.ReadString(QStringLiteral("lang"), QStringLiteral("tranlang"),
                                            LanguageCode(defaults.target));
    const QString dia = ini.ReadString(QStringLiteral("lang"), QStringLiteral("dia"), QString());
    const std::optional<Language> source = LanguageFromCode(limba);
    // If "xx" is not a known code, the text is "no such table: listaxx".
    if (!source) return "no such table: lista" + limba.toStdString();
    const std::optional<Spelling> spelling = SpellingFromSuffix(dia);
    if (!spelling) return "no such column: cuvint" + dia.toStdString();
    const std::optional<Language> target = LanguageFromCode(tranlang);
    if (!target) return "no such table: Parte" + tranlang.toStdString();
    return Languages{*source, *target, *spelling};
}
