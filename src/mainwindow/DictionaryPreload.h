#pragma once

#include <QString>
#include <exception>
#include <memory>
#include <optional>

#include "dictionary/Sqlite.h"
#include "dictionary/WordList.h"
#include "dictionary/WordListQuery.h"

// The program folder's dictionary, opened as the program holds it.
std::unique_ptr<Database> OpenProgramDictionary(const QString& workingFolder);

// The dictionary opened and the word list read in advance, in the idle time of the splash's
// pause. The main window takes them at the steps where it would open the file and read the
// list, so what the user sees stays the same: an error met in advance is thrown at the open
// step, and whatever was not read in advance is read then.
class DictionaryPreload {
  public:
    // Reads nothing yet.
    DictionaryPreload(QString settingsPath, QString workingFolder);

    // Opens the dictionary and reads the list the settings file asks for; once, later calls
    // do nothing. Throws nothing: an error waits for TakeDatabase.
    void Read();

    // The open dictionary, or the error opening it threw. Once.
    std::unique_ptr<Database> TakeDatabase();
    // The list read in advance, when it is the one `query` asks for and was read whole.
    std::optional<WordList> TakeList(const WordListQuery::Text& query);

  private:
    void ReadList();

    QString m_settingsPath;
    QString m_workingFolder;
    bool m_read = false;
    std::optional<WordListQuery::Text> m_query;
    std::unique_ptr<Database> m_db;
    std::exception_ptr m_error;
    std::optional<WordList> m_list;
};
