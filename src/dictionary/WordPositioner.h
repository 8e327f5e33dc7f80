#pragma once

#include <QString>

// The current entry of a word list and positioning on it: what translation and
// word-form resolution need, whether the list is held in memory or read on demand.
class WordPositioner {
  public:
    virtual ~WordPositioner() = default;
    // Makes the first entry (list order) whose headword begins with the key,
    // compared under the store's collation and literally, the current one.
    // Never throws; on no match the current entry stays.
    virtual bool PositionOnPrefix(const QString& key) = 0;
    // Field 0 (Id) as text and field 1 (the headword as listed); "" with no current entry.
    virtual QString CurrentId() const = 0;
    virtual QString CurrentHeadword() const = 0;
};
