#pragma once

#include <QByteArray>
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
    void Add(const WiktionaryLine& line);

  private:
    // Leaves out the Cyrillic Romanian headwords and takes the stress marks off the others.
    // cleaned: what CleanRomanianHeadword made of each translation.
    void CleanTranslations(const QString& fileName, qsizetype number, WiktionaryLine& line,
                           std::vector<RomanianHeadword>& cleaned);

    DictionaryContent& m_content;
    BuildLog& m_log;
};
