#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "dictionary/Languages.h"
#include "dictionary/StatementCache.h"

// The suffix rules of a source language by the character a word ends in: the
// distinct rows of its rule table. Kept once read and ordered, since the
// dictionary does not change while it is open.
class SuffixRules {
  public:
    struct Rule {
        QString deriv;
        std::int64_t lung = 0;
        QString inf;
        QString plainDeriv;  // deriv without diacritics
    };

    explicit SuffixRules(Database& db) : m_statements(db) {}

    // The rules a word ending in the character may have been made by, shortest cut first
    // (those keeping most of the word); plain: those of every letter the character stands
    // for with diacritics set aside (a: a, ă, â). A failing query throws DatabaseError.
    const std::vector<Rule>& ForWordEnding(Language source, char16_t last, bool plain);

  private:
    const std::vector<Rule>& ForLastCharacter(Language source, const QString& term);

    StatementCache m_statements;
    std::map<std::pair<Language, QString>, std::vector<Rule>> m_rules;
    std::map<std::tuple<Language, char16_t, bool>, std::vector<Rule>> m_wordEndings;
};
