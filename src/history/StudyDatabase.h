#pragma once

#include <QString>
#include <memory>

#include "dictionary/Sqlite.h"

// The user's own file of looked-up words and favourites: plain SQLite, not encrypted, written
// in WAL mode so that a crash or a SIGKILL loses at most the transaction under way and never
// harms what was committed. A file that is a link, not a regular file, another user's,
// read-only, not a database, damaged, or a database of something else is never opened for
// writing: Open then gives nullptr and says why.
class StudyDatabase {
  public:
    static std::unique_ptr<StudyDatabase> Open(const QString& path, QString* problem);

    Database& Db() { return *m_db; }
    const QString& Path() const { return m_path; }
    // Drops what deleted rows left in the file's free pages.
    void Compact();

  private:
    StudyDatabase(QString path, std::unique_ptr<Database> db);

    QString m_path;
    std::unique_ptr<Database> m_db;
};
