/*
 * Records looked-up words in the table history and keeps their number within a limit. Record
 * counts rows in memory and calls Trim only when that count passes the limit, so an ordinary
 * lookup costs one insert. The row id gives the age: Trim deletes the lowest ids and Words lists
 * the highest first.
 */
#include "history/History.h"

#include "dictionary/Sqlite.h"
#include "dictionary/TextLimits.h"

namespace {

std::int64_t CountRows(Database& db) {
    Statement count = db.Prepare("SELECT count(*) FROM history");
    count.Step();
    return count.ColumnInt(0);
}

}  // namespace

QString DirectionName(bool romanianSource) {
    return romanianSource ? QStringLiteral("ro-en") : QStringLiteral("en-ro");
}

History::History(Database& db, int mostWords)
    : m_db(db), m_mostWords(mostWords), m_rowsAtMost(CountRows(db)) {
    Trim();
}

void History::Record(const QString& asked, const QString& headword, const QString& direction,
                     std::int64_t time) {
    // With no headword found, the asked text itself becomes the word, so repeated misses also
    // share one row per direction.
    const bool found = !headword.isEmpty();
    // REPLACE deletes the older row and adds the new one last: the repeat goes to the top.
    Statement insert = m_db.Prepare(
        "INSERT OR REPLACE INTO history(word, asked, direction, found, time) "
        "VALUES(?, ?, ?, ?, ?)");
    // A long pasted text is kept as far as the store reads texts back.
    const QString kept = asked.left(static_cast<qsizetype>(kMaxTextCharacters));
    insert.Bind(1, found ? headword : kept)
        .Bind(2, kept)
        .Bind(3, direction)
        .Bind(4, std::int64_t{found})
        .Bind(5, time);
    insert.Step();
    // A replaced row is counted as well, so the count may run above the real number, never below
    // it through this step; Trim then counts again.
    ++m_rowsAtMost;
    if (m_rowsAtMost > m_mostWords) Trim();
}

void History::SetMostWords(int mostWords) {
    m_mostWords = mostWords;
    Trim();
}

void History::Trim() {
    m_rowsAtMost = CountRows(m_db);
    if (m_rowsAtMost <= m_mostWords) return;
    // With a limit of 3 and the ids 2, 5, 6 and 9, the LIMIT is 4 - 3 = 1 and only id 2, the
    // oldest, goes.
    Statement trim = m_db.Prepare(
        "DELETE FROM history WHERE id IN (SELECT id FROM history ORDER BY id LIMIT ?)");
    trim.Bind(1, m_rowsAtMost - m_mostWords);
    trim.Step();
    m_rowsAtMost = m_mostWords;
}

std::vector<HistoryWord> History::Words() const {
    std::vector<HistoryWord> words;
    Statement select = m_db.Prepare(
        "SELECT id, word, asked, direction, found, time FROM history ORDER BY id DESC");
    while (select.Step()) {
        words.push_back({select.ColumnInt(0), select.ColumnText(1), select.ColumnText(2),
                         select.ColumnText(3), select.ColumnInt(4) != 0, select.ColumnInt(5)});
    }
    return words;
}

// The row count is not lowered here: it is only an upper bound, and the next Trim corrects it.
// BEGIN requires that no transaction is open.
void History::Remove(const std::vector<std::int64_t>& ids) {
    m_db.Execute("BEGIN");
    Statement remove = m_db.Prepare("DELETE FROM history WHERE id = ?");
    for (const std::int64_t id : ids) remove.Reset().Bind(1, id).Step();
    m_db.Execute("COMMIT");
}

void History::Clear() {
    m_db.Execute("DELETE FROM history");
    m_rowsAtMost = 0;
}
