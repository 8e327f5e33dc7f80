#pragma once

#include <sqlcipher/sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

// Compares a file's sqlite_master with the objects the builder writes.
namespace SchemaCheck {

struct Row {
    std::string type;
    std::string name;
    std::string table;
    std::int64_t rootPage = 0;
    std::string sql;
};

// The rows of sqlite_master. Reading them makes the engine load and parse the
// whole schema, which a crafted file can crash: only on a connection that may die.
std::vector<Row> ReadRows(sqlite3* db);

// What is wrong, e.g. "unexpected view lista1" or "missing table matrix: ...
// must be rebuilt ...";
// empty when the rows are exactly the builder's objects.
std::string Problem(const std::vector<Row>& rows);

}  // namespace SchemaCheck
