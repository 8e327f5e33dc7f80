#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "dictionary/Languages.h"
#include "dictionary/Sqlite.h"
#include "dictionary/WordCursor.h"
#include "dictionary/WordList.h"
#include "lookup/DiacriticSuggestions.h"
#include "lookup/LookupAnswer.h"
#include "lookup/NearestHeadwords.h"

class EqualHeadwords;
class IrregularForms;
class SpellingVariants;
class SuffixRules;
class TranslationDocument;

// What a lookup needs, in one place: the dictionary, its rules and tables, the
// direction and spelling, and the word list. It answers one question for the
// window, the bus and velta-lookup alike: given a text, what did the user mean?
// In this order: the headwords equal to it with letter case and diacritics set
// aside; an inflected or irregular form; the other spelling (British or
// American); word by word for a text of several words; and only then the
// entries beginning with it, with the nearest headwords as suggestions.
class LookupSession {
  public:
    // Held: the whole list in memory, which the window shows and browses.
    // OnDemand: read through the index, for one-shot lookups; the list is
    // read whole only when suggestions need it.
    enum class ListKind { Held, OnDemand };

    static constexpr int kMostWords = 10;
    static constexpr int kMostSuggestions = 5;
    // Of an inflected form that more than one lemma's rules lead to.
    static constexpr std::size_t kMostReadings = 4;

    // Without a dictionary every answer is empty.
    LookupSession();
    ~LookupSession();
    LookupSession(const LookupSession&) = delete;
    LookupSession& operator=(const LookupSession&) = delete;

    void Open(Database& db, ListKind kind, const Languages& languages);
    bool IsOpen() const { return m_db != nullptr; }
    Database& Db();

    const Languages& CurrentLanguages() const { return m_languages; }
    // The held list is the caller's to rebuild for the new languages.
    void SetLanguages(const Languages& languages);
    // For a caller that looks up many words: the documents read their names and
    // phrase keys once.
    void PrepareForManyLookups();
    // The entries' documents are their text on one line (UTF-8) in place of their RTF.
    void WriteOneLineDocuments();

    // The list the window shows (ListKind::Held).
    WordList& List() { return *m_list; }
    const WordList& List() const { return *m_list; }
    // The same list, for a view that must not outlive it.
    std::shared_ptr<WordList> SharedList() const { return m_list; }

    // Makes the held list stand on a text being typed: on the first headword equal to it with
    // letter case and diacritics set aside (casa -> casă, not Casa Albă), else on the first
    // entry beginning with it. Never throws; false when nothing was found.
    bool PositionListOn(const QString& text);
    // The line under the box while a Romanian text is typed without diacritics: the held
    // list's headwords with them. Nothing for an English source.
    std::vector<DiacriticSuggestions::Suggestion> WhileTyping(const QString& text);
    // Never throws for any text; a database error throws DatabaseError.
    LookupAnswer Understand(const QString& text);
    // The document of the list's current entry; nullopt when it has no senses.
    std::optional<QByteArray> CurrentDocument();

  private:
    std::vector<UnderstoodEntry> Resolve(const QString& word);
    // sameDiacritics: only headwords spelt as the word but for letter case.
    std::vector<UnderstoodEntry> EqualEntries(const QString& word, UnderstoodEntry::Match match,
                                              const QString& base, const QString& rule,
                                              bool sameDiacritics = false);
    // The headwords the irregular-form tables give for the word.
    std::vector<UnderstoodEntry> IrregularEntries(const QString& word);
    std::vector<UnderstoodEntry> Inflected(const QString& word);
    std::vector<UnderstoodEntry> BySuffixRules(const QString& word);
    std::vector<UnderstoodEntry> OtherSpelling(const QString& word);
    std::vector<UnderstoodEntry> WordByWord(const QString& text);
    void PrefixEntry(const QString& text, LookupAnswer& answer);
    void Suggest(const QString& text, LookupAnswer& answer);
    void Finish(UnderstoodEntry& entry);
    WordPositioner& Positioner();

    Database* m_db = nullptr;
    ListKind m_kind = ListKind::Held;
    Languages m_languages;
    std::shared_ptr<WordList> m_list = std::make_shared<WordList>();
    std::optional<WordCursor> m_cursor;
    // The list read whole for suggestions, where it is not held.
    std::optional<WordList> m_suggestionList;
    // Built on the first suggestion from the list they are taken from; m_nearestOf is that
    // list's generation then, so that a list rebuilt gets its own.
    std::optional<NearestHeadwords> m_nearest;
    std::uint64_t m_nearestOf = 0;
    std::unique_ptr<EqualHeadwords> m_equal;
    std::unique_ptr<IrregularForms> m_irregular;
    std::unique_ptr<SpellingVariants> m_spellings;
    std::unique_ptr<SuffixRules> m_rules;
    std::unique_ptr<TranslationDocument> m_documents;
    std::unique_ptr<DiacriticSuggestions> m_whileTyping;
};
