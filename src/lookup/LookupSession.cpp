/*
 * Resolves a text to dictionary entries through steps that run from the surest reading to the
 * loosest, later ones being tried mostly when earlier ones found nothing. Understand drives them:
 * Resolve for the whole text, WordByWord for its words, then PrefixEntry and Suggest. The steps
 * collect ids and headwords, and Finish then adds list rows and documents. Open must come first,
 * since it makes the helpers that the steps share.
 */
#include "lookup/LookupSession.h"

#include <QStringList>
#include <algorithm>
#include <set>

#include "dictionary/WordListQuery.h"
#include "lookup/EqualHeadwords.h"
#include "lookup/IrregularForms.h"
#include "lookup/NearestHeadwords.h"
#include "lookup/SpellingVariants.h"
#include "lookup/SuffixRules.h"
#include "lookup/TranslationDocument.h"
#include "lookup/UnderstoodLine.h"
#include "text/Blanks.h"
#include "text/PlainSpelling.h"

namespace {

// Texts longer than this are no headword: they are understood word by word.
constexpr qsizetype kLongestHeadword = 200;

// One entry as the translation document reads it.
class FixedEntry : public WordPositioner {
  public:
    // Stands on one given entry and cannot be moved, so a document can be built for an answer's
    // entry without disturbing the list's or the cursor's position.
    FixedEntry(std::int64_t id, QString headword) : m_id(id), m_headword(std::move(headword)) {}
    bool PositionOnPrefix(const QString&) override { return false; }
    QString CurrentId() const override { return QString::number(m_id); }
    QString CurrentHeadword() const override { return m_headword; }

  private:
    std::int64_t m_id;
    QString m_headword;
};

// Keeps the first entry for an id and drops later ones, so the surer reading must be appended
// first: its match, base and rule are the ones shown.
void AppendNew(std::vector<UnderstoodEntry>& entries, std::vector<UnderstoodEntry> more) {
    for (UnderstoodEntry& entry : more) {
        const bool known = std::any_of(entries.begin(), entries.end(),
                                       [&](const UnderstoodEntry& e) { return e.id == entry.id; });
        if (!known) entries.push_back(std::move(entry));
    }
}

// Splits at spaces and control characters, so runs of them give no empty words. Words past
// kMostWords are ignored, and punctuation stays attached to its word.
QStringList WordsOf(const QString& text) {
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.unicode() <= 0x20) {
            if (!word.isEmpty()) words.append(std::exchange(word, QString()));
            if (words.size() == LookupSession::kMostWords) return words;
        } else {
            word.append(c);
        }
    }
    if (!word.isEmpty() && words.size() < LookupSession::kMostWords) words.append(word);
    return words;
}

}  // namespace

// Defined here because the header only declares the types the unique_ptr members hold, and
// destroying them needs the full types.
LookupSession::LookupSession() = default;
LookupSession::~LookupSession() = default;

// Keeps a pointer to the database, which must outlive its use here. The helpers are made anew, so
// PrepareForManyLookups and WriteOneLineDocuments have to be called again after each Open. A held
// list is not filled here.
void LookupSession::Open(Database& db, ListKind kind, const Languages& languages) {
    m_db = &db;
    m_kind = kind;
    m_equal = std::make_unique<EqualHeadwords>(db);
    m_irregular = std::make_unique<IrregularForms>(db);
    m_spellings = std::make_unique<SpellingVariants>(db);
    m_rules = std::make_unique<SuffixRules>(db);
    m_documents = std::make_unique<TranslationDocument>(db);
    m_whileTyping = std::make_unique<DiacriticSuggestions>(db);
    // Must follow the assignments of m_db and m_kind: the cursor is made only when both call for
    // it.
    SetLanguages(languages);
}

Database& LookupSession::Db() {
    if (m_db == nullptr) throw DatabaseError("The dictionary is not open.");
    return *m_db;
}

void LookupSession::SetLanguages(const Languages& languages) {
    m_languages = languages;
    // Both were made from headwords of the former direction or spelling. Suggest builds them again
    // when next needed.
    m_nearest.reset();
    m_suggestionList.reset();
    if (m_kind == ListKind::OnDemand && m_db != nullptr) {
        m_cursor.emplace(*m_db, languages.source, languages.spelling);
    }
}

