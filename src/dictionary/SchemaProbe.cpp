#include "dictionary/SchemaProbe.h"

#include <sqlcipher/sqlite3.h>

#include "dictionary/DatabaseError.h"
#include "dictionary/DescriptorVfs.h"
#include "dictionary/EngineCalls.h"
#include "dictionary/SchemaCheck.h"

std::string ProbeDictionarySchema(int descriptor, std::string_view password) {
    sqlite3* db = nullptr;
    try {
        // As the reader opens it, with the engine's checks of what it reads; the
        // store's collation and function are not needed to load a schema.
        const std::string uri = DescriptorUri(descriptor);
        CheckEngine(db,
                    sqlite3_open_v2(uri.c_str(), &db,
                                    SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                    DescriptorVfs()));
        if (!password.empty()) {
            CheckEngine(db, sqlite3_key(db, password.data(), static_cast<int>(password.size())));
        }
        CheckWhatIsRead(db);
        const std::string problem = SchemaCheck::Problem(SchemaCheck::ReadRows(db));
        sqlite3_close(db);
        return problem.empty() ? "O" : 'S' + problem;
    } catch (const DatabaseError& e) {
        sqlite3_close(db);
        return 'E' + std::string(e.what());
    }
}
