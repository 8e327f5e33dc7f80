// A well-formed dictionary changed through SQL: the input is statements run on a copy of the
// dictionary VELTA_FUZZ_DICTIONARY names (rows changed, added or removed, tables and indexes
// dropped or made anew, the schema rewritten), then the copy goes through what the program and
// velta-lookup do with a file. Byte mutations rarely get past the page checks; these reach the
// queries with rows and schemas of every shape.
#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DictionaryExercise.h"
#include "ScratchDictionary.h"
#include "dictionary/Sqlite.h"

namespace {

QByteArray g_base;

// The statements touch the copy only: no other file attached or written, no extension loaded,
// and of the pragmas only the one that lets the schema itself be rewritten.
int OnlyTheCopy(void*, int action, const char* first, const char*, const char*, const char*) {
    switch (action) {
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
            return SQLITE_DENY;
        case SQLITE_PRAGMA:
            return first != nullptr && std::strcmp(first, "writable_schema") == 0 ? SQLITE_OK
                                                                                  : SQLITE_DENY;
        case SQLITE_FUNCTION:
            return first != nullptr && std::strcmp(first, "load_extension") == 0 ? SQLITE_DENY
                                                                                 : SQLITE_OK;
        default:
            return SQLITE_OK;
    }
}

// Ends a statement that runs too long (a recursive query, a huge join).
int Budget(void* steps) { return ++*static_cast<int*>(steps) > 2000; }

void Change(const QString& path, const std::uint8_t* data, std::size_t size) {
    try {
        Database db(path, Database::Mode::Create, QString());
        sqlite3* handle = db.Handle();
        sqlite3_set_authorizer(handle, OnlyTheCopy, nullptr);
        int steps = 0;
        sqlite3_progress_handler(handle, 1000, Budget, &steps);
        const std::string sql(reinterpret_cast<const char*>(data), size);
        sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
        sqlite3_set_authorizer(handle, nullptr, nullptr);
    } catch (const DatabaseError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* base = std::getenv("VELTA_FUZZ_DICTIONARY");
    QFile file(QString::fromLocal8Bit(base != nullptr ? base : ""));
    if (base == nullptr || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fuzz_dictionary_sql: VELTA_FUZZ_DICTIONARY names no dictionary\n");
        std::exit(2);
    }
    g_base = file.readAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = WriteScratchDictionary(g_base);
    if (path.isEmpty()) return 0;
    Change(path, data, size);
    ExerciseDictionaryFile(path);
    return 0;
}
