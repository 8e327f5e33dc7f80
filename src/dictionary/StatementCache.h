#pragma once

#include <map>
#include <string>

#include "dictionary/Sqlite.h"

// Prepared statements kept by their SQL text, so repeated lookups skip the
// parse. Each returned statement is reset and unbound.
class StatementCache {
  public:
    explicit StatementCache(Database& db) : m_db(db) {}
    Statement& Get(const std::string& sql);
    Database& Db() { return m_db; }

  private:
    Database& m_db;
    std::map<std::string, Statement, std::less<>> m_statements;
};
