#pragma once

#include <QString>

// Table and column names formed from the language codes and the spelling
// suffix. Only "1"/"2" and ""/"a"/"d" are ever formed into names; anything else
// throws a DatabaseError worded as the engine words a missing table.
namespace SchemaNames {

bool IsLanguageCode(const QString& code);
bool IsSpellingSuffix(const QString& dia);

// The code itself, once checked; the error names stem + code as a missing table.
const QString& CheckedCode(const char* stem, const QString& code);
// stem + code, e.g. ("lista", "1") -> "lista1".
QString Name(const char* stem, const QString& code);
// "cuvint" + dia, only for the Romanian word table.
QString HeadwordColumn(const QString& dia);

}  // namespace SchemaNames
