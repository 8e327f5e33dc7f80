#pragma once

#include <QByteArray>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "dictionary/Languages.h"
#include "dictionary/Sqlite.h"
#include "dictionary/WordPositioner.h"
#include "lookup/SenseNames.h"
#include "lookup/TranslationOneLine.h"
#include "lookup/TranslationRtf.h"

// Builds the translation document of the current entry (RTF, or its text on one line): its senses
// grouped by dictionary and part of speech, then the set phrases that begin or end with it. nullopt
// when the entry has no sense (the pane then keeps what it shows). Query errors throw
// DatabaseError.
class TranslationDocument {
  public:
    explicit TranslationDocument(Database& db) : m_db(db) {}

    std::optional<QByteArray> Build(const WordPositioner& entry, const Languages& languages);

    // For a caller that builds many documents from one open: the phrase
    // table's sort keys are read once per direction, and a document whose
    // headword no phrase can begin or end with skips both phrase queries.
    void ReadPhraseKeys() { m_readPhraseKeys = true; }
    // For such a caller too: the names of parts, dictionary types and labels
    // are read once per direction, and the senses from matrix alone.
    void ReadSenseNames() { m_readSenseNames = true; }
    // Builds the document's text on one line (UTF-8, TranslationOneLine) in place of its RTF.
    void WriteOneLine() { m_oneLine = true; }

    // The sorted keys of every phrase: of its searched column from the start,
    // and as its end key.
    struct PhraseKeys {
        std::vector<std::string> starts;
        std::vector<std::string> ends;
        // False only when no phrase can begin with the start key's text nor end
        // with the end key's.
        bool MayHold(const std::string& startKey, const std::string& endKey) const;
    };

  private:
    // Prepared once per direction and spelling, each when first needed.
    struct Queries {
        std::optional<Statement> senses;
        std::optional<Statement> matrixSenses;
        std::optional<Statement> target;
        std::optional<Statement> phrasesByStart;
        std::optional<Statement> phrasesByEnd;
        bool phraseKeysRead = false;
        std::optional<PhraseKeys> phraseKeys;
        bool senseNamesRead = false;
        std::optional<SenseNames> senseNames;
    };

    Database& m_db;
    QByteArray m_buffer;
    TranslationOneLine::Buffers m_lineBuffers;
    std::optional<TranslationRtf> m_rtf;
    std::optional<TranslationOneLine> m_line;
    bool m_oneLine = false;
    bool m_readPhraseKeys = false;
    bool m_readSenseNames = false;
    // The headword's texts and key for the phrases, their memory reused from
    // one document to the next.
    std::string m_blankedHeadword;
    std::string m_startKey;
    std::map<std::tuple<Language, Language, Spelling>, Queries> m_queries;
};
