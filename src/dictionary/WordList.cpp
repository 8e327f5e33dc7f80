/*
 * Fills parallel stores of headwords and identifiers from one query and keeps a cursor over them,
 * a row number being the index into both. Prefix searches rely on the query returning rows in
 * collation order. The cursor stays on a real row even at the end: Eof is a separate flag, so the
 * current entry can still be read there.
 */
#include "dictionary/WordList.h"

#include <algorithm>
#include <atomic>

#include "text/Collation.h"

void WordList::Close() {
    // One counter serves all lists, and its first value handed out is 1, so a closed or rebuilt
    // list never shares the 0 of an untouched one.
    static std::atomic<std::uint64_t> generations{0};
    m_generation = ++generations;
    m_headwords.Clear();
    m_ids.clear();
    m_wideIds.clear();
    m_row = 0;
    m_eof = true;
}

void WordList::Rebuild(Database& db, const WordListQuery::Text& query) {
    Close();
    try {
        Statement statement = db.Prepare(query.sql.toStdString());
        if (query.parameter) statement.Bind(1, *query.parameter);
        while (statement.Step()) {
            const std::int64_t id = statement.ColumnInt(0);
            const auto narrow = static_cast<std::uint32_t>(id);
            // Count() is still this row's number, as the headword is appended below. An id of
            // 4294967301 is stored as 5 and kept whole here; a negative one fails the comparison
            // too. Rows are added in ascending order, which IdAt's binary search needs.
            if (narrow != id) m_wideIds.emplace_back(Count(), id);
            m_ids.push_back(narrow);
            m_headwords.Append(statement.ColumnUtf8(1));
        }
    } catch (...) {
        // Drops a half-read list, whose identifiers may outnumber its headwords by one.
        Close();
        throw;
    }
    m_eof = IsEmpty();
}

std::int64_t WordList::IdAt(qsizetype row) const {
    if (!m_wideIds.empty()) {
        const auto wide = std::lower_bound(m_wideIds.begin(), m_wideIds.end(), row,
                                           [](const std::pair<qsizetype, std::int64_t>& entry,
                                              qsizetype r) { return entry.first < r; });
        if (wide != m_wideIds.end() && wide->first == row) return wide->second;
    }
    return m_ids[static_cast<std::size_t>(row)];
}

QString WordList::HeadwordAt(qsizetype row) const {
    const std::string utf8 = Utf8At(row);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void WordList::SetCurrentRow(qsizetype row) {
    if (row < 0 || row >= Count()) return;
    m_row = row;
    m_eof = false;
}

void WordList::Next() {
    if (IsEmpty()) return;
    if (m_row + 1 < Count()) {
        ++m_row;
        m_eof = false;
    } else {
        m_eof = true;
    }
}

void WordList::Prior() {
    if (IsEmpty()) return;
    if (m_row > 0) --m_row;
    m_eof = false;
}

void WordList::MoveBy(qsizetype rows) {
    if (IsEmpty()) return;
    const qsizetype target = m_row + rows;
    // Judged before the clamp: of 10 rows, moving 5 on from row 7 aims at 12, so the cursor rests
    // on row 9 with Eof set. Moving back past the start stops at row 0 without it.
    m_eof = rows > 0 && target >= Count();
    m_row = std::clamp<qsizetype>(target, 0, Count() - 1);
}

bool WordList::PositionOnPrefix(const QString& key) {
    const std::u32string weights = Collation::Key(key);
    const qsizetype row = m_headwords.FirstNotBefore(0, Count(), [&weights](std::string_view text) {
        return Collation::ComparePrefix(text, weights) < 0;
    });
    // The count is tested first, as there is no row to view when every headword sorts before the
    // key. A miss leaves the cursor where it was.
    if (row == Count() || Collation::ComparePrefix(m_headwords.View(row), weights) != 0) {
        return false;
    }
    m_row = row;
    m_eof = false;
    return true;
}

std::pair<qsizetype, qsizetype> WordList::RowsBeginningWith(const std::u32string& key,
                                                            qsizetype from, qsizetype to) const {
    const qsizetype first = m_headwords.FirstNotBefore(from, to, [&key](std::string_view text) {
        return Collation::ComparePrefix(text, key) < 0;
    });
    // Passes over the matches as well: among arm, casa, casnic, dor the key of "cas" gives [1, 3).
    // Without a match both ends are equal.
    const qsizetype end = m_headwords.FirstNotBefore(first, to, [&key](std::string_view text) {
        return Collation::ComparePrefix(text, key) <= 0;
    });
    return {first, end};
}

QString WordList::CurrentId() const { return IsEmpty() ? QString() : QString::number(IdAt(m_row)); }

QString WordList::CurrentHeadword() const { return IsEmpty() ? QString() : HeadwordAt(m_row); }

qsizetype WordList::RowOf(std::int64_t id, const QString& headword) const {
    const QByteArray utf8 = headword.toUtf8();
    const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    const auto [first, last] = RowsBeginningWith(Collation::Key(headword), 0, Count());
    // Rows equal to the key come first among those beginning with it.
    for (qsizetype row = first; row < last && Collation::Compare(ViewAt(row), text) == 0; ++row) {
        if (IdAt(row) == id) return row;
    }
    return -1;
}
