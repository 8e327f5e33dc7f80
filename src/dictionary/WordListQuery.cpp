/*
 * Composes the word list's SELECT from a column line, a table line and an order line joined by
 * newlines. Both builders yield Id as column 0 and the headword as column 1, the positions
 * WordList::Rebuild reads. Only the phrase search carries a parameter.
 */
#include "dictionary/WordListQuery.h"

#include "dictionary/SchemaNames.h"

namespace WordListQuery {
namespace {

QString OrderLine(Order order) {
    switch (order) {
        case Order::Ascending:
            return QStringLiteral("order by cuvint asc");
        case Order::Plain:
            return QStringLiteral("order by cuvint");
        case Order::PhraseAscending:
            return QStringLiteral(" order by cuvint asc");
    }
    return {};
}

QString TableLine(Language source) {
    return QStringLiteral("from ") + QString::fromStdString(SchemaNames::Name("lista", source));
}

}  // namespace

Text Build(Language source, Spelling spelling, bool useVariant, Order order) {
    // The alias lets the shared "order by cuvint" sort by the chosen spelling's column.
    const QString select = useVariant && spelling != Spelling::WithI
                               ? QStringLiteral("Select Id, ") +
                                     QString::fromStdString(SchemaNames::HeadwordColumn(spelling)) +
                                     QStringLiteral(" as cuvint")
                               : QStringLiteral("Select Id, cuvint");
    return {select + u'\n' + TableLine(source) + u'\n' + OrderLine(order), std::nullopt};
}

// For "ana" the tests compare the whole entry, its first four characters with "ana " and its last
// four with " ana". So "ana are" matches and "anason" does not. Binding the text keeps quotes and
// wildcards in it literal.
Text PhraseSearch(Language source, const QString& text) {
    // substr() results carry no collation of their own: name it, so the tests
    // compare as the column does (letter case ignored, ş and ș one letter).
    const QString filter = QStringLiteral(
        "where cuvint = ?1 or substr(cuvint, 1, length(?1) + 1) = ?1 || ' ' collate ro"
        " or substr(cuvint, -(length(?1) + 1)) = ' ' || ?1 collate ro");
    return {QStringLiteral("Select Id, cuvint\n") + TableLine(source) + u'\n' + filter + u'\n' +
                OrderLine(Order::PhraseAscending),
            text};
}

}  // namespace WordListQuery
