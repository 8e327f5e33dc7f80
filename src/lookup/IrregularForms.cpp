/*
 * Turns an irregular form into its base forms, either with one query per word or from a
 * per-language map filled at that language's first use. Both ways go through AddBase, so empty and
 * repeated bases are dropped and row order is kept.
 */
#include "lookup/IrregularForms.h"

#include "dictionary/SchemaNames.h"
#include "text/Collation.h"

namespace {

void AddBase(QStringList& bases, const QString& base) {
    if (!base.isEmpty() && !bases.contains(base)) bases.append(base);
}

}  // namespace

IrregularForms::Table& IrregularForms::TableOf(Language language) {
    if (const auto found = m_tables.find(language); found != m_tables.end()) return found->second;
    Statement& rows =
        m_statements.Get("select forma, baza from " + SchemaNames::Name("forme", language));
    Table table;
    while (rows.Step()) AddBase(table[Collation::Key(rows.ColumnText(0))], rows.ColumnText(1));
    // The table is stored only after the last row is read, so a query that throws leaves no
    // half-filled table behind.
    return m_tables.emplace(language, std::move(table)).first->second;
}

QStringList IrregularForms::BasesOf(const QString& form, Language language) {
    if (m_readTables) {
        const Table& table = TableOf(language);
        const auto found = table.find(Collation::Key(form));
        return found == table.end() ? QStringList() : found->second;
    }
    Statement& query = m_statements.Get("select baza from " + SchemaNames::Name("forme", language) +
                                        " where forma = ?1");
    query.Bind(1, form);
    QStringList bases;
    while (query.Step()) AddBase(bases, query.ColumnText(0));
    return bases;
}
