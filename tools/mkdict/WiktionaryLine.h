#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// One line of the English->Romanian extract:
//   headword {pos} (gloss) :: translation {gender}, translation (note), ...
struct WiktionaryLine {
    struct Translation {
        QString romanian;  // notes, tags and a verb's "a " / "a se " / "a-şi " removed
        int part = 0;      // the part on the Romanian side
        QString gender;    // the gender tags joined by '/', e.g. "m/n"; empty when none
    };

    bool isEntry = false;  // false for blank and comment lines
    QString error;         // not empty: the line is skipped
    QString headword;
    QString pos;
    int part = 0;  // the part on the English side
    int type = 0;
    QString domain;  // from a gloss "(domain: ...)" or "((domain) ...)" of one or two words
    std::vector<Translation> translations;
    QStringList problems;  // the translations left out, one message each
};

WiktionaryLine ParseWiktionaryLine(QStringView line);
