#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct MkdictOptions {
    QString output;
    QStringList wiktionary;
    QStringList sources;
    QString romanianAffixes;
    QString englishAffixes;
    bool help = false;
};

// The options after the program name; nullopt with *error set when they are wrong.
std::optional<MkdictOptions> ParseMkdictOptions(const QStringList& arguments, QString* error);

QString MkdictUsage();
