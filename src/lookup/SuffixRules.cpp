/*
 * Reads the suffix rules of a language and ending from its table on first request and answers
 * repeats from a map.
 */
#include "lookup/SuffixRules.h"

#include "dictionary/QueryResult.h"
#include "dictionary/SchemaNames.h"

const std::vector<SuffixRules::Rule>& SuffixRules::ForLastCharacter(Language source,
                                                                    const QString& term) {
    const auto key = std::make_pair(source, term);
    if (const auto found = m_rules.find(key); found != m_rules.end()) return found->second;

    Statement& query =
        m_statements.Get("select distinct * from " + SchemaNames::Name("sufix", source) +
                         " where term = ?1 order by lung desc");
    query.Bind(1, term);
    QueryResult rows(query);
    std::vector<Rule> rules;
    for (; !rows.Eof(); rows.Next()) {
        rules.push_back({rows.Text(QStringLiteral("deriv")), rows.Integer(QStringLiteral("lung")),
                         rows.Text(QStringLiteral("inf"))});
    }
    // Inserting into a std::map does not move its other elements, so references returned earlier
    // stay valid. An ending without rules is kept too, as an empty vector.
    return m_rules.emplace(key, std::move(rules)).first->second;
}
