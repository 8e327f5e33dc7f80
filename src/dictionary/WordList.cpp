#include "dictionary/WordList.h"

#include <algorithm>

#include "text/Collation.h"

void WordList::Close() {
    m_ids.clear();
    m_ends.clear();
    m_pool.clear();
    m_row = 0;
    m_eof = true;
}

void WordList::Rebuild(Database& db, const WordListQuery::Text& query) {
    Close();
    try {
        Statement statement = db.Prepare(query.sql.toStdString());
        if (query.parameter) statement.Bind(1, *query.parameter);
        while (statement.Step()) {
            m_ids.push_back(statement.ColumnInt(0));
            m_pool.append(statement.ColumnUtf8(1));
            m_ends.push_back(static_cast<std::uint32_t>(m_pool.size()));
        }
    } catch (...) {
        Close();
        throw;
    }
    m_eof = m_ids.empty();
}

std::string_view WordList::Utf8At(std::size_t row) const {
    const std::uint32_t begin = row == 0 ? 0 : m_ends[row - 1];
    return std::string_view(m_pool).substr(begin, m_ends[row] - begin);
}

QString WordList::HeadwordAt(qsizetype row) const {
    const std::string_view utf8 = Utf8At(static_cast<std::size_t>(row));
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
    m_eof = rows > 0 && target >= Count();
    m_row = std::clamp<qsizetype>(target, 0, Count() - 1);
}

bool WordList::PositionOnPrefix(const QString& key) {
    const std::u32string weights = Collation::Key(key);
    std::size_t low = 0;
    std::size_t high = m_ids.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (Collation::ComparePrefix(Utf8At(middle), weights) < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low == m_ids.size() || Collation::ComparePrefix(Utf8At(low), weights) != 0) return false;
    m_row = static_cast<qsizetype>(low);
    m_eof = false;
    return true;
}

std::pair<qsizetype, qsizetype> WordList::RowsBeginningWith(const std::u32string& key,
                                                            qsizetype from, qsizetype to) const {
    qsizetype low = from;
    qsizetype high = to;
    while (low < high) {  // the first row not before the key
        const qsizetype middle = low + (high - low) / 2;
        if (Collation::ComparePrefix(Utf8At(middle), key) < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    const qsizetype first = low;
    high = to;
    while (low < high) {  // the first row after the key's entries
        const qsizetype middle = low + (high - low) / 2;
        if (Collation::ComparePrefix(Utf8At(middle), key) == 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return {first, low};
}

QString WordList::CurrentId() const { return IsEmpty() ? QString() : QString::number(IdAt(m_row)); }

QString WordList::CurrentHeadword() const { return IsEmpty() ? QString() : HeadwordAt(m_row); }
