#include "dictionary/Sqlite.h"

#include <sys/stat.h>

#include <QFile>
#include <optional>
#include <set>
#include <tuple>

#include "dictionary/CheckedDictionaries.h"
#include "dictionary/DescriptorVfs.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/DictionarySchema.h"
#include "dictionary/EngineCalls.h"
#include "dictionary/IsolatedCall.h"
#include "dictionary/TextLimits.h"
#include "text/Collation.h"

namespace {

int CompareRo(void*, int leftLength, const void* left, int rightLength, const void* right) {
    return Collation::Compare(std::string_view(static_cast<const char*>(left), leftLength),
                              std::string_view(static_cast<const char*>(right), rightLength));
}

// velta_end_key(text): Collation::ReversedSortKey as a blob. An index on it
// answers "ends with" (an index on a collated expression is never used).
void EndKey(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    const std::string key = Collation::ReversedSortKey(
        std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(arguments[0]))));
    sqlite3_result_blob(context, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// The engine's allocation statistics take a global mutex on every allocation;
// nothing reads them. Each connection's page cache starts with room for 16
// pages, not this build's hundred: filling in 400 kB costs a lookup process
// about 0.2 ms, and one lookup reads a dozen pages. Possible only before the
// engine's first use.
void ConfigureEngineOnce() {
    constexpr int kFirstCachePages = 16;
    static const bool configured =
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK &&
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, kFirstCachePages) == SQLITE_OK;
    static_cast<void>(configured);
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr) !=
        SQLITE_OK) {
        Fail();
    }
    if (!m_stmt) throw DatabaseError("empty statement");
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

Statement::Statement(Statement&& other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt) {
    other.m_stmt = nullptr;
}

void Statement::Fail() const { throw DatabaseError(EngineMessage(m_db)); }

Statement& Statement::Bind(int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Bind(index, std::string_view(utf8.constData(), utf8.size()));
}

Statement& Statement::Bind(int index, std::string_view utf8) {
    if (sqlite3_bind_text(m_stmt, index, utf8.data(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail();
    }
    return *this;
}

Statement& Statement::BindStatic(int index, std::string_view utf8) {
    if (sqlite3_bind_text(m_stmt, index, utf8.data(), static_cast<int>(utf8.size()),
                          SQLITE_STATIC) != SQLITE_OK) {
        Fail();
    }
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    if (sqlite3_bind_blob(m_stmt, index, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail();
    }
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t number) {
    if (sqlite3_bind_int64(m_stmt, index, number) != SQLITE_OK) Fail();
    return *this;
}

Statement& Statement::Reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    return *this;
}

Statement& Statement::ResetForRebind() {
    sqlite3_reset(m_stmt);
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const std::string message = rc == SQLITE_TOOBIG ? kTooLongText : EngineMessage(m_db);
    sqlite3_reset(m_stmt);
    throw DatabaseError(message);
}

int Statement::ColumnCount() const { return sqlite3_column_count(m_stmt); }

QString Statement::ColumnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

int Statement::ColumnType(int column) const { return sqlite3_column_type(m_stmt, column); }

std::int64_t Statement::ColumnInt(int column) const { return sqlite3_column_int64(m_stmt, column); }

std::string_view Statement::ColumnUtf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!text) return {};
    const std::string_view utf8(text,
                                static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)));
    if (IsTooLongText(utf8)) {
        throw DatabaseError(kTooLongText);
    }
    return utf8;
}

