#include "dictionary/SchemaCheck.h"

#include <cctype>
#include <set>
#include <string_view>

#include "dictionary/DictionarySchema.h"
#include "dictionary/Sqlite.h"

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

}  // namespace

std::vector<Row> ReadRows(sqlite3* db) {
    Statement statement(db, "SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master");
    std::vector<Row> rows;
    while (statement.Step()) {
        rows.push_back({std::string(statement.ColumnUtf8(0)), std::string(statement.ColumnUtf8(1)),
                        std::string(statement.ColumnUtf8(2)), statement.ColumnInt(3),
                        std::string(statement.ColumnUtf8(4))});
    }
    return rows;
}

std::string Problem(const std::vector<Row>& rows) {
    std::set<std::string_view> seen;
    std::set<std::int64_t> pages;
    for (const Row& row : rows) {
        const DictionarySchema::Object* expected = Expected(row.name);
        if (!expected || row.type != expected->type || !seen.insert(expected->name).second) {
            return "unexpected " + Kind(row) + ' ' + row.name;
        }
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
