/*
 * Turns a lookup's answer into the one line shown to the user, or an empty string when there is
 * nothing to explain. An implausible answer goes to NotInTheDictionary; otherwise the distinct
 * headwords follow the query, with at most one remark. Comparisons use the query as MapIntoBox
 * gives it, while the line shows it through Shown.
 */
#include "lookup/UnderstoodLine.h"

#include <QStringList>
#include <algorithm>

#include "text/Blanks.h"
#include "text/VisibleText.h"

namespace {

// The asked text as the line shows it: one line, not overlong.
QString Shown(const QString& text) {
    constexpr qsizetype kLongest = 60;
    QString shown = VisibleText(TrimBlanks(text));
    // The limit counts the text after VisibleText, so a cut result is 61 units long with its
    // ellipsis.
    if (shown.size() > kLongest) shown = shown.left(kLongest) + QStringLiteral("…");
    return shown;
}

QString NotInTheDictionary(const LookupAnswer& answer) {
    QString line = Shown(answer.query) + QStringLiteral(": not in the dictionary");
    // Suggestions win over the nearest entry; with neither, the line ends after the plain
    // statement.
    if (!answer.suggestions.isEmpty()) {
        line += QStringLiteral(" — did you mean: ") +
                answer.suggestions.join(QStringLiteral(", ")) + u'?';
    } else if (!answer.entries.empty()) {
        line += QStringLiteral(" — the nearest entry: ") + answer.entries.front().headword;
    }
    return line;
}

}  // namespace

QString UnderstoodLine(const LookupAnswer& answer) {
    const QString asked = MapIntoBox(TrimBlanks(answer.query));
    if (asked.isEmpty()) return {};
    if (!answer.Plausible()) return NotInTheDictionary(answer);
    const auto& entries = answer.entries;
    // An exact match under a differently written headword still gets a line.
    if (entries.size() == 1 && entries.front().match == UnderstoodEntry::Match::Exact &&
        entries.front().headword == asked) {
        return {};
    }
    QStringList headwords;
    bool inflected = false;
    bool wordByWord = false;
    for (const UnderstoodEntry& entry : entries) {
        if (!headwords.contains(entry.headword)) headwords.append(entry.headword);
        inflected |= entry.match == UnderstoodEntry::Match::Form && !entry.rule.isEmpty() &&
                     entry.rule.startsWith(u'-');
        // An entry that answers for something other than the whole text marks a word-by-word
        // reading, which below takes precedence over the inflection remark.
        wordByWord |= entry.asked != asked;
    }
    QString line =
        Shown(answer.query) + QStringLiteral(" → ") + headwords.join(QStringLiteral(", "));
    if (wordByWord) return line + QStringLiteral(" (word by word)");
    if (inflected) line += QStringLiteral(", an inflected form");
    return line;
}
