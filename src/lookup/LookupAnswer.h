#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// One entry of an answer: which headword the text (or one word of it) was
// taken for, and how.
struct UnderstoodEntry {
    enum class Match { Exact, Diacritics, Form, Spelling, Prefix };

    QString asked;  // the text, or the word of it, that this entry answers
    std::int64_t id = 0;
    QString headword;
    Match match = Match::Exact;
    // Where a form or a spelling was resolved: the base it was resolved to, and how.
    QString base;
    QString rule;
    // The entry's row in the session's held list; -1 when it has none.
    qsizetype row = -1;
    // The translation document (RTF, or its one line of text where the session writes
    // that); empty when the entry has no senses.
    QByteArray document;
};

// What the user meant by a text: the entries in the order they are shown, the
// nearest headwords when nothing matched well, and a line saying how it was
// understood (empty when the text is a headword as typed).
struct LookupAnswer {
    QString query;
    std::vector<UnderstoodEntry> entries;
    QStringList suggestions;
    QString understood;

    // Some entry matched better than a prefix.
    bool Plausible() const;
    // The entries' documents as one document, each its own section; empty when none has one.
    QByteArray Document() const;
};

// "exact", "diacritics", "form", "spelling", "prefix".
const char* MatchName(UnderstoodEntry::Match match);
