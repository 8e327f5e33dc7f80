/*
 * Loads id-to-name tables for one target language into hash maps. A table that cannot be queried
 * makes Read give up on all of them, while a single refused text only leaves its id without a
 * name, and the error waits until Name is asked for it.
 */
#include "lookup/SenseNames.h"

#include "dictionary/SchemaNames.h"
#include "dictionary/TextLimits.h"

namespace {

// ID is the rowid: always a distinct whole number.
void ReadTable(Database& db, const std::string& table, const char* column,
               std::unordered_map<std::int64_t, std::optional<std::string>>& names) {
    Statement rows = db.Prepare(std::string("select ID, ") + column + " from " + table);
    while (rows.Step()) {
        std::optional<std::string> name;
        try {
            name.emplace(rows.ColumnUtf8(1));
        } catch (const DatabaseError&) {
            // Refused only when read, as the joined column is.
        }
        names.emplace(rows.ColumnInt(0), std::move(name));
    }
}

}  // namespace

std::string_view SenseNames::Table::Name(std::int64_t id) const {
    // An id without a row makes at throw std::out_of_range, not DatabaseError, so check Contains
    // first.
    const std::optional<std::string>& name = m_names.at(id);
    if (!name) throw DatabaseError(kTooLongText);
    // The view points into the map's string and must not outlive this table.
    return *name;
}

std::optional<SenseNames> SenseNames::Read(Database& db, Language target) {
    SenseNames names;
    try {
        ReadTable(db, SchemaNames::Name("Parte", target), "Parte", names.parts.m_names);
        ReadTable(db, SchemaNames::Name("Dtype", target), "Dictionar", names.types.m_names);
        ReadTable(db, SchemaNames::Name("Abreviere", target), "Abreviere", names.labels.m_names);
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
    return names;
}
