#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dictionary/Languages.h"
#include "dictionary/Sqlite.h"

// The names a sense's ids stand for in one target language (part of speech,
// dictionary type, label), read once from their three small tables, so that a
// caller building many documents reads the senses from matrix alone.
class SenseNames {
  public:
    // One table's rows by ID.
    class Table {
      public:
        // Whether the table has a row for the id: the join keeps only such senses.
        bool Contains(std::int64_t id) const { return m_names.contains(id); }
        // The name as the joined column reads it; a stored text the reader
        // refuses throws DatabaseError, as reading that column does.
        std::string_view Name(std::int64_t id) const;

      private:
        friend class SenseNames;
        // nullopt: the reader refused the text.
        std::unordered_map<std::int64_t, std::optional<std::string>> m_names;
    };

    // nullopt when a table cannot be read: the joined query then meets what is wrong.
    static std::optional<SenseNames> Read(Database& db, Language target);

    Table parts;
    Table types;
    Table labels;
};
