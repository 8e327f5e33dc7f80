/*
 * Keeps the starred words in the table favourites, where a headword and its direction together
 * identify a row. Toggle and Contains both rest on Find; Toggle either removes the row found or
 * inserts a new one with an empty note. Each call goes straight to the database, with no copy held
 * in memory.
 */
#include "history/Favourites.h"

#include <stdexcept>

#include "dictionary/Sqlite.h"
#include "dictionary/TextLimits.h"

std::optional<std::int64_t> Favourites::Find(const QString& headword,
                                             const QString& direction) const {
    Statement find = m_db.Prepare("SELECT id FROM favourites WHERE headword = ? AND direction = ?");
    find.Bind(1, headword).Bind(2, direction);
    if (!find.Step()) return std::nullopt;
    return find.ColumnInt(0);
}

bool Favourites::Toggle(const QString& headword, const QString& direction, std::int64_t time) {
    if (const auto id = Find(headword, direction)) {
        Remove({*id});
        return false;
    }
    Statement insert =
        m_db.Prepare("INSERT INTO favourites(headword, direction, note, time) VALUES(?, ?, '', ?)");
    insert.Bind(1, headword).Bind(2, direction).Bind(3, time);
    insert.Step();
    return true;
}

bool Favourites::Contains(const QString& headword, const QString& direction) const {
    return Find(headword, direction).has_value();
}

// The length is checked before anything is written, in UTF-16 units: 1000 are accepted, 1001
// refused. An id that no longer exists changes no row.
void Favourites::SetNote(std::int64_t id, const QString& note) {
    if (static_cast<std::size_t>(note.size()) > kMostNoteCharacters) {
        throw std::invalid_argument(
            "O notă are cel mult 1000 de caractere/ A note holds at most 1000 characters");
    }
    Statement update = m_db.Prepare("UPDATE favourites SET note = ? WHERE id = ?");
    update.Bind(1, note).Bind(2, id);
    update.Step();
}

std::vector<FavouriteWord> Favourites::Words() const {
    std::vector<FavouriteWord> words;
    Statement select =
        m_db.Prepare("SELECT id, headword, direction, note, time FROM favourites ORDER BY id DESC");
    // The order comes from the id, not the time: a new row gets an id above the highest present,
    // so the latest star is first.
    while (select.Step()) {
        words.push_back({select.ColumnInt(0), select.ColumnText(1), select.ColumnText(2),
                         select.ColumnText(3), select.ColumnInt(4)});
    }
    return words;
}

void Favourites::Remove(const std::vector<std::int64_t>& ids) {
    // SQLite does not nest BEGIN, so this, and Toggle when it removes a star, must not be called
    // inside an open transaction.
    m_db.Execute("BEGIN");
    Statement remove = m_db.Prepare("DELETE FROM favourites WHERE id = ?");
    for (const std::int64_t id : ids) remove.Reset().Bind(1, id).Step();
    m_db.Execute("COMMIT");
}
