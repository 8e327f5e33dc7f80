/*
 * Finds the list entry for a typed text by moving the shared list's cursor; that position, not a
 * return value, is what the translation callback works from.
 */
#include "lookup/WordFormResolution.h"

#include "text/Blanks.h"

namespace {

// With lung 2, deriv "ii" and inf "e", the word "abcii" keeps the stem "abc" and tries "abce".
bool ResolveBySuffixRules(SuffixRules& rules, WordPositioner& list, const QString& word,
                          Language source) {
    for (const SuffixRules::Rule& rule : rules.ForLastCharacter(source, word.right(1))) {
        const qsizetype kept =
            rule.lung >= word.size() ? 0 : word.size() - static_cast<qsizetype>(rule.lung);
        const QString stem = word.left(kept);
        if (stem + rule.deriv != word) continue;
        const QString lemma = stem + rule.inf;
        // A prefix match may be a longer headword, so equality is checked too.
        if (list.PositionOnPrefix(lemma) && list.CurrentHeadword() == lemma) return true;
    }
    return false;
}

// Stops at the first prefix that no entry begins with, since no longer one could match.
void PositionOnLongestPrefix(WordPositioner& list, const QString& text) {
    QString prefix;
    for (const QChar c : text) {
        prefix.append(c);
        if (!list.PositionOnPrefix(prefix)) return;
    }
}

}  // namespace

QString ResolveWordForm(SuffixRules& rules, WordPositioner& list, const QString& boxText,
                        Language source, const std::function<void()>& translate) {
    const QString word = TrimBlanks(boxText);
    if (!list.PositionOnPrefix(word) && !ResolveBySuffixRules(rules, list, word, source)) {
        PositionOnLongestPrefix(list, boxText);
    }
    translate();
    return word;
}
