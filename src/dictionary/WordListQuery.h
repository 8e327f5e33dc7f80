#pragma once

#include <QString>
#include <optional>

#include "dictionary/Languages.h"

// The SQL text of the word list in each of its variants.
namespace WordListQuery {

enum class Order {
    Ascending,        // "order by cuvint asc": creation, direction switch, spelling "Set"
    Plain,            // "order by cuvint": leaving the phrase search
    PhraseAscending,  // " order by cuvint asc": a phrase search
};

struct Text {
    QString sql;
    std::optional<QString> parameter;  // the phrase search's text, bound as ?1
};

// The spelling's column is used only when asked for (the caller decides by its
// own rule) and the spelling is not the one with î.
Text Build(Language source, Spelling spelling, bool useVariant, Order order);
// The list of entries equal to the text, beginning with the text and a blank,
// or ending with a blank and the text: plain column, untrimmed, literal.
Text PhraseSearch(Language source, const QString& text);

}  // namespace WordListQuery
