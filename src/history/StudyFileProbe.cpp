/*
 * Holds the study file's table definitions and checks a file against them, read-only. The check
 * first compares every schema entry with the definitions and runs the engine's own check only if
 * they all match. An empty file has no entries and passes, which a newly created one relies on.
 */
#include "history/StudyFileProbe.h"

#include <sqlcipher/sqlite3.h>

// These texts both create the tables and recognise them. SQLite stores a CREATE statement as
// written, so even a changed space here would make existing files be refused as holding other
// tables.
const std::set<std::string>& StudyTables() {
    static const std::set<std::string> schema{
        "CREATE TABLE history(id INTEGER PRIMARY KEY, word TEXT NOT NULL, asked TEXT NOT NULL, "
        "direction TEXT NOT NULL, found INTEGER NOT NULL, time INTEGER NOT NULL, "
        "UNIQUE(word, direction))",
        "CREATE TABLE favourites(id INTEGER PRIMARY KEY, headword TEXT NOT NULL, "
        "direction TEXT NOT NULL, note TEXT NOT NULL, time INTEGER NOT NULL, "
        "UNIQUE(headword, direction))"};
    return schema;
}

std::string ProbeStudyFile(const char* file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open usually still hands back a connection, which has to be closed; closing
        // null does nothing.
        sqlite3_close(db);
        return "it cannot be opened";
    }
    std::string answer = "O";
    sqlite3_stmt* statement = nullptr;
    // Prepares the next query after releasing the previous one; the caller runs it. One statement
    // is live at a time, so the single finalize at the end is enough before closing.
    const auto step = [&](const char* sql) {
        sqlite3_finalize(statement);
        statement = nullptr;
        return sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
    };
    if (!step("SELECT type, name, sql FROM sqlite_master")) {
        answer = "it is not a database, or it is damaged";
    } else {
        int rc = 0;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            // The indexes SQLite makes for the UNIQUE constraints have no SQL text; an index
            // created by hand has one and is refused.
            const bool ours = std::string(type ? type : "") == "index" && sql == nullptr;
            if (!ours && !StudyTables().contains(sql ? sql : "")) answer = "it holds other tables";
        }
        // The loop ends on any result but a row, so an error halfway through must be told apart
        // from the regular end.
        if (rc != SQLITE_DONE) answer = "it is not a database, or it is damaged";
    }
    if (answer == "O" && step("PRAGMA quick_check")) {
        if (sqlite3_step(statement) != SQLITE_ROW ||
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) != "ok") {
            answer = "it is damaged";
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return answer;
}
