#pragma once

#include <span>
#include <string_view>

// Every object a dictionary file holds, as the builder creates it. The reader
// accepts a file only when its sqlite_master holds exactly these.
namespace DictionarySchema {

struct Object {
    std::string_view type;  // "table" or "index", as sqlite_master names it
    std::string_view name;
    std::string_view table;
    std::string_view sql;  // the statement, stored by the engine as written
};

std::span<const Object> Tables();
// Built after the rows are in.
std::span<const Object> Indexes();

// The SQL functions the lookups call; the only ones a reader may run.
std::span<const std::string_view> ReadFunctions();

}  // namespace DictionarySchema
