#pragma once

#include <cstdint>

#include "dictionary/Languages.h"
#include "dictionary/Sqlite.h"
#include "dictionary/WordPositioner.h"

// A word list read on demand through the headword index instead of fetched
// whole: for one-shot lookups that need a single position, not a list. Stands
// on the same entries the full list does, in the same order.
class WordCursor : public WordPositioner {
  public:
    // The spelling's column is used when the list is Romanian, as the list built
    // at start-up does.
    WordCursor(Database& db, Language source, Spelling spelling);

    // Back on the first entry, as a freshly built list stands.
    void First();
    bool PositionOnPrefix(const QString& key) override;
    QString CurrentId() const override { return m_id; }
    QString CurrentHeadword() const override { return m_headword; }

  private:
    Statement m_atLeast;
    // The first entry, read once: the dictionary does not change while it is open.
    QString m_firstId;
    QString m_firstHeadword;
    QString m_id;
    QString m_headword;
};
