/*
 * Loads and stores the main window's size, place, grid height and language choice in an IniFile.
 * Read starts from the struct's initial values and hands them on as fallbacks. The three language
 * codes are taken together or not at all: Read either replaces the whole languages value or fills
 * languagesProblem.
 */
#include "mainwindow/MainWindowSettings.h"

#include "mainwindow/StoredGeometry.h"
#include "settings/IniFile.h"

namespace {
const QString kSize = QStringLiteral("Size");
const QString kPosition = QStringLiteral("Position");
const QString kLanguages = QStringLiteral("Lang");
const QString kGridHeight = QStringLiteral("gridHeight");
const QString kSource = QStringLiteral("limba");
const QString kTarget = QStringLiteral("tranlang");
const QString kSpelling = QStringLiteral("dia");
}  // namespace

MainWindowSettings MainWindowSettings::Read(const IniFile& ini) {
    MainWindowSettings settings;
    settings.size = StoredGeometry::ReadSize(ini, kSize, settings.size);
    settings.position = StoredGeometry::ReadPlace(ini, kPosition, settings.position);
    // The grid height shares the section of the window's size, under its own key.
    settings.gridHeight = ini.ReadInteger(kSize, kGridHeight, settings.gridHeight);

    const Languages defaults;
    const QString limba = ini.ReadString(kLanguages, kSource, LanguageCode(defaults.source));
    const QString tranlang = ini.ReadString(kLanguages, kTarget, LanguageCode(defaults.target));
    const QString dia = ini.ReadString(kLanguages, kSpelling, QString());
    const std::optional<Language> source = LanguageFromCode(limba);
    const std::optional<Spelling> spelling = SpellingFromSuffix(dia);
    const std::optional<Language> target = LanguageFromCode(tranlang);
    // Source, spelling and target are tested in this order, and only the first unknown code is
    // reported. A stored limba of "xx" gives "no such table: listaxx", even when tranlang is
    // unknown too.
    if (!source) {
        settings.languagesProblem = "no such table: lista" + limba.toStdString();
    } else if (!spelling) {
        settings.languagesProblem = "no such column: cuvint" + dia.toStdString();
    } else if (!target) {
        settings.languagesProblem = "no such table: Parte" + tranlang.toStdString();
    } else {
        // Reached only when all three optionals hold a value, which makes the dereferences valid.
        settings.languages = Languages{*source, *target, *spelling};
    }
    return settings;
}

void MainWindowSettings::Write(IniFile& ini) const {
    StoredGeometry::WriteSize(ini, kSize, size);
    ini.WriteInteger(kSize, kGridHeight, gridHeight);
    StoredGeometry::WritePlace(ini, kPosition, position);
    ini.WriteString(kLanguages, kSource, LanguageCode(languages.source));
    ini.WriteString(kLanguages, kTarget, LanguageCode(languages.target));
    ini.WriteString(kLanguages, kSpelling, SpellingSuffix(languages.spelling));
}
