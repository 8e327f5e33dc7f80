/*
 * Copies every row out of the statement at once, so later reads touch only memory. The accessors
 * go through At, which answers a null pointer where there is no cell; those taking a name resolve
 * it first with IndexOf, and so throw for an unknown column even when there are no rows.
 */
#include "dictionary/QueryResult.h"

QueryResult::QueryResult(Statement& statement) {
    const int columns = statement.ColumnCount();
    for (int c = 0; c < columns; ++c) m_names.append(statement.ColumnName(c));
    while (statement.Step()) {
        std::vector<Cell> row(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            Cell& cell = row[static_cast<std::size_t>(c)];
            // Asked before the text is fetched: fetching may convert the value, after which the
            // engine no longer defines its type.
            const int type = statement.ColumnType(c);
            cell.isNull = type == SQLITE_NULL;
            cell.isInteger = type == SQLITE_INTEGER;
            if (cell.isInteger) cell.number = statement.ColumnInt(c);
            if (!cell.isNull) cell.text = statement.ColumnText(c);
        }
        m_rows.push_back(std::move(row));
    }
}

const QueryResult::Cell* QueryResult::At(int column) const {
    if (Eof() || column < 0 || column >= m_names.size()) return nullptr;
    return &m_rows[m_row][static_cast<std::size_t>(column)];
}

int QueryResult::IndexOf(const QString& name) const {
    // Of two columns with the same name, the first wins.
    for (int c = 0; c < m_names.size(); ++c) {
        if (m_names[c].compare(name, Qt::CaseInsensitive) == 0) return c;
    }
    throw DatabaseError("no such column: " + name.toStdString());
}

QString QueryResult::Text(int column) const {
    const Cell* cell = At(column);
    return cell ? cell->text : QString();
}

QString QueryResult::Text(const QString& name) const { return Text(IndexOf(name)); }

std::int64_t QueryResult::Integer(int column) const {
    const Cell* cell = At(column);
    if (!cell || cell->isNull) return 0;
    if (cell->isInteger) return cell->number;
    bool ok = false;
    // Values of other types are parsed from their text: " 12 " gives 12, while "1.5" and an empty
    // text throw.
    const std::int64_t value = cell->text.trimmed().toLongLong(&ok);
    if (!ok) throw DatabaseError("'" + cell->text.toStdString() + "' is not a valid integer");
    return value;
}

std::int64_t QueryResult::Integer(const QString& name) const { return Integer(IndexOf(name)); }
