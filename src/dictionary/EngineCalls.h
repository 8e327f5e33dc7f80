#pragma once

#include <sqlcipher/sqlite3.h>

#include <string>

// Calls on an engine connection shared by the reader and the file check, which has no Qt.

// The engine's message for the last failed call, or that it had no memory for a connection.
std::string EngineMessage(sqlite3* db);

// Throws DatabaseError with the engine's message unless rc is SQLITE_OK.
void CheckEngine(sqlite3* db, int rc);

// Runs sql; throws DatabaseError with what went wrong.
void RunEngine(sqlite3* db, const char* sql);

// The engine's own checks for a file that is read: page cells verified as they are read, no
// value longer than a row the builder writes.
void CheckWhatIsRead(sqlite3* db);
