/*
 * Appends a language's code or a spelling's suffix to a stem: ("lista", English) gives "lista2".
 */
#include "dictionary/SchemaNames.h"

namespace SchemaNames {

std::string Name(const char* stem, Language language) {
    return stem + LanguageCode(language).toStdString();
}

std::string HeadwordColumn(Spelling spelling) {
    return "cuvint" + SpellingSuffix(spelling).toStdString();
}

}  // namespace SchemaNames
