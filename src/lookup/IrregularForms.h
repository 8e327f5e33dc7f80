#pragma once

#include <QStringList>
#include <map>
#include <optional>
#include <string>

#include "dictionary/Languages.h"
#include "dictionary/StatementCache.h"

// The forms no suffix rule leads from (went -> go, mice -> mouse, sunt -> fi),
// as the dictionary's tables of each language list them.
class IrregularForms {
  public:
    explicit IrregularForms(Database& db) : m_statements(db) {}

    // For a caller that looks up many words: each table is read once into memory, at
    // its first use, instead of searched for every word.
    void ReadTablesOnce() { m_readTables = true; }

    // The base forms the table gives, in its order, each once. A failing query
    // throws DatabaseError.
    QStringList BasesOf(const QString& form, Language language);

  private:
    // Forms by their collation key: equal as the store compares them.
    using Table = std::map<std::u32string, QStringList>;
    Table& TableOf(Language language);

    StatementCache m_statements;
    bool m_readTables = false;
    std::map<Language, Table> m_tables;
};
