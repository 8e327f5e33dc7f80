#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

#include "dictionary/Sqlite.h"

// Writes a dictionary file: the whole schema, with the collation declared on
// every text column the lookups compare or sort, and the lookups' indexes.
// Everything goes into one transaction; Finish() builds the indexes and commits.
class DictionaryWriter {
  public:
    enum Language { Romanian = 1, English = 2 };

    explicit DictionaryWriter(Database& db);

    void AddPart(Language language, int id, const QString& name);
    void AddType(Language language, int id, const QString& name);
    void AddLabel(Language language, int id, const QString& name);
    void AddRomanianWord(std::int64_t id, const QString& cuvint, const QString& cuvinta,
                         const QString& cuvintd);
    // The same from UTF-8 text, which is not copied: it needs to last only
    // until the call returns.
    void AddRomanianWord(std::int64_t id, std::string_view cuvint, std::string_view cuvinta,
                         std::string_view cuvintd);
    void AddEnglishWord(std::int64_t id, const QString& cuvint);
    void AddEnglishWord(std::int64_t id, std::string_view cuvint);  // as AddRomanianWord's
    struct Sense {
        std::int64_t romanianId = 0;
        std::int64_t englishId = 0;
        int parte1 = 0;
        int parte2 = 0;
        int tipdictionar = 0;
        int abreviere1 = 0;
        int abreviere2 = 0;
    };
    void AddSense(const Sense& sense);
    void AddPhrase(const QString& ex1, const QString& ex2);
    void AddPhrase(std::string_view ex1, std::string_view ex2);  // as AddEnglishWord's
    void AddRule(Language language, const QString& term, const QString& deriv, int lung,
                 const QString& inf);
    // forme1 / forme2: a form the suffix rules miss, and its base headword.
    void AddForm(Language language, const QString& forma, const QString& baza);
    // ortografie2: an English spelling and the other spelling of the same word.
    void AddSpelling(const QString& forma, const QString& varianta);
    void Finish();

  private:
    void AddName(const char* table, Language language, int id, const QString& name);

    Database& m_db;
    Statement m_romanianWord;
    Statement m_englishWord;
    Statement m_sense;
    Statement m_phrase;
    Statement m_romanianForm;
    Statement m_englishForm;
    Statement m_spelling;
};
