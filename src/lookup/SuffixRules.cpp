/*
 * Reads suffix rules from the database and keeps them at two levels: the rows for one character,
 * and the merged, ordered list for a word ending. ForWordEnding builds its list from
 * ForLastCharacter, so plain and exact requests share the rows already read. The returned
 * references stay valid as more lists are added, because std::map does not move its elements.
 */
#include "lookup/SuffixRules.h"

#include <algorithm>

#include "dictionary/QueryResult.h"
#include "dictionary/SchemaNames.h"
#include "text/PlainSpelling.h"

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
        QString deriv = rows.Text(QStringLiteral("deriv"));
        // Must come before the push_back, which moves deriv away.
        QString plainDeriv = WithoutDiacritics(deriv);
        rules.push_back({std::move(deriv), rows.Integer(QStringLiteral("lung")),
                         rows.Text(QStringLiteral("inf")), std::move(plainDeriv)});
    }
    // A character without rules is kept as an empty list, so it is not queried again; a failing
    // query throws before anything is kept.
    return m_rules.emplace(key, std::move(rules)).first->second;
}

const std::vector<SuffixRules::Rule>& SuffixRules::ForWordEnding(Language source, char16_t last,
                                                                 bool plain) {
    const auto key = std::make_tuple(source, last, plain);
    if (const auto found = m_wordEndings.find(key); found != m_wordEndings.end()) {
        return found->second;
    }
    const std::u32string terms = plain ? LettersWithDiacritics(last) : std::u32string(1, last);
    std::vector<Rule> rules;
    for (const char32_t term : terms) {
        const auto& some = ForLastCharacter(source, QString(QChar(static_cast<char16_t>(term))));
        rules.insert(rules.end(), some.begin(), some.end());
    }
    // Turns the query's longest-first order around. Being stable, it keeps rules of equal lung in
    // letter order: 3, 1 from one letter and 2, 1 from the next give 1, 1, 2, 3, the first
    // letter's 1 leading.
    std::stable_sort(rules.begin(), rules.end(),
                     [](const Rule& a, const Rule& b) { return a.lung < b.lung; });
    return m_wordEndings.emplace(key, std::move(rules)).first->second;
}
