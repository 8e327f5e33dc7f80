#include "mainwindow/MainWindowSettings.h"

#include "settings/IniFile.h"

namespace {
const QString kSize = QStringLiteral("Size");
const QString kPosition = QStringLiteral("Position");
const QString kLanguages = QStringLiteral("Lang");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kGridHeight = QStringLiteral("gridHeight");
const QString kX = QStringLiteral("X");
const QString kY = QStringLiteral("Y");
const QString kSource = QStringLiteral("limba");
const QString kTarget = QStringLiteral("tranlang");
const QString kSpelling = QStringLiteral("dia");
}  // namespace

MainWindowSettings MainWindowSettings::Read(const IniFile& ini) {
    MainWindowSettings settings;
    settings.size = QSize(ini.ReadInteger(kSize, kWidth, settings.size.width()),
                          ini.ReadInteger(kSize, kHeight, settings.size.height()));
    settings.position = QPoint(ini.ReadInteger(kPosition, kX, settings.position.x()),
                               ini.ReadInteger(kPosition, kY, settings.position.y()));
    settings.gridHeight = ini.ReadInteger(kSize, kGridHeight, settings.gridHeight);

    const Languages defaults;
    const QString limba = ini.ReadString(kLanguages, kSource, LanguageCode(defaults.source));
    const QString tranlang = ini.ReadString(kLanguages, kTarget, LanguageCode(defaults.target));
    const QString dia = ini.ReadString(kLanguages, kSpelling, QString());
    const std::optional<Language> source = LanguageFromCode(limba);
    const std::optional<Spelling> spelling = SpellingFromSuffix(dia);
    const std::optional<Language> target = LanguageFromCode(tranlang);
    if (!source) {
        settings.languagesProblem = "no such table: lista" + limba.toStdString();
    } else if (!spelling) {
        settings.languagesProblem = "no such column: cuvint" + dia.toStdString();
    } else if (!target) {
        settings.languagesProblem = "no such table: Parte" + tranlang.toStdString();
    } else {
        settings.languages = Languages{*source, *target, *spelling};
    }
    return settings;
}

void MainWindowSettings::Write(IniFile& ini) const {
    ini.WriteInteger(kSize, kWidth, size.width());
    ini.WriteInteger(kSize, kHeight, size.height());
    ini.WriteInteger(kSize, kGridHeight, gridHeight);
    ini.WriteInteger(kPosition, kX, position.x());
    ini.WriteInteger(kPosition, kY, position.y());
    ini.WriteString(kLanguages, kSource, LanguageCode(languages.source));
    ini.WriteString(kLanguages, kTarget, LanguageCode(languages.target));
    ini.WriteString(kLanguages, kSpelling, SpellingSuffix(languages.spelling));
}
