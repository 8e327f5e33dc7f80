#pragma once

#include <QByteArray>
#include <optional>

#include "dictionary/StatementCache.h"
#include "dictionary/WordPositioner.h"
#include "lookup/Languages.h"

// Builds the RTF translation document of the current entry: its senses grouped
// by dictionary and part of speech, then the set phrases that begin or end with
// it. nullopt when the entry has no sense (the pane then keeps what it shows).
// Query errors throw DatabaseError.
class TranslationDocument {
  public:
    explicit TranslationDocument(Database& db) : m_statements(db) {}

    std::optional<QByteArray> Build(const WordPositioner& entry, const Languages& languages,
                                    const QString& verbPrefix);

  private:
    StatementCache m_statements;
};
