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

QString TableLine(const QString& limba) {
    return QStringLiteral("from ") + SchemaNames::Name("lista", limba);
}

}  // namespace

Text Build(const QString& limba, const QString& dia, bool useVariant, Order order) {
    const QString column = SchemaNames::HeadwordColumn(dia);
    const QString select = useVariant && !dia.isEmpty() ? QStringLiteral("Select Id, ") + column +
                                                              QStringLiteral(" as cuvint")
                                                        : QStringLiteral("Select Id, cuvint");
    return {select + u'\n' + TableLine(limba) + u'\n' + OrderLine(order), std::nullopt};
}

Text PhraseSearch(const QString& limba, const QString& text) {
    // substr() results carry no collation of their own: name it, so the tests
    // compare as the column does (letter case ignored, ş and ș one letter).
    const QString filter = QStringLiteral(
        "where cuvint = ?1 or substr(cuvint, 1, length(?1) + 1) = ?1 || ' ' collate ro"
        " or substr(cuvint, -(length(?1) + 1)) = ' ' || ?1 collate ro");
    return {QStringLiteral("Select Id, cuvint\n") + TableLine(limba) + u'\n' + filter + u'\n' +
                OrderLine(Order::PhraseAscending),
            text};
}

}  // namespace WordListQuery
