#include "lookup/WordFormResolution.h"

#include "dictionary/QueryResult.h"
#include "dictionary/SchemaNames.h"
#include "text/Blanks.h"

namespace {

bool ResolveBySuffixRules(StatementCache& statements, WordPositioner& list, const QString& word,
                          const QString& limba) {
    Statement& query =
        statements.Get("select distinct * from " + SchemaNames::Name("sufix", limba).toStdString() +
                       " where term = ?1 order by lung desc");
    query.Bind(1, word.right(1));
    QueryResult rules(query);
    for (; !rules.Eof(); rules.Next()) {
        const std::int64_t lung = rules.Integer(QStringLiteral("lung"));
        const qsizetype kept = lung >= word.size() ? 0 : word.size() - static_cast<qsizetype>(lung);
        const QString stem = word.left(kept);
        if (stem + rules.Text(QStringLiteral("deriv")) != word) continue;
        const QString lemma = stem + rules.Text(QStringLiteral("inf"));
        if (list.PositionOnPrefix(lemma) && list.CurrentHeadword() == lemma) return true;
    }
    return false;
}

void PositionOnLongestPrefix(WordPositioner& list, const QString& text) {
    QString prefix;
    for (const QChar c : text) {
        prefix.append(c);
        if (!list.PositionOnPrefix(prefix)) return;
    }
}

}  // namespace

QString ResolveWordForm(StatementCache& statements, WordPositioner& list, const QString& boxText,
                        const QString& limba, const std::function<void()>& translate) {
    const QString word = TrimBlanks(boxText);
    if (!list.PositionOnPrefix(word) && !ResolveBySuffixRules(statements, list, word, limba)) {
        PositionOnLongestPrefix(list, boxText);
    }
    translate();
    return word;
}