void LookupSession::PrepareForManyLookups() {
    // Before Open there are no helpers, and the call has no lasting effect. m_documents stands for
    // them all, as Open makes them together.
    if (!m_documents) return;
    m_irregular->ReadTablesOnce();
    m_documents->ReadPhraseKeys();
    m_documents->ReadSenseNames();
}

void LookupSession::WriteOneLineDocuments() {
    if (m_documents) m_documents->WriteOneLine();
}

WordPositioner& LookupSession::Positioner() {
    if (m_kind == ListKind::OnDemand && m_cursor) return *m_cursor;
    return *m_list;
}

std::optional<QByteArray> LookupSession::CurrentDocument() {
    if (!IsOpen()) return std::nullopt;
    return m_documents->Build(Positioner(), m_languages);
}

// Tries equal headwords before the prefix because the first entry beginning with a text need not
// be the one equal to it. The whole list is left where the prefix puts it when no equal headword
// has a row.
bool LookupSession::PositionListOn(const QString& text) {
    const QString word = MapIntoBox(text);
    if (IsOpen() && !word.isEmpty() && word.size() <= kLongestHeadword) {
        try {
            for (const EqualHeadwords::Found& found : m_equal->Of(word, m_languages)) {
                const qsizetype row = m_list->RowOf(found.id, found.headword);
                // The database may give a headword that the held list does not show; the next
                // equal one is tried.
                if (row < 0) continue;
                m_list->SetCurrentRow(row);
                return true;
            }
        } catch (const DatabaseError&) {
            // Positioning never reports: the prefix decides.
        }
    }
    return m_list->PositionOnPrefix(word);
}

std::vector<DiacriticSuggestions::Suggestion> LookupSession::WhileTyping(const QString& text) {
    if (!m_whileTyping || m_languages.source != Language::Romanian) return {};
    return m_whileTyping->For(*m_list, text);
}

// Runs the steps in order and stops at the first that yields entries. Blanks around the text are
// trimmed for the search, while answer.query keeps the text as given.
LookupAnswer LookupSession::Understand(const QString& text) {
    LookupAnswer answer;
    answer.query = text;
    const QString word = MapIntoBox(TrimBlanks(text));
    if (!IsOpen() || word.isEmpty()) {
        answer.understood = UnderstoodLine(answer);
        return answer;
    }
    if (word.size() <= kLongestHeadword) answer.entries = Resolve(word);
    // Set before the word-by-word step, whose entries name their own word instead of the whole
    // text.
    for (UnderstoodEntry& entry : answer.entries) entry.asked = word;
    // Only when the whole text gave nothing, so a headword of several words is not broken up. A
    // text over kLongestHeadword skips Resolve and comes straight here.
    if (answer.entries.empty() && WordsOf(word).size() > 1) answer.entries = WordByWord(word);
    // Suggestions accompany a prefix match too, since it is only a guess.
    if (answer.entries.empty()) {
        PrefixEntry(word, answer);
        Suggest(word, answer);
    }
    for (UnderstoodEntry& entry : answer.entries) Finish(entry);
    // Brings the held list to the first entry shown. With row -1 there is nothing to move to.
    if (m_kind == ListKind::Held && !answer.entries.empty() && answer.entries.front().row >= 0) {
        m_list->SetCurrentRow(answer.entries.front().row);
    }
    answer.understood = UnderstoodLine(answer);
    return answer;
}

// Takes one word or a whole phrase. Equal headwords come first and rule out the suffix rules and
// other spellings, but not the irregular forms.
std::vector<UnderstoodEntry> LookupSession::Resolve(const QString& word) {
    std::vector<UnderstoodEntry> entries =
        EqualEntries(word, UnderstoodEntry::Match::Exact, QString(), QString());
    if (!entries.empty()) {
        // A headword that is also another word's irregular form (saw, left, found) is both.
        AppendNew(entries, IrregularEntries(word));
        return entries;
    }
    entries = Inflected(word);
    // Last, so that a word explained by its own inflection is not taken for a variant spelling.
    if (entries.empty() && m_languages.source == Language::English) entries = OtherSpelling(word);
    return entries;
}

