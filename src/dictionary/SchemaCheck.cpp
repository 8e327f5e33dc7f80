/*
 * Loads a connection's sqlite_master into rows, then judges them without the engine against the
 * tables and indexes DictionarySchema lists. ReadRows throws when the engine fails or a text is
 * too long; Problem returns its first finding as words. Rows are judged before absent objects are
 * looked for, so something unexpected is reported ahead of something missing.
 */
#include "dictionary/SchemaCheck.h"

#include <cctype>
#include <set>
#include <string_view>

#include "dictionary/DatabaseError.h"
#include "dictionary/DictionarySchema.h"
#include "dictionary/TextLimits.h"

namespace SchemaCheck {
namespace {

const DictionarySchema::Object* Expected(std::string_view name) {
    for (const auto objects : {DictionarySchema::Tables(), DictionarySchema::Indexes()}) {
        for (const DictionarySchema::Object& object : objects) {
            if (object.name == name) return &object;
        }
    }
    return nullptr;
}

// The prefix must be given in lower case, since only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// "virtual table" for what sqlite_master lists as a table made by a module.
std::string Kind(const Row& row) {
    if (row.type == "table" && StartsWithNoCase(row.sql, "create virtual table")) {
        return "virtual table";
    }
    return row.type;
}

// A column's text; one longer than any the builder writes means a damaged file.
std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    // The length is asked for after the text, so that it counts the bytes of the UTF-8 form just
    // fetched.
    std::string utf8(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    if (IsTooLongText(utf8)) throw DatabaseError(kTooLongText);
    return utf8;
}

}  // namespace

std::vector<Row> ReadRows(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master", -1,
                           &statement, nullptr) != SQLITE_OK) {
        throw DatabaseError(sqlite3_errmsg(db));
    }
    std::vector<Row> rows;
    int rc;
    try {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            rows.push_back({Text(statement, 0), Text(statement, 1), Text(statement, 2),
                            sqlite3_column_int64(statement, 3), Text(statement, 4)});
        }
    } catch (...) {
        // A statement left open would keep the connection from closing.
        sqlite3_finalize(statement);
        throw;
    }
    // Taken before the finalize, which may change the connection's message; used only if the loop
    // ended on an error.
    const std::string message = rc == SQLITE_TOOBIG ? kTooLongText : sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) throw DatabaseError(message);
    return rows;
}

std::string Problem(const std::vector<Row>& rows) {
    std::set<std::string_view> seen;
    std::set<std::int64_t> pages;
    for (const Row& row : rows) {
        const DictionarySchema::Object* expected = Expected(row.name);
        // The name is recorded only once its type fits; a second row of that name then fails the
        // insert and is unexpected too.
        if (!expected || row.type != expected->type || !seen.insert(expected->name).second) {
            return "unexpected " + Kind(row) + ' ' + row.name;
        }
        // Page 1 holds sqlite_master itself, and a view or virtual table has root page 0. Two
        // objects may not share a root: after one on page 5, a second on 5 is refused.
        if (row.table != expected->table || row.sql != expected->sql || row.rootPage < 2 ||
            !pages.insert(row.rootPage).second) {
            return "unexpected definition of " + row.type + ' ' + row.name;
        }
    }
    for (const auto objects : {DictionarySchema::Tables(), DictionarySchema::Indexes()}) {
        for (const DictionarySchema::Object& object : objects) {
            // Every object there is the builder's: most likely a file that an
            // older builder wrote, before this one was added.
            if (!seen.contains(object.name)) {
                return "missing " + std::string(object.type) + ' ' + std::string(object.name) +
                       ": the file has an older layout and must be rebuilt with velta-mkdict";
            }
        }
    }
    return {};
}

}  // namespace SchemaCheck
