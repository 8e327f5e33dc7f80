/*
 * Collects candidate spellings of a word, first from a database table, then by swapping regular
 * endings in both directions. Both sources add to one list that refuses repeats regardless of
 * case, so the table's spellings come first and win over an equal one built from an ending.
 */
#include "lookup/SpellingVariants.h"

#include <array>
#include <utility>

namespace {

// British ending, American ending; read both ways.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 27> kEndings{{
    {u"our", u"or"},       {u"ours", u"ors"},        {u"oured", u"ored"},
    {u"ouring", u"oring"}, {u"ourite", u"orite"},    {u"ourites", u"orites"},
    {u"ourful", u"orful"}, {u"re", u"er"},           {u"res", u"ers"},
    {u"ise", u"ize"},      {u"ised", u"ized"},       {u"ises", u"izes"},
    {u"ising", u"izing"},  {u"isation", u"ization"}, {u"isations", u"izations"},
    {u"yse", u"yze"},      {u"ysed", u"yzed"},       {u"ysing", u"yzing"},
    {u"ence", u"ense"},    {u"ogue", u"og"},         {u"ogues", u"ogs"},
    {u"lled", u"led"},     {u"lling", u"ling"},      {u"ller", u"ler"},
    {u"llers", u"lers"},   {u"llor", u"lor"},        {u"llors", u"lors"},
}};

// The shortest stem an ending is replaced after: "ore" is no "oer".
constexpr qsizetype kShortestStem = 2;

void AddReplaced(QStringList& variants, const QString& word, QStringView from, QStringView to) {
    // The ending must leave two characters or more: "ore" (3 < 2 + 2) is left alone, while
    // "centre" becomes "cent" + "er".
    if (word.size() < from.size() + kShortestStem || !word.endsWith(from, Qt::CaseInsensitive)) {
        return;
    }
    // The stem keeps the word's case but the new ending is lower case: "COLOUR" gives "COLor".
    const QString variant = word.left(word.size() - from.size()) + to.toString();
    if (!variants.contains(variant, Qt::CaseInsensitive)) variants.append(variant);
}

}  // namespace

QStringList SpellingVariants::Of(const QString& word) {
    QStringList variants;
    if (word.isEmpty()) return variants;
    Statement& query = m_statements.Get("select varianta from ortografie2 where forma = ?1");
    query.Bind(1, word);
    while (query.Step()) {
        const QString variant = query.ColumnText(0);
        if (!variant.isEmpty() && !variants.contains(variant, Qt::CaseInsensitive)) {
            variants.append(variant);
        }
    }
    for (const auto& [british, american] : kEndings) {
        AddReplaced(variants, word, QStringView(british), QStringView(american));
        // Reading a pair backwards can build non-words: "travelled" gives "traveled" through lled,
        // but also "travellled" through led.
        AddReplaced(variants, word, QStringView(american), QStringView(british));
    }
    // Only a table row can bring the word itself back, as the endings of a pair differ; one in
    // another case stays.
    variants.removeAll(word);
    return variants;
}