QString Statement::ColumnText(int column) const {
    const std::string_view utf8 = ColumnUtf8(column);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

namespace {

// The key, the store's collation and function, and for a file that is read the
// engine's own checks: page cells verified as they are read, no value longer
// than a row the builder writes.
void Configure(sqlite3* db, const QString& password, bool reading) {
    if (!password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        CheckEngine(db, sqlite3_key(db, key.constData(), static_cast<int>(key.size())));
    }
    CheckEngine(db, sqlite3_create_collation_v2(db, Collation::kName, SQLITE_UTF8, nullptr,
                                                CompareRo, nullptr));
    CheckEngine(
        db, sqlite3_create_function_v2(db, "velta_end_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       nullptr, EndKey, nullptr, nullptr, nullptr));
    if (reading) CheckWhatIsRead(db);
}

sqlite3* OpenConnection(const QByteArray& file, int flags, const char* vfs = nullptr) {
    sqlite3* db = nullptr;
    // A connection is used by one thread only: no mutex around every call.
    if (sqlite3_open_v2(file.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, vfs) != SQLITE_OK) {
        const std::string message = EngineMessage(db);
        sqlite3_close(db);
        throw DatabaseError(message);
    }
    return db;
}

// The checked file as this process's engine reads it.
sqlite3* OpenForReading(const QByteArray& engineUri) {
    return OpenConnection(engineUri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, DescriptorVfs());
}

using CheckedVersion = std::tuple<dev_t, ino_t, off_t, time_t, long, time_t, long>;

// Before this process's engine parses a byte of it: the schema is exactly the
// builder's, checked where a crash costs nothing, through the same open file.
void CheckSchema(const QString& path, const DictionaryFile& file, const QString& password) {
    const struct stat& status = file.Status();
    // A file is checked once for as long as it stays the same: any change to it
    // moves its change time on. Opened immutable, it is all the engine reads.
    static std::set<CheckedVersion> checked;
    const CheckedVersion version{
        status.st_dev,          status.st_ino,         status.st_size,        status.st_mtim.tv_sec,
        status.st_mtim.tv_nsec, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
    if (checked.contains(version)) return;
    if (CheckedDictionaries::Contains(status)) {
        checked.insert(version);
        return;
    }
    const std::optional<std::string> answer =
        CallIsolated(FileCheckProgram(), {"dictionary"}, password.toUtf8().toStdString(),
                     file.Descriptor(), std::chrono::seconds(20), 65536);
    if (!answer || answer->empty()) RefuseDictionary(path, "its schema cannot be read");
    switch (answer->front()) {
        case 'O':
            checked.insert(version);
            CheckedDictionaries::Add(status);
            return;
        case 'S':
            RefuseDictionary(path, answer->substr(1));
        default:
            throw DatabaseError(answer->substr(1));
    }
}

bool IsReadTable(std::string_view name) {
    if (name == "sqlite_master") return true;
    for (const DictionarySchema::Object& table : DictionarySchema::Tables()) {
        if (table.name == name) return true;
    }
    return false;
}

bool IsReadFunction(std::string_view name) {
    for (const std::string_view function : DictionarySchema::ReadFunctions()) {
        if (sqlite3_stricmp(function.data(), std::string(name).c_str()) == 0) return true;
    }
    return false;
}

// Once open, a reader's statements may only read the dictionary's tables and
// call the lookups' functions: no writes, pragmas, attachments or recursion.
int AuthorizeRead(void*, int action, const char* first, const char* second, const char*,
                  const char*) {
    switch (action) {
        case SQLITE_SELECT:
            return SQLITE_OK;
        case SQLITE_READ:
            return first && IsReadTable(first) ? SQLITE_OK : SQLITE_DENY;
        case SQLITE_FUNCTION:
            return second && IsReadFunction(second) ? SQLITE_OK : SQLITE_DENY;
        default:
            return SQLITE_DENY;
    }
}

}  // namespace

Database::Database(const QString& path, Mode mode, const QString& password) {
    ConfigureEngineOnce();
    if (mode == Mode::Create) {
        m_db = OpenConnection(QFile::encodeName(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    } else {
        const DictionaryFile file(path);
        CheckSchema(path, file, password);
        m_db = OpenForReading(file.EngineUri());
    }
    try {
        const bool reading = mode == Mode::ReadOnly;
        Configure(m_db, password, reading);
        // A wrong key only shows at the first read.
        Statement probe(m_db, "SELECT count(*) FROM sqlite_master");
        probe.Step();
        // A reader keeps one read transaction open: no statement then begins and
        // ends one of its own.
        if (reading) {
            Execute("BEGIN");
            sqlite3_set_authorizer(m_db, AuthorizeRead, nullptr);
        }
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

Database::~Database() { sqlite3_close(m_db); }

void Database::Execute(std::string_view sql) { RunEngine(m_db, std::string(sql).c_str()); }
