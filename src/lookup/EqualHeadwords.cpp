#include "lookup/EqualHeadwords.h"

#include <QStringList>
#include <algorithm>

#include "dictionary/SchemaNames.h"
#include "text/Collation.h"
#include "text/PlainSpelling.h"

namespace {

// The column the list shows, searched through the one that sets diacritics aside.
std::string EqualSql(const Languages& languages) {
    if (languages.source == Language::English) {
        return "select Id, cuvint from lista2 where cuvint = ?1 order by cuvint, Id limit " +
               std::to_string(EqualHeadwords::kMost);
    }
    // The few rows come in the index's order and are put in list order here: a sort in the
    // engine costs more than the search.
    const std::string shown = SchemaNames::HeadwordColumn(languages.spelling);
    // The plain spelling's index finds them; ordering them through the shown column's index
    // would read the whole list.
    return "select Id, " + shown + " from lista1 indexed by lista1_cuvintd where cuvintd = ?1";
}

// Romanian only, as the list shows it.
std::string ShownEqualSql(const Languages& languages) {
    const std::string shown = SchemaNames::HeadwordColumn(languages.spelling);
    return "select Id, " + shown + " from lista1 where " + shown + " = ?1 order by " + shown +
           ", Id limit " + std::to_string(EqualHeadwords::kMost);
}

bool KeepsDiacritics(const QString& headword, const QString& text) {
    if (headword.size() != text.size()) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = text[i].unicode();
        if (IsRomanianDiacritic(c) &&
            Collation::Weight(c) != Collation::Weight(headword[i].unicode())) {
            return false;
        }
    }
    return true;
}

// The spelling without diacritics of a text in the older spelling, where î inside a word
// stands for â: each i inside a word may be an a (cîine is câine, plain caine). At most
// the first kMostOlderLetters such i are tried both ways.
constexpr int kMostOlderLetters = 3;

QStringList OlderSpellingVariants(const QString& plain) {
    std::vector<qsizetype> inside;
    for (qsizetype i = 1; i + 1 < plain.size() && inside.size() < kMostOlderLetters; ++i) {
        if (plain[i].toLower() == u'i' && plain[i - 1].isLetter() && plain[i + 1].isLetter()) {
            inside.push_back(i);
        }
    }
    QStringList variants;
    for (unsigned mask = 1; mask < (1U << inside.size()); ++mask) {
        QString variant = plain;
        for (std::size_t bit = 0; bit < inside.size(); ++bit) {
            if ((mask & (1U << bit)) != 0) variant[inside[bit]] = u'a';
        }
        variants.append(variant);
    }
    return variants;
}

}  // namespace

std::vector<EqualHeadwords::Found> EqualHeadwords::Of(const QString& text,
                                                      const Languages& languages) {
    std::vector<Found> found;
    if (text.isEmpty()) return found;
    Statement& query = m_statements.Get(EqualSql(languages));
    const bool romanian = languages.source == Language::Romanian;
    const QString key = romanian ? WithoutDiacritics(text) : text;
    bool textHasDiacritics = false;
    for (const QChar c : text) textHasDiacritics |= IsRomanianDiacritic(c.unicode());
    std::vector<int> ranks;
    const auto read = [&](const QString& bound) {
        query.Reset().Bind(1, bound);
        while (found.size() < kMostRead && query.Step()) {
            Found entry{query.ColumnInt(0), query.ColumnText(1), false};
            entry.exact = Collation::Compare(entry.headword, text) == 0;
            ranks.push_back(entry.headword == text                                       ? 0
                            : entry.exact                                                ? 1
                            : textHasDiacritics && KeepsDiacritics(entry.headword, text) ? 2
                                                                                         : 3);
            found.push_back(std::move(entry));
        }
    };
    read(key);
    if (found.empty() && romanian) {
        for (const QString& variant : OlderSpellingVariants(key)) read(variant);
    }
    // A text in the older spelling with more î than the variants try: as the list shows it.
    if (found.empty() && romanian && textHasDiacritics) {
        Statement& shown = m_statements.Get(ShownEqualSql(languages));
        shown.Bind(1, text);
        while (shown.Step()) {
            found.push_back({shown.ColumnInt(0), shown.ColumnText(1), true});
            ranks.push_back(found.back().headword == text ? 0 : 1);
        }
    }
    std::vector<std::size_t> order(found.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (ranks[a] != ranks[b]) return ranks[a] < ranks[b];
        const int compared = Collation::Compare(found[a].headword, found[b].headword);
        return compared != 0 ? compared < 0 : found[a].id < found[b].id;
    });
    if (order.size() > static_cast<std::size_t>(kMost)) order.resize(kMost);
    std::vector<Found> ranked;
    ranked.reserve(found.size());
    for (const std::size_t i : order) ranked.push_back(std::move(found[i]));
    return ranked;
}
