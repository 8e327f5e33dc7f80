#pragma once

#include <sqlcipher/sqlite3.h>

#include <QString>
#include <cstdint>
#include <string_view>

#include "dictionary/DatabaseError.h"

// A prepared statement; reset and rebound for each use.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;

    Statement& Bind(int index, const QString& text);
    Statement& Bind(int index, std::string_view utf8);
    // Without a copy: the text must stay as it is until the statement is stepped.
    Statement& BindStatic(int index, std::string_view utf8);
    Statement& Bind(int index, std::int64_t number);
    Statement& BindBlob(int index, std::string_view bytes);
    Statement& Reset();
    // For a statement whose every parameter is bound anew before each step:
    // the old values are left in place, not cleared.
    Statement& ResetForRebind();

    // Steps to the next row; false once the result is exhausted.
    bool Step();

    int ColumnCount() const;
    QString ColumnName(int column) const;
    bool IsNull(int column) const;
    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    std::string_view ColumnUtf8(int column) const;
    QString ColumnText(int column) const;

  private:
    [[noreturn]] void Fail() const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// An open connection with the store's collation and functions registered.
class Database {
  public:
    enum class Mode {
        // Every reader: read-only and immutable, checked first; nothing is
        // ever written to a dictionary, so any number of readers share it.
        ReadOnly,
        // Dictionary builders: a new file.
        Create,
    };

    Database(const QString& path, Mode mode, const QString& password);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* Handle() const { return m_db; }
    void Execute(std::string_view sql);
    Statement Prepare(std::string_view sql) { return Statement(m_db, sql); }

  private:
    sqlite3* m_db = nullptr;
};
