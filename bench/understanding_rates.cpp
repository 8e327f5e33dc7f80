// How often the lookup session understands the word a user means, on a real dictionary:
//   understanding_rates DICTIONARY [ROMANIAN_FORMS [ENGLISH_FORMS]]
// The form files hold "FORM<TAB>BASE" lines (from an independent source where there is one).
// Prints one line per measure: the share, and how many cases it was judged on.
#include <QFile>
#include <QSet>
#include <QStringList>
#include <cstdio>
#include <map>
#include <random>

#include "dictionary/Sqlite.h"
#include "lookup/LookupSession.h"
#include "text/Blanks.h"
#include "text/PlainSpelling.h"

namespace {

// Tally behind one printed line: each judged case raises all, and the successful ones raise hit
// too, so hit never exceeds all.
struct Share {
    int hit = 0;
    int all = 0;
    void Count(bool success) {
        ++all;
        hit += success ? 1 : 0;
    }
    // A measure without cases prints 0.0 % (0 of 0) instead of dividing by zero; 3 hits of 4 print
    // 75.0 %.
    void Print(const char* what) const {
        std::printf("%-62s %6.1f %%  (%d of %d)\n", what, all ? 100.0 * hit / all : 0.0, hit, all);
    }
};

// With VELTA_RATES_MISSES set, each miss goes to standard error.
bool Shows(const LookupAnswer& answer, const QString& headword) {
    // The headword must be among the entries by a match other than Prefix: a word that merely
    // begins with what was typed does not count as understood.
    for (const UnderstoodEntry& entry : answer.entries) {
        if (entry.headword == headword && entry.match != UnderstoodEntry::Match::Prefix) {
            return true;
        }
    }
    if (qEnvironmentVariableIsSet("VELTA_RATES_MISSES")) {
        std::fprintf(stderr, "miss: %s -> %s (%s)\n", qPrintable(answer.query),
                     qPrintable(headword), qPrintable(answer.understood));
    }
    return false;
}

// Returns the first column of every row, in the order the query gives; the caller's SQL decides
// table and sorting.
QStringList Headwords(Database& db, const char* sql) {
    QStringList words;
    Statement query = db.Prepare(sql);
    while (query.Step()) words.append(query.ColumnText(0));
    return words;
}

// Reads a form file into (form, base) pairs. A file that cannot be opened gives no pairs, so its
// measures print 0 of 0. Both fields go through MapIntoBox before they are compared with
// headwords.
std::vector<std::pair<QString, QString>> Pairs(const char* path) {
    std::vector<std::pair<QString, QString>> pairs;
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) return pairs;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // Lines without exactly one tab are passed over, the empty piece after a final newline
        // among them.
        if (fields.size() == 2) {
            pairs.emplace_back(MapIntoBox(QString::fromUtf8(fields[0])),
                               MapIntoBox(QString::fromUtf8(fields[1])));
        }
    }
    return pairs;
}

// Leaves out names, phrases, hyphenated words and the empty string: one capital, space, hyphen or
// digit is enough to reject.
bool IsLowerWord(const QString& word) {
    for (const QChar c : word) {
        if (!c.isLetter() || c.isUpper()) return false;
    }
    return !word.isEmpty();
}

