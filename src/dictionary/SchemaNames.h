#pragma once

#include <QString>
#include <string>

#include "dictionary/Languages.h"

// Table and column names formed from a language and a spelling: the only place,
// besides the settings file, where their codes appear.
namespace SchemaNames {

// stem + code, e.g. ("lista", Romanian) -> "lista1".
std::string Name(const char* stem, Language language);
// "cuvint", "cuvinta" or "cuvintd": the Romanian word table's column of a spelling.
std::string HeadwordColumn(Spelling spelling);

}  // namespace SchemaNames
