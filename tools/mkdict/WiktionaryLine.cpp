/*
 * Parses one dictionary line of the form "headword {pos} (gloss) :: translations". The line is cut
 * at the separator; the left side gives headword, part of speech and domain, and the part found
 * there decides how the right side is read, so the left must be parsed first. The right side is
 * split into pieces, and each is cleaned of notes and tags, checked, and stored as a translation.
 * A fault on the left rejects the whole line, while a bad piece is only noted as a problem as long
 * as another one is usable.
 */
#include "WiktionaryLine.h"

#include <algorithm>

#include "PartsOfSpeech.h"
#include "Spellings.h"
#include "TextLines.h"

namespace {

constexpr QStringView kSeparator = u" :: ";
constexpr QStringView kGenderLetters = u"mfncpsd";

bool IsOpening(QChar c) { return c == u'(' || c == u'['; }
bool IsClosing(QChar c) { return c == u')' || c == u']'; }
QChar Closing(QChar opening) { return opening == u'(' ? u')' : u']'; }

// The index of the parenthesis closing the one at open, or -1.
qsizetype MatchingParenthesis(QStringView text, qsizetype open) {
    int depth = 0;
    // Only round ones count. In "(a (b) c)" the depth goes 1, 2, 1, 0 and the result is 8. The
    // caller must pass the index of a '(', or the depth could go below 0.
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text[i] == u'(') ++depth;
        if (text[i] == u')' && --depth == 0) return i;
    }
    return -1;
}

// "m", "f-p", "n-d": gender and number letters joined by hyphens.
bool IsGenderTag(QStringView tag) {
    if (tag.isEmpty()) return false;
    for (qsizetype i = 0; i < tag.size(); ++i) {
        const bool letter = kGenderLetters.contains(tag[i]);
        // Letters stand at even places and hyphens at odd ones. The odd length asked for below
        // refuses "f-", which would otherwise pass.
        if (i % 2 == 0 ? !letter : tag[i] != u'-') return false;
    }
    return tag.size() % 2 == 1;
}

// A short domain ("geometry", "set theory") is a label; a longer text before
// the colon is part of the gloss.
QString ShortDomain(QStringView text) {
    QString domain = Simplified(text);
    // After Simplified each space is one gap between words, so this allows two words at most.
    if (domain.isEmpty() || domain.size() > 30 || domain.count(u' ') > 1) return {};
    for (const QChar c : domain) {
        if (!c.isLetter() && c != u' ' && c != u'-') return {};
    }
    return domain;
}

QString DomainOf(QStringView gloss) {
    // A leading parenthesis alone decides: "(geometry) a figure" gives "geometry", and if its text
    // is no short domain, a colon further on is not tried. Without one, "geometry: a figure" gives
    // the same.
    if (gloss.startsWith(u'(')) {
        const qsizetype close = MatchingParenthesis(gloss, 0);
        return close > 0 ? ShortDomain(gloss.mid(1, close - 1)) : QString();
    }
    const qsizetype colon = gloss.indexOf(u':');
    return colon > 0 ? ShortDomain(gloss.left(colon)) : QString();
}

// Splits at the separators where no parenthesis or bracket is open ("[1,2] poză").
std::vector<QStringView> SplitTranslations(QStringView text, QStringView separators) {
    std::vector<QStringView> pieces;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsOpening(text[i])) ++depth;
        // A closing sign with nothing open leaves the depth at 0, so later separators still split;
        // Clean reports the sign.
        if (IsClosing(text[i]) && depth > 0) --depth;
        if (depth == 0 && separators.contains(text[i])) {
            pieces.push_back(text.mid(start, i - start));
            start = i + 1;
        }
    }
    // The last piece is added even when empty, so there is always at least one. An opening sign
    // that is not closed keeps all text after it in this piece.
    pieces.push_back(text.mid(start));
    return pieces;
}

struct Cleaned {
    QString text;
    QStringList tags;
    QString problem;
};

