#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "dictionary/Languages.h"
#include "dictionary/StatementCache.h"

// The suffix rules of a source language that end with a given character: the
// distinct rows of its rule table, longest cut first. Kept once read, since the
// dictionary does not change while it is open.
class SuffixRules {
  public:
    struct Rule {
        QString deriv;
        std::int64_t lung = 0;
        QString inf;
    };

    explicit SuffixRules(Database& db) : m_statements(db) {}

    // A failing query throws DatabaseError.
    const std::vector<Rule>& ForLastCharacter(Language source, const QString& term);

  private:
    StatementCache m_statements;
    std::map<std::pair<Language, QString>, std::vector<Rule>> m_rules;
};
