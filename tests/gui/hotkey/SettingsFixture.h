/*
 * Gives a test a fixed-name settings file inside a temporary folder that is removed along with the
 * fixture.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A settings file of the test's own in a scratch folder.
class SettingsFixture {
  public:
    QString Path() const { return m_dir.filePath(QStringLiteral("velta.ini")); }
    // Ends in a slash, so a file name can be appended directly.
    QString Folder() const { return m_dir.path() + u'/'; }

    void Write(const QByteArray& contents) const {
        QFile file(Path());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(contents);
    }
    // An absent file and an empty one both read as an empty array.
    QByteArray Read() const {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

  private:
    QTemporaryDir m_dir;
};
