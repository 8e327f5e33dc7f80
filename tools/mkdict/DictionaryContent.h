#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "TextTable.h"
#include "dictionary/DictionaryWriter.h"

// Everything a dictionary file will hold, gathered in memory first: words get
// their ids here, repeated rows are dropped, and the file is then written in
// one pass. Words, senses and phrases are kept compactly (TextTable), in the
// order they first appeared.
class DictionaryContent {
  public:
    struct Names {
        QString romanian;
        QString english;
        bool operator==(const Names&) const = default;
    };
    // Part, type and label names by id; id 0 ("none") is always there.
    using NameTable = std::map<int, Names>;

    DictionaryContent();

    // Declares a name; false when the id already has other names.
    bool DeclarePart(int id, const Names& names) { return Declare(m_parts, id, names); }
    bool DeclareType(int id, const Names& names) { return Declare(m_types, id, names); }
    bool DeclareLabel(int id, const Names& names);
    // Gives the id names only if it has none yet.
    void EnsurePart(int id, const Names& names) { m_parts.try_emplace(id, names); }
    void EnsureType(int id, const Names& names) { m_types.try_emplace(id, names); }
    bool HasType(int id) const { return m_types.count(id) != 0; }
    // The label with these names, given the next free id when new.
    int LabelFor(const Names& names);

    // Ids by identity: a Romanian word's modern spelling, an English headword as written.
    std::int64_t RomanianWord(const QString& word) { return RomanianWordOf(RomanianKey(word)); }
    std::int64_t EnglishWord(const QString& headword) {
        return EnglishWordOf(EnglishKey(headword));
    }
    // Each returns false when the row is already there.
    bool AddSense(const DictionaryWriter::Sense& sense);
    bool AddPhrase(const QString& romanian, const QString& english) {
        return AddPhraseOf(PhraseKey(romanian, english));
    }

    // What words and phrases are known by. Making a key touches no content, so
    // keys may be made on other threads and taken in, in order, by the *Of calls.
    static HashedText RomanianKey(const QString& word);
    static HashedText EnglishKey(const QString& headword);
    static HashedText PhraseKey(const QString& romanian, const QString& english);
    std::int64_t RomanianWordOf(const HashedText& key) { return m_romanianWords.NumberOf(key); }
    std::int64_t EnglishWordOf(const HashedText& key) { return m_englishWords.NumberOf(key); }
    bool AddPhraseOf(const HashedText& key) { return m_phrases.Add(key); }
    // Hints that these keys come soon: their places are fetched ahead.
    void PrefetchWords(const HashedText& english, const std::vector<HashedText>& romanian) const;
    // term = last character of deriv, lung = its length; an empty deriv is refused.
    bool AddRule(DictionaryWriter::Language language, const QString& deriv, const QString& inf);
    // A form no rule reaches and its base. A Romanian form with diacritics is
    // also stored without them, so that a text typed without them finds it.
    // False when nothing new was added.
    bool AddForm(DictionaryWriter::Language language, const QString& form, const QString& base);
    // Stored both ways, so either spelling finds the other.
    bool AddSpelling(const QString& british, const QString& american);

    qsizetype SenseCount() const { return static_cast<qsizetype>(m_senses.Size()); }
    qsizetype RomanianWordCount() const { return static_cast<qsizetype>(m_romanianWords.Size()); }
    qsizetype EnglishWordCount() const { return static_cast<qsizetype>(m_englishWords.Size()); }
    qsizetype PhraseCount() const { return static_cast<qsizetype>(m_phrases.Size()); }
    qsizetype RuleCount() const { return static_cast<qsizetype>(m_rules.size()); }
    qsizetype FormCount() const {
        return static_cast<qsizetype>(m_romanianForms.size()) +
               static_cast<qsizetype>(m_englishForms.size());
    }
    qsizetype SpellingCount() const { return static_cast<qsizetype>(m_spellings.size()); }

    const NameTable& Parts() const { return m_parts; }
    const NameTable& Types() const { return m_types; }
    const NameTable& Labels() const { return m_labels; }
    // Ids run from 1 in order of first appearance.
    QStringList RomanianWords() const;
    QStringList EnglishWords() const;
    std::vector<DictionaryWriter::Sense> Senses() const;
    std::vector<std::pair<QString, QString>> Phrases() const;
    // Rows as written: sorted, each once.
    using TextPairs = std::set<std::pair<QString, QString>>;
    const TextPairs& Forms(DictionaryWriter::Language language) const {
        return language == DictionaryWriter::Romanian ? m_romanianForms : m_englishForms;
    }
    const TextPairs& SpellingVariants() const { return m_spellings; }

    // Lets go of each table once it is written.
    void WriteTo(DictionaryWriter& writer) &&;

  private:
    static bool Declare(NameTable& table, int id, const Names& names);
    void WriteRomanianWords(DictionaryWriter& writer) const;

    NameTable m_parts;
    NameTable m_types;
    NameTable m_labels;
    std::map<std::pair<QString, QString>, int> m_labelIds;
    TextTable m_romanianWords;  // the modern spelling, UTF-8
    TextTable m_englishWords;
    TextTable m_senses;   // SenseKey of each
    TextTable m_phrases;  // PhraseKey of each
    using Rule =
        std::tuple<int, QString, QString, int, QString>;  // language, term, deriv, lung, inf
    std::vector<Rule> m_rules;
    std::set<Rule> m_ruleKeys;
    TextPairs m_romanianForms;  // form, base
    TextPairs m_englishForms;
    TextPairs m_spellings;  // form, variant
};
