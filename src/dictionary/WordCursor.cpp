/*
 * Answers prefix lookups with one-row queries, so no list is loaded. The constructor reads the
 * first entry and stands on it; PositionOnPrefix then moves the current entry through a prepared
 * statement that it rebinds for each key.
 */
#include "dictionary/WordCursor.h"

#include "dictionary/SchemaNames.h"
#include "text/Collation.h"

namespace {

std::string Sql(Language source, Spelling spelling, bool fromKey) {
    const std::string column =
        source == Language::Romanian ? SchemaNames::HeadwordColumn(spelling) : "cuvint";
    const std::string where = fromKey ? " WHERE " + column + " >= ?1" : std::string();
    // Id breaks ties, so equal headwords give a fixed first row.
    return "SELECT Id, " + column + " FROM " + SchemaNames::Name("lista", source) + where +
           " ORDER BY " + column + ", Id LIMIT 1";
}

}  // namespace

WordCursor::WordCursor(Database& db, Language source, Spelling spelling)
    : m_atLeast(db.Prepare(Sql(source, spelling, true))) {
    Statement first = db.Prepare(Sql(source, spelling, false));
    if (first.Step()) {
        m_firstId = QString::number(first.ColumnInt(0));
        m_firstHeadword = first.ColumnText(1);
    }
    First();
}

void WordCursor::First() {
    m_id = m_firstId;
    m_headword = m_firstHeadword;
}

bool WordCursor::PositionOnPrefix(const QString& key) {
    try {
        m_atLeast.Reset().Bind(1, key);
        if (!m_atLeast.Step()) return false;
        const std::u32string weights = Collation::Key(key);
        // The query returns the first headword not below the key, which may lie past the prefix: a
        // key "cas" could land on "cat".
        if (Collation::ComparePrefix(m_atLeast.ColumnUtf8(1), weights) != 0) return false;
        m_id = QString::number(m_atLeast.ColumnInt(0));
        m_headword = m_atLeast.ColumnText(1);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}
