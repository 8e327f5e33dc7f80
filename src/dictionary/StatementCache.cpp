/*
 * Keeps one prepared statement per SQL text, preparing it at the first request.
 */
#include "dictionary/StatementCache.h"

Statement& StatementCache::Get(const std::string& sql) {
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        found = m_statements.emplace(sql, m_db.Prepare(sql)).first;
    }
    return found->second.Reset();
}