// Looks up a text as a headword and labels the results. Passing Match::Exact lets each headword
// decide between Exact and Diacritics: for "fata", fată is Diacritics. Another match is kept as
// given, because the way the base was reached matters more than its spelling.
std::vector<UnderstoodEntry> LookupSession::EqualEntries(const QString& word,
                                                         UnderstoodEntry::Match match,
                                                         const QString& base, const QString& rule,
                                                         bool sameDiacritics) {
    std::vector<UnderstoodEntry> entries;
    for (EqualHeadwords::Found& found : m_equal->Of(word, m_languages)) {
        if (sameDiacritics && !found.exact) continue;
        UnderstoodEntry entry;
        entry.id = found.id;
        entry.headword = std::move(found.headword);
        entry.match = match != UnderstoodEntry::Match::Exact ? match
                      : found.exact                          ? UnderstoodEntry::Match::Exact
                                                             : UnderstoodEntry::Match::Diacritics;
        entry.base = base;
        entry.rule = rule;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A base that equals no headword adds nothing. Two bases leading to the same headword give one
// entry, which names the first base.
std::vector<UnderstoodEntry> LookupSession::IrregularEntries(const QString& word) {
    std::vector<UnderstoodEntry> entries;
    for (const QString& base : m_irregular->BasesOf(word, m_languages.source)) {
        AppendNew(entries, EqualEntries(base, UnderstoodEntry::Match::Form, base,
                                        QStringLiteral("irregular form")));
    }
    return entries;
}

// The tables list particular forms, so they overrule the general suffix rules: once one of them
// leads to a headword, no rule is tried.
std::vector<UnderstoodEntry> LookupSession::Inflected(const QString& word) {
    std::vector<UnderstoodEntry> entries = IrregularEntries(word);
    if (!entries.empty()) return entries;
    return BySuffixRules(word);
}

// The word must not be empty, as its last letter selects the rules. The second, plain pass runs
// only for Romanian and only if the first found nothing, so readings with matching diacritics are
// not mixed with looser ones.
std::vector<UnderstoodEntry> LookupSession::BySuffixRules(const QString& word) {
    // The rules as they are, to a headword spelt as the lemma; then, for Romanian, with
    // diacritics set aside on both sides (padurii -> pădure, camasii -> cămaşă). A form
    // may be more than one word's (critice: critic and critică): every reading is shown,
    // the one that keeps most of the word first.
    const bool romanian = m_languages.source == Language::Romanian;
    for (const bool plain : {false, true}) {
        if (plain && !romanian) break;
        const QString text = plain ? WithoutDiacritics(word) : word;
        const std::vector<SuffixRules::Rule>& rules =
            m_rules->ForWordEnding(m_languages.source, text.back().unicode(), plain);
        std::set<QString> tried;
        std::vector<UnderstoodEntry> entries;
        for (const SuffixRules::Rule& rule : rules) {
            const QString& deriv = plain ? rule.plainDeriv : rule.deriv;
            // lung is how many letters the rule takes off the end. With lung 2, deriv "ii" and inf
            // "e", padurii keeps 5 letters and gives padure. A lung as long as the text or longer
            // keeps none.
            const qsizetype kept =
                rule.lung >= text.size() ? 0 : text.size() - static_cast<qsizetype>(rule.lung);
            // The ending must be exactly as long as what is taken off; when nothing is kept, it
            // must be the whole text.
            if (kept + deriv.size() != text.size() || !text.endsWith(deriv)) continue;
            const QString lemma = text.left(kept) + rule.inf;
            // Different rules can give the same lemma. It is looked up once, and the first rule is
            // the one named.
            if (!tried.insert(lemma).second) continue;
            AppendNew(entries,
                      EqualEntries(lemma, UnderstoodEntry::Match::Form, lemma,
                                   u'-' + rule.deriv + QStringLiteral(" → -") + rule.inf, !plain));
            // Tested between rules, so one rule's headwords stay together: with 3 entries found, a
            // rule that adds 2 leaves 5.
            if (entries.size() >= kMostReadings) break;
        }
        if (!entries.empty()) return entries;
    }
    return {};
}

// Tries all variants as headwords before any as an inflected form, so a direct hit on a later
// variant wins over a suffix reading of an earlier one.
std::vector<UnderstoodEntry> LookupSession::OtherSpelling(const QString& word) {
    const QStringList variants = m_spellings->Of(word);
    for (const QString& variant : variants) {
        std::vector<UnderstoodEntry> entries = EqualEntries(
            variant, UnderstoodEntry::Match::Spelling, variant, QStringLiteral("spelling"));
        if (!entries.empty()) return entries;
    }
    for (const QString& variant : variants) {
        std::vector<UnderstoodEntry> entries = BySuffixRules(variant);
        // The entry is reported as a spelling match, but its base and rule still tell which suffix
        // rule led to it.
        for (UnderstoodEntry& entry : entries) entry.match = UnderstoodEntry::Match::Spelling;
        if (!entries.empty()) return entries;
    }
    return {};
}

// Resolves the words separately and keeps their order. A word that gives nothing leaves no trace,
// and a headword reached from two words is shown once, for the first of them.
std::vector<UnderstoodEntry> LookupSession::WordByWord(const QString& text) {
    std::vector<UnderstoodEntry> entries;
    for (const QString& word : WordsOf(text)) {
        if (word.size() > kLongestHeadword) continue;
        std::vector<UnderstoodEntry> found = Resolve(word);
        for (UnderstoodEntry& entry : found) entry.asked = word;
        AppendNew(entries, std::move(found));
    }
    return entries;
}

// Adds at most one entry and moves the list or cursor while searching.
void LookupSession::PrefixEntry(const QString& text, LookupAnswer& answer) {
    if (m_cursor) m_cursor->First();
    WordPositioner& list = Positioner();
    bool found = list.PositionOnPrefix(text);
    if (!found) {
        // The longest beginning of the text that some entry begins with.
        QString prefix;
        // Grows the prefix until no entry begins with it: if "hous" is found but "housx" is not,
        // the entry for "hous" is used. Stopping at the first failure is enough, since no longer
        // prefix can match then. This needs a failed PositionOnPrefix to leave the position where
        // it was.
        for (const QChar c : text) {
            prefix.append(c);
            if (!list.PositionOnPrefix(prefix)) break;
            found = true;
        }
    }
    if (!found || list.CurrentId().isEmpty()) return;
    UnderstoodEntry entry;
    entry.asked = text;
    entry.id = list.CurrentId().toLongLong();
    entry.headword = list.CurrentHeadword();
    entry.match = UnderstoodEntry::Match::Prefix;
    answer.entries.push_back(std::move(entry));
}

// Suggestions need a whole list. The held one serves directly; on demand, one is read at the first
// call and kept until the languages change, so later calls skip that cost.
void LookupSession::Suggest(const QString& text, LookupAnswer& answer) {
    const WordList* list = m_list.get();
    if (m_kind == ListKind::OnDemand) {
        if (!m_suggestionList) {
            m_suggestionList.emplace();
            m_suggestionList->Rebuild(Db(),
                                      WordListQuery::Build(m_languages.source, m_languages.spelling,
                                                           m_languages.ListsSpellingVariant(),
                                                           WordListQuery::Order::Ascending));
        }
        list = &*m_suggestionList;
    }
    // A held list can be rebuilt by its owner without notice here; the changed generation shows
    // that the index no longer fits its rows.
    if (!m_nearest || m_nearestOf != list->Generation()) {
        m_nearest.emplace(*list);
        m_nearestOf = list->Generation();
    }
    answer.suggestions = m_nearest->Of(text, kMostSuggestions);
}

// Runs after the entries are chosen, so documents are built only for those shown. On demand, row
// stays -1; without senses, the document stays empty.
void LookupSession::Finish(UnderstoodEntry& entry) {
    if (m_kind == ListKind::Held) entry.row = m_list->RowOf(entry.id, entry.headword);
    const std::optional<QByteArray> document =
        m_documents->Build(FixedEntry(entry.id, entry.headword), m_languages);
    if (document) entry.document = *document;
}
