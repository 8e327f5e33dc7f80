#include "dictionary/WordListQuery.h"

#include "dictionary/SchemaNames.h"
#include "text/PlainSpelling.h"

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

Text PhraseSearch(Language source, const QString& text) {
    // Romanian is searched with diacritics set aside (casa finds casă), through
    // the column that holds that spelling. substr() results carry no collation
    // of their own: name it, so the tests compare as the column does (letter
    // case ignored, ş and ș one letter).
    const bool romanian = source == Language::Romanian;
    const QString column = romanian ? QStringLiteral("cuvintd") : QStringLiteral("cuvint");
    const QString filter =
        QStringLiteral(
            "where %1 = ?1 or substr(%1, 1, length(?1) + 1) = ?1 || ' ' collate ro"
            " or substr(%1, -(length(?1) + 1)) = ' ' || ?1 collate ro")
            .arg(column);
    return {QStringLiteral("Select Id, cuvint\n") + TableLine(source) + u'\n' + filter + u'\n' +
                OrderLine(Order::PhraseAscending),
            romanian ? WithoutDiacritics(text) : text};
}

}  // namespace WordListQuery
