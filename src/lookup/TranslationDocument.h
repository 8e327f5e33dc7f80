#pragma once

#include <QByteArray>
#include <map>
#include <optional>
#include <tuple>

#include "dictionary/Languages.h"
#include "dictionary/Sqlite.h"
#include "dictionary/WordPositioner.h"

// Builds the RTF translation document of the current entry: its senses grouped
// by dictionary and part of speech, then the set phrases that begin or end with
// it. nullopt when the entry has no sense (the pane then keeps what it shows).
// Query errors throw DatabaseError.
class TranslationDocument {
  public:
    explicit TranslationDocument(Database& db) : m_db(db) {}

    std::optional<QByteArray> Build(const WordPositioner& entry, const Languages& languages);

  private:
    // Prepared once per direction and spelling, each when first needed.
    struct Queries {
        std::optional<Statement> senses;
        std::optional<Statement> target;
        std::optional<Statement> phrasesByStart;
        std::optional<Statement> phrasesByEnd;
    };

    Database& m_db;
    QByteArray m_buffer;
    std::map<std::tuple<Language, Language, Spelling>, Queries> m_queries;
};
