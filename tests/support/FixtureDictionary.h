#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string_view>

#include "QtPrinting.h"
#include "dictionary/DictionaryWriter.h"
#include "dictionary/Sqlite.h"

// A dictionary file in a scratch folder, written through DictionaryWriter and
// then reopened as the program opens it.
class FixtureDictionary {
  public:
    FixtureDictionary();
    QString Path() const;
    QString Folder() const { return m_dir.path(); }

    DictionaryWriter& Writer() { return *m_writer; }
    // Ends the writing and closes the file.
    void Finish();
    // Ends the writing and changes the file with statements no builder runs.
    void Change(std::string_view sql);
    // Ends the writing and opens the file for reading.
    Database& Open(Database::Mode mode = Database::Mode::ReadOnly);

  private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_writing;
    std::unique_ptr<DictionaryWriter> m_writer;
    std::unique_ptr<Database> m_reading;
};

// The names every sense needs: part 0/label 0 "none" rows, and the lup example's
// General / noun / fig. in both languages.
void AddStandardNames(DictionaryWriter& writer);

// The names, and "lup" (wolf) opening `count` phrases of about a kilobyte each: a translation
// of about `count` kilobytes.
void AddWordWithManyPhrases(DictionaryWriter& writer, int count);
