#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "dictionary/Languages.h"
#include "dictionary/StatementCache.h"

// The headwords equal to a text once letter case and, for Romanian, diacritics
// are set aside on both sides: "fata" is fată, faţă and făta.
class EqualHeadwords {
  public:
    struct Found {
        std::int64_t id = 0;
        QString headword;
        bool exact = false;  // equal but for letter case
    };

    static constexpr int kMost = 12;
    // Rows read at most before they are ranked: more than any text has.
    static constexpr std::size_t kMostRead = 256;

    explicit EqualHeadwords(Database& db) : m_statements(db) {}

    // The one as typed first, then those keeping every diacritic the text has,
    // then in list order; at most kMost. A failing query throws DatabaseError.
    std::vector<Found> Of(const QString& text, const Languages& languages);

  private:
    StatementCache m_statements;
};
