/*
 * Turns failed SQLite calls into DatabaseError exceptions and sets the limits a connection applies
 * to a file it reads.
 */
#include "dictionary/EngineCalls.h"

#include "dictionary/DatabaseError.h"
#include "dictionary/TextLimits.h"

std::string EngineMessage(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

void CheckEngine(sqlite3* db, int rc) {
    if (rc != SQLITE_OK) throw DatabaseError(EngineMessage(db));
}

void RunEngine(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : EngineMessage(db);
        // sqlite3_exec leaves its message for the caller to free, so it is copied above and
        // released before the throw.
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

void CheckWhatIsRead(sqlite3* db) {
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxRowBytes);
    RunEngine(db, "PRAGMA cell_size_check=ON");
}
