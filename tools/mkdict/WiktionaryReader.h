#pragma once

#include <QByteArray>
#include <QString>

#include "BuildLog.h"
#include "DictionaryContent.h"
#include "WiktionaryLine.h"

// Takes the extract's lines into the content: the English headword and each
// Romanian translation become words joined by one sense; phrases and idioms
// also go to the set phrases.
class WiktionaryReader {
  public:
    WiktionaryReader(DictionaryContent& content, BuildLog& log);

    void Read(const QString& fileName, const QByteArray& bytes);
    void Add(const WiktionaryLine& line);

  private:
    DictionaryContent& m_content;
    BuildLog& m_log;
};
