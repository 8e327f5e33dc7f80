#pragma once

#include <cstdint>

#include "dictionary/Sqlite.h"
#include "dictionary/WordPositioner.h"

// A word list read on demand through the headword index instead of fetched
// whole: for one-shot lookups that need a single position, not a list. Stands
// on the same entries the full list does, in the same order.
class WordCursor : public WordPositioner {
  public:
    // limba and dia are checked; the variant column is used when dia is not
    // empty and the list is Romanian, as the list built at start-up does.
    WordCursor(Database& db, const QString& limba, const QString& dia);

    // Back on the first entry, as a freshly built list stands.
    void First();
    bool PositionOnPrefix(const QString& key) override;
    QString CurrentId() const override { return m_id; }
    QString CurrentHeadword() const override { return m_headword; }

  private:
    Statement m_first;
    Statement m_atLeast;
    QString m_id;
    QString m_headword;
};
