#pragma once

#include <QStringList>

#include "dictionary/StatementCache.h"

// The other spellings of an English word, British and American (colour ->
// color, centre -> center, realise -> realize, defence -> defense, grey ->
// gray): the dictionary's table of pairs first, then the regular endings.
// Which of them are headwords is the caller's to find out.
class SpellingVariants {
  public:
    explicit SpellingVariants(Database& db) : m_statements(db) {}

    // A failing query throws DatabaseError.
    QStringList Of(const QString& word);

  private:
    StatementCache m_statements;
};
