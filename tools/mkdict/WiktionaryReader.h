#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

#include "BuildLog.h"
#include "DictionaryContent.h"
#include "RomanianHeadword.h"
#include "WiktionaryLine.h"

// Takes the extract's lines into the content: the English headword and each
// Romanian translation become words joined by one sense; phrases and idioms
// also go to the set phrases. Romanian headwords are cleaned first.
class WiktionaryReader {
  public:
    WiktionaryReader(DictionaryContent& content, BuildLog& log);

    // The bytes may be a piece of the file (LinePieces); returns the number of
    // its last line, to be passed on as linesBefore with the next piece.
    qsizetype Read(const QString& fileName, const QByteArray& bytes, qsizetype linesBefore = 0);

  private:
    // What cleaning did to one translation, reported in file order.
    struct Cleaning {
        RomanianHeadword::Change change;
        QString before;
        QString after;
    };
    // What of a line depends on nothing read before it, worked out on a helper
    // thread: the line, its Romanian headwords cleaned (the Cyrillic ones left
    // out, stress marks taken off), and the keys the content takes.
    struct PreparedLine {
        WiktionaryLine line;
        std::vector<Cleaning> cleanings;
        HashedText headwordKey;
        std::vector<HashedText> romanianKeys;  // of each translation
        std::vector<HashedText> phraseKeys;    // of each; empty for one that is no phrase
    };

    static bool IsPhrase(const WiktionaryLine& line, const QString& romanian);
    static void Prepare(QStringView text, PreparedLine& prepared);
    void Add(const PreparedLine& prepared);
    // The label named so on both sides; 0 for none. An id once given stays.
    int LabelOf(const QString& name);

    DictionaryContent& m_content;
    BuildLog& m_log;
    QHash<QString, int> m_labelIds;
};
