/*
 * Opens the dictionary read-only and reads its first word list ahead of the main window, then
 * holds both until they are taken. Read does the work once and keeps an error met while opening.
 * TakeDatabase calls Read itself, so it works whether or not an idle moment came first, and it
 * rethrows that error. TakeList hands over a list after that, if one was read for the same query.
 */
#include "mainwindow/DictionaryPreload.h"

#include <QDir>
#include <utility>

#include "dictionary/DatabasePassword.h"
#include "mainwindow/MainWindowSettings.h"
#include "settings/IniFile.h"

std::unique_ptr<Database> OpenProgramDictionary(const QString& workingFolder) {
    return std::make_unique<Database>(QDir(workingFolder).filePath(QStringLiteral("vorez.bts")),
                                      Database::Mode::ReadOnly, DatabasePassword(workingFolder));
}

DictionaryPreload::DictionaryPreload(QString settingsPath, QString workingFolder)
    : m_settingsPath(std::move(settingsPath)), m_workingFolder(std::move(workingFolder)) {}

void DictionaryPreload::Read() {
    if (m_read) return;
    // Set before the attempt, so a failed opening is not tried again by a later call.
    m_read = true;
    try {
        m_db = OpenProgramDictionary(m_workingFolder);
    } catch (...) {
        m_error = std::current_exception();
        return;
    }
    ReadList();
}

void DictionaryPreload::ReadList() {
    // A stored code that names no list leaves the list to the main window, which reports it.
    const MainWindowSettings stored = MainWindowSettings::Read(IniFile(m_settingsPath));
    if (!stored.languagesProblem.empty()) return;
    const Languages* languages = &stored.languages;
    m_query =
        WordListQuery::Build(languages->source, languages->spelling,
                             languages->ListsSpellingVariant(), WordListQuery::Order::Ascending);
    try {
        // Filled as a local, so an error halfway leaves m_list empty rather than partly read.
        WordList list;
        list.Rebuild(*m_db, *m_query);
        m_list = std::move(list);
    } catch (const std::exception&) {
        // Read again by the main window, whose reading reports the error where it always has.
    }
}

std::unique_ptr<Database> DictionaryPreload::TakeDatabase() {
    Read();
    if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
    return std::move(m_db);
}

std::optional<WordList> DictionaryPreload::TakeList(const WordListQuery::Text& query) {
    // m_list is set only after m_query, so testing it first makes the dereference valid.
    if (!m_list || m_query->sql != query.sql || query.parameter) return std::nullopt;
    return std::exchange(m_list, std::nullopt);
}