// Drops parenthesised and bracketed notes and takes out the {gender} tags.
Cleaned Clean(QStringView piece) {
    Cleaned cleaned;
    QString open;  // the notes' opening characters, innermost last
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const QChar c = piece[i];
        if (c == u'{') {
            const qsizetype close = piece.indexOf(u'}', i);
            const qsizetype nextOpen = piece.indexOf(u'{', i + 1);
            // A tag must close before another opens, so "{m {f}" is refused. Separators are not
            // shielded by braces, so "{m,f}" arrives here as "{m" and is refused as well.
            if (close < 0 || (nextOpen >= 0 && nextOpen < close)) {
                cleaned.problem = QStringLiteral("stray '{'");
                return cleaned;
            }
            const QStringView tag = piece.mid(i + 1, close - i - 1).trimmed();
            // Inside a note a tag is skipped unchecked, like the rest of the note. Outside, it
            // leaves a blank behind, so "casă{f}mare" becomes "casă mare" and not one word.
            if (open.isEmpty()) {
                if (!IsGenderTag(tag)) {
                    cleaned.problem = QStringLiteral("unknown tag {") + tag.toString() + u'}';
                    return cleaned;
                }
                if (!cleaned.tags.contains(tag)) cleaned.tags.append(tag.toString());
                cleaned.text.append(u' ');
            }
            i = close;
        } else if (c == u'}') {
            cleaned.problem = QStringLiteral("stray '}'");
            return cleaned;
        } else if (IsOpening(c)) {
            open.append(c);
        } else if (IsClosing(c)) {
            // The kinds must match as well as the count: "(a]" is refused here, although
            // SplitTranslations, which counts only depth, takes it as closed.
            if (open.isEmpty() || Closing(open.back()) != c) {
                cleaned.problem = QStringLiteral("unbalanced '") + c + u'\'';
                return cleaned;
            }
            open.chop(1);
        } else if (open.isEmpty()) {
            cleaned.text.append(c);
        }
    }
    if (!open.isEmpty()) cleaned.problem = QStringLiteral("unclosed '") + open.back() + u'\'';
    cleaned.text = Simplified(cleaned.text);
    return cleaned;
}

// Why a cleaned translation cannot be a headword, or an empty text.
QString Rejected(QString& text) {
    // Stray punctuation left before a translation (": pizdă").
    while (!text.isEmpty() && (text.front() == u':' || text.front() == u' ')) text.remove(0, 1);
    // Tested after the stripping, so a piece of only ":" counts as empty.
    if (text.isEmpty()) return QStringLiteral("empty translation");
    if (text.contains(u'|')) return QStringLiteral("wiki markup '|'");
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); })) {
        return QStringLiteral("no letters or digits");
    }
    return {};
}

// A Romanian verb is given with its infinitive particle, or bare.
void TakeVerb(WiktionaryLine::Translation& t) {
    struct Prefix {
        QStringView text;
        int part;
    };
    // The longer forms come before "a ": "a se duce" must match "a se " and give "duce" as a
    // reflexive verb, where "a " would leave "se duce" as a plain one.
    static constexpr Prefix kPrefixes[] = {
        {u"a se ", PartsOfSpeech::kReflexiveVerb},
        {u"a-şi ", PartsOfSpeech::kPronominalVerb},
        {u"aşi ", PartsOfSpeech::kPronominalVerb},
        {u"a ", PartsOfSpeech::kVerb},
    };
    t.part = PartsOfSpeech::kVerb;
    for (const Prefix& prefix : kPrefixes) {
        // The size test keeps a prefix from being taken off when nothing would remain.
        if (t.romanian.startsWith(prefix.text, Qt::CaseInsensitive) &&
            t.romanian.size() > prefix.text.size()) {
            t.romanian.remove(0, prefix.text.size());
            t.part = prefix.part;
            return;
        }
    }
}

