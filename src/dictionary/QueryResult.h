#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "dictionary/Sqlite.h"

// A whole query result held in memory with a current row that starts on the
// first row. Columns are read by position or by name (letter case ignored);
// a null, and every column when there is no current row, reads as "" or 0.
class QueryResult {
  public:
    QueryResult() = default;
    // Runs the statement to its end.
    explicit QueryResult(Statement& statement);

    bool Eof() const { return m_row >= m_rows.size(); }
    void Next() {
        if (!Eof()) ++m_row;
    }
    std::size_t RowCount() const { return m_rows.size(); }

    QString Text(int column) const;
    QString Text(const QString& name) const;
    // Throws DatabaseError when the value is text that is not a whole number.
    std::int64_t Integer(int column) const;
    std::int64_t Integer(const QString& name) const;

  private:
    struct Cell {
        bool isNull = true;
        bool isInteger = false;
        std::int64_t number = 0;
        QString text;
    };
    const Cell* At(int column) const;
    int IndexOf(const QString& name) const;

    QStringList m_names;
    std::vector<std::vector<Cell>> m_rows;
    std::size_t m_row = 0;
};