// Makes one typing error at a random place. For "casa" with at = 1 and the letter x, the four
// cases give "csa", "cxasa", "cxsa" and "csaa". The word needs at least two letters, or the
// modulus below would be zero.
QString OneSlip(const QString& word, std::mt19937& random) {
    // The last position is never chosen, so that at + 1 exists for the swap: four letters give 0
    // to 2.
    const auto at = static_cast<qsizetype>(random() % static_cast<unsigned>(word.size() - 1));
    const QChar letter(static_cast<char16_t>(u'a' + random() % 26));
    QString slipped = word;
    switch (random() % 4) {
        case 0:
            return slipped.remove(at, 1);
        case 1:
            return slipped.insert(at, letter);
        case 2:
            slipped[at] = letter == slipped[at] ? QChar(u'q') : letter;
            return slipped;
        default:
            std::swap(slipped[at], slipped[at + 1]);
            return slipped;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DICTIONARY [ROMANIAN_FORMS [ENGLISH_FORMS]]\n", argv[0]);
        return 2;
    }
    // Declared before the two sessions opened on it, and so destroyed after them.
    Database db(QString::fromLocal8Bit(argv[1]), Database::Mode::ReadOnly, QString());
    const Languages romanian{Language::Romanian, Language::English, Spelling::WithI};
    const Languages english{Language::English, Language::Romanian, Spelling::WithI};
    LookupSession fromRomanian;
    fromRomanian.Open(db, LookupSession::ListKind::OnDemand, romanian);
    LookupSession fromEnglish;
    fromEnglish.Open(db, LookupSession::ListKind::OnDemand, english);

    const QStringList romanianWords = Headwords(db, "select cuvint from lista1 order by cuvint");
    const QSet<QString> romanianSet(romanianWords.begin(), romanianWords.end());
    Share diacritics;
    std::map<QString, QStringList> byPlain;
    for (const QString& word : romanianWords) {
        // Only words that lose something when typed plainly are judged here; the others would be
        // found as they stand.
        if (!IsLowerWord(word) || WithoutDiacritics(word) == word) continue;
        diacritics.Count(Shows(fromRomanian.Understand(WithoutDiacritics(word)), word));
        // Groups the headwords by plain form, for the measure of shared forms below.
        byPlain[WithoutDiacritics(word)].append(word);
    }
    diacritics.Print("Romanian headwords with diacritics typed without them");
    Share shared;
    for (const QString& word : romanianWords) {
        // A headword that is itself the plain form joins its group. The count() check comes first
        // because operator[] would create a group for every word without diacritics.
        if (IsLowerWord(word) && WithoutDiacritics(word) == word && byPlain.count(word)) {
            byPlain[word].append(word);
        }
    }
    for (const auto& [plain, words] : byPlain) {
        // A group of one was already judged by the first measure.
        if (words.size() < 2) continue;
        const LookupAnswer answer = fromRomanian.Understand(plain);
        bool all = true;
        // One missing headword fails the whole group. The && stops calling Shows after the first
        // miss, so at most one miss per group is logged.
        for (const QString& word : words) all = all && Shows(answer, word);
        shared.Count(all);
    }
    shared.Print("forms shared by several headwords, all of them shown");

    if (argc > 2) {
        Share inflected;
        Share inflectedPlain;
        for (const auto& [form, base] : Pairs(argv[2])) {
            // A form that is a headword itself would be found without any knowledge of inflection,
            // and a base the dictionary lacks could not be shown; neither says anything about the
            // rate.
            if (form == base || romanianSet.contains(form) || !romanianSet.contains(base)) continue;
            // A prefixed form (ne-, re-) is a word of its own.
            if (WithoutDiacritics(form.left(3)) != WithoutDiacritics(base.left(3))) continue;
            inflected.Count(Shows(fromRomanian.Understand(form), base));
            const QString plain = WithoutDiacritics(form);
            // The plain form is judged only when it differs from the form already counted and is
            // not a headword in its own right, so this measure can have fewer cases than the one
            // above.
            if (plain != form && !romanianSet.contains(plain)) {
                inflectedPlain.Count(Shows(fromRomanian.Understand(plain), base));
            }
        }
        inflected.Print("inflected Romanian forms, with diacritics");
        inflectedPlain.Print("inflected Romanian forms, without diacritics");
    }
    if (argc > 3) {
        const QStringList englishWords = Headwords(db, "select cuvint from lista2");
        const QSet<QString> englishSet(englishWords.begin(), englishWords.end());
        Share forms;
        for (const auto& [form, base] : Pairs(argv[3])) {
            // Same exclusions as for the Romanian forms, against the English list.
            if (form == base || englishSet.contains(form) || !englishSet.contains(base)) continue;
            forms.Count(Shows(fromEnglish.Understand(form), base));
        }
        forms.Print("English irregular and British forms");
    }

    Share slips;
    // A fixed seed, with the words sorted by the query, repeats the same words and slips on the
    // same dictionary, so that rates of two runs can be compared.
    std::mt19937 random(2027);
    // Stops at 2000 judged cases or 20000 draws, whichever comes first: skipped draws use up a try
    // without being counted, and a small dictionary might never yield 2000.
    for (int tried = 0; tried < 20000 && slips.all < 2000; ++tried) {
        const QString& word =
            romanianWords[static_cast<qsizetype>(random() % romanianWords.size())];
        if (!IsLowerWord(word) || word.size() < 4) continue;
        const QString slipped = OneSlip(word, random);
        // Drops slips that give another real headword, and those that change nothing, such as
        // swapping two equal letters.
        if (romanianSet.contains(slipped)) continue;
        const LookupAnswer answer = fromRomanian.Understand(slipped);
        // Being suggested is enough here. Shows runs only when the suggestions lack the word, so a
        // logged miss means that both failed.
        slips.Count(answer.suggestions.contains(word) || Shows(answer, word));
    }
    slips.Print("Romanian headwords with one slip, offered");
    return 0;
}
