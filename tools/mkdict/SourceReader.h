#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <optional>

#include "BuildLog.h"
#include "DictionaryContent.h"

// Reads the project's own source format (docs/dictionary-source.md) into the
// content. Keys declared in one file stay declared for the files read after it.
class SourceReader {
  public:
    SourceReader(DictionaryContent& content, BuildLog& log) : m_content(content), m_log(log) {}

    void Read(const QString& fileName, const QByteArray& bytes);

  private:
    // Each returns what is wrong with the line, or an empty text once it is taken in.
    QString ReadLine(QStringView line);
    QString ReadNames(QStringView rest, bool withKey, QString* key, int* id,
                      DictionaryContent::Names* names);
    QString ReadDeclaration(QStringView keyword, QStringView rest);
    QString ReadPhrase(QStringView rest);
    QString ReadRule(QStringView rest);
    QString ReadForm(QStringView rest);
    QString ReadSpelling(QStringView rest);
    QString ReadEntry(QStringView line);
    struct Side {
        QString headword;
        int part = 0;
        int label = 0;
    };
    QString ReadSide(QStringView text, Side* side) const;

    DictionaryContent& m_content;
    BuildLog& m_log;
    QHash<QString, int> m_partKeys;
    QHash<QString, int> m_labelKeys;
    int m_type = 1;
};
