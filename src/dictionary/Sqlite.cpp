#include "dictionary/Sqlite.h"

#include <unistd.h>

#include <QFile>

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

std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// The engine's allocation statistics take a global mutex on every allocation;
// nothing reads them. Possible only before the engine's first use.
void ConfigureEngineOnce() {
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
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

void Statement::Fail() const { throw DatabaseError(Message(m_db)); }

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

bool Statement::Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const std::string message = Message(m_db);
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
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))};
}

QString Statement::ColumnText(int column) const {
    const std::string_view utf8 = ColumnUtf8(column);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Database::Database(const QString& path, Mode mode, const QString& password) {
    ConfigureEngineOnce();
    const QByteArray file = QFile::encodeName(path);
    const bool writable =
        mode == Mode::Create || (mode == Mode::Exclusive && access(file.constData(), W_OK) == 0);
    int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (mode == Mode::Create) flags |= SQLITE_OPEN_CREATE;
    // A connection is used by one thread only: no mutex around every call.
    flags |= SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const std::string message = Message(m_db);
        sqlite3_close(m_db);
        throw DatabaseError(message);
    }
    try {
        if (!password.isEmpty()) {
            const QByteArray key = password.toUtf8();
            if (sqlite3_key(m_db, key.constData(), static_cast<int>(key.size())) != SQLITE_OK) {
                throw DatabaseError(Message(m_db));
            }
        }
        if (sqlite3_create_collation_v2(m_db, Collation::kName, SQLITE_UTF8, nullptr, CompareRo,
                                        nullptr) != SQLITE_OK) {
            throw DatabaseError(Message(m_db));
        }
        if (sqlite3_create_function_v2(m_db, "velta_end_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       nullptr, EndKey, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw DatabaseError(Message(m_db));
        }
        // A wrong key only shows at the first read.
        Statement probe(m_db, "SELECT count(*) FROM sqlite_master");
        probe.Step();
        // Locks once taken are kept: no lock and unlock around every statement.
        // A reader keeps a shared lock, which only writers notice.
        Execute("PRAGMA locking_mode=EXCLUSIVE");
        if (mode == Mode::Exclusive && writable) {
            // The locking mode alone still lets readers in; one exclusive
            // transaction takes the lock and the mode keeps it.
            Execute("BEGIN EXCLUSIVE; COMMIT;");
        }
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

Database::~Database() { sqlite3_close(m_db); }

bool Database::IsReadOnly() const { return sqlite3_db_readonly(m_db, "main") == 1; }

void Database::Execute(std::string_view sql) {
    const std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : Message(m_db);
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}