// Each piece ends as either a translation or a problem. One bad piece does not stop the others.
void ParseTranslations(QStringView text, WiktionaryLine& line) {
    // A proverb (or a headword with a comma in it) is one sentence whose
    // translation has commas of its own; its alternatives are split by ';' only.
    const bool sentence = line.pos == u"proverb" || line.headword.contains(u',');
    for (const QStringView piece : SplitTranslations(text, sentence ? u";" : u",;")) {
        Cleaned cleaned = Clean(piece);
        if (cleaned.problem.isEmpty()) cleaned.problem = Rejected(cleaned.text);
        if (!cleaned.problem.isEmpty()) {
            const QString shown = Simplified(piece);
            line.problems.append(shown.isEmpty()
                                     ? cleaned.problem
                                     : cleaned.problem + QStringLiteral(" in '") + shown + u'\'');
            continue;
        }
        // Mapped to the cedilla letters before TakeVerb, whose prefixes are written with them:
        // "a-și aminti" is found as "a-şi " and gives "aminti", pronominal.
        WiktionaryLine::Translation t{ToCedilla(cleaned.text), line.part, cleaned.tags.join(u'/')};
        if (line.part == PartsOfSpeech::kVerb) TakeVerb(t);
        line.translations.push_back(std::move(t));
    }
}

// Returns what is wrong with the part before " :: ", or an empty text.
QString ParseLeft(QStringView left, WiktionaryLine& line) {
    const qsizetype open = left.indexOf(u'{');
    if (open < 0) return QStringLiteral("missing {part of speech}");
    // Cut at the first '{', so only a '}' can still be left in the headword.
    line.headword = Simplified(left.left(open));
    if (line.headword.isEmpty()) return QStringLiteral("empty headword");
    if (line.headword.contains(u'}')) return QStringLiteral("stray '}' in the headword");
    const qsizetype close = left.indexOf(u'}', open);
    if (close < 0) return QStringLiteral("stray '{'");
    line.pos = left.mid(open + 1, close - open - 1).trimmed().toString();
    if (line.pos.isEmpty()) return QStringLiteral("empty part of speech");
    for (const QChar c : line.pos) {
        if (!c.isLower() && c != u'-') {
            return QStringLiteral("bad part of speech {") + line.pos + u'}';
        }
    }
    const QStringView gloss = left.mid(close + 1).trimmed();
    if (gloss.contains(u'{') || gloss.contains(u'}')) {
        return QStringLiteral("stray brace in the gloss");
    }
    if (gloss.isEmpty()) return {};
    if (!gloss.startsWith(u'(')) return QStringLiteral("unexpected text after the part of speech");
    const qsizetype end = MatchingParenthesis(gloss, 0);
    if (end < 0) return QStringLiteral("unbalanced parentheses in the gloss");
    // The parenthesis that opens the gloss must also end it: in "(a) (b)" the match is at 2, not
    // 6, so the line is refused.
    if (end != gloss.size() - 1) return QStringLiteral("unexpected text after the gloss");
    line.domain = DomainOf(gloss.mid(1, end - 1).trimmed());
    return {};
}

}  // namespace

WiktionaryLine ParseWiktionaryLine(QStringView text) {
    WiktionaryLine line;
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#')) return line;
    line.isEntry = true;
    // Searched for in text, not in trimmed: the separator ends in a blank, and a line with nothing
    // after it would lose that blank and be reported as having no separator.
    const qsizetype separator = text.indexOf(kSeparator);
    if (separator < 0) {
        line.error = QStringLiteral("missing ' :: '");
        return line;
    }
    const QStringView right = text.mid(separator + kSeparator.size());
    if (right.contains(kSeparator)) {
        line.error = QStringLiteral("more than one ' :: '");
        return line;
    }
    line.error = ParseLeft(text.left(separator), line);
    if (!line.error.isEmpty()) return line;
    const PartsOfSpeech::Classification c = PartsOfSpeech::Classify(line.pos);
    line.part = c.part;
    line.type = c.type;
    ParseTranslations(right, line);
    // With no translation there is at least one problem, so the error is never empty here. The
    // problems move into it and are not reported twice.
    if (line.translations.empty()) {
        line.error = line.problems.join(QStringLiteral("; "));
        line.problems.clear();
    }
    return line;
}
