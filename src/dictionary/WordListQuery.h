#pragma once

#include <QString>
#include <optional>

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

// limba and dia are checked; a variant column is used only when asked for
// (the caller decides by its own rule) and dia is not empty.
Text Build(const QString& limba, const QString& dia, bool useVariant, Order order);
// The list of entries equal to the text, beginning with the text and a blank,
// or ending with a blank and the text: plain column, untrimmed, literal.
Text PhraseSearch(const QString& limba, const QString& text);

}  // namespace WordListQuery
