#pragma once

#include <QByteArray>
#include <QString>

#include "BuildLog.h"
#include "DictionaryContent.h"
#include "WiktionaryLine.h"

// Takes the extract's lines into the content: the English headword and each
// Romanian translation become words joined by one sense; phrases and idioms
// also go to the set phrases. Romanian headwords are cleaned first.
class WiktionaryReader {
  public:
    WiktionaryReader(DictionaryContent& content, BuildLog& log);

    void Read(const QString& fileName, const QByteArray& bytes);
    void Add(const WiktionaryLine& line);

  private:
    // Leaves out the Cyrillic Romanian headwords and takes the stress marks off the others.
    void CleanTranslations(const QString& fileName, qsizetype number, WiktionaryLine& line);

    DictionaryContent& m_content;
    BuildLog& m_log;
};
