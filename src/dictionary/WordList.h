#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/HeadwordPool.h"
#include "dictionary/Sqlite.h"
#include "dictionary/WordListQuery.h"
#include "dictionary/WordPositioner.h"

// The alphabetical list of the source language's headwords,
// held whole in memory so that it rebuilds quickly and scrolls without fetching;
// compactly, as a million of them are a language's every headword.
class WordList : public WordPositioner {
  public:
    // Closes the list, runs the new text and opens it on its first entry. On an
    // error the list stays closed (empty) and the error is thrown.
    void Rebuild(Database& db, const WordListQuery::Text& query);
    void Close();

    qsizetype Count() const { return m_headwords.Count(); }
    // Differs from every other list's and from this one's before each Rebuild or Close:
    // what is built from the rows is known to be stale.
    std::uint64_t Generation() const { return m_generation; }
    bool IsEmpty() const { return m_ids.empty(); }
    qsizetype CurrentRow() const { return m_row; }
    // Makes a row current (a click on the grid); out-of-range rows are ignored.
    void SetCurrentRow(qsizetype row);
    bool Eof() const { return m_eof; }

    void Next();
    void Prior();
    void MoveBy(qsizetype rows);

    std::int64_t IdAt(qsizetype row) const;
    QString HeadwordAt(qsizetype row) const;
    // Reading rows in order is cheapest (HeadwordPool).
    std::string Utf8At(qsizetype row) const { return m_headwords.At(row); }
    // The same without a copy, valid until the list's next read.
    std::string_view ViewAt(qsizetype row) const { return m_headwords.View(row); }
    // The row of the entry with this identifier and headword; -1 when the list lacks it.
    qsizetype RowOf(std::int64_t id, const QString& headword) const;
    // The rows [first, second) of [from, to) whose headwords begin with the key
    // (Collation::Key); the list is in collation order, so they are contiguous.
    std::pair<qsizetype, qsizetype> RowsBeginningWith(const std::u32string& key, qsizetype from,
                                                      qsizetype to) const;

    bool PositionOnPrefix(const QString& key) override;
    QString CurrentId() const override;
    QString CurrentHeadword() const override;

  private:
    HeadwordPool m_headwords;
    // Identifiers in 32 bits; the rare one that does not fit is kept aside, by row.
    std::vector<std::uint32_t> m_ids;
    std::vector<std::pair<qsizetype, std::int64_t>> m_wideIds;
    qsizetype m_row = 0;
    bool m_eof = true;
    std::uint64_t m_generation = 0;
};
