#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "anki/AnkiNotes.h"
#include "history/HistorySettings.h"
#include "study/StudyListModel.h"
#include "study/StudyWindow.h"

class AnkiConnect;
class Database;
class Favourites;
class History;
class Pronunciation;
class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;
class StudyDatabase;

// What the study side needs of the main window.
struct StudyHost {
    // The open dictionary; nullptr when there is none.
    std::function<Database*()> dictionary;
    // Translates a word in the main window, in the given direction.
    std::function<void(const QString& word, bool romanianSource)> translate;
    // Messages and dialogs are shown over it.
    QWidget* window = nullptr;
};

// History, favourites, their window, the export and the pronunciation, behind the main
// window's menu "Cuvinte/ Words" and its tool bar's star and speaker. The file is opened by
// Open, once the main window is on screen; until then, and when it cannot be used, nothing is
// recorded and the favourite's star says why.
class StudyController : public QObject {
    Q_OBJECT

  public:
    StudyController(QString settingsPath, StudyHost host, QObject* parent = nullptr);
    ~StudyController() override;

    // Opens the file and the speech; says once what is wrong with a file it cannot use.
    void Open();
    bool IsOpen() const { return m_file != nullptr; }

    // The menu goes before `before` (the Help menu); the star and the speaker at the tool bar's
    // end.
    void AddToMenuBar(QMenuBar& bar, QAction* before);
    void AddToToolBar(QToolBar& bar);
    // The actions whose keys go before the focused control's.
    QList<QAction*> KeyActions() const;

    // The main window shows a headword without its being asked (start, moving in the list).
    void Showed(const QString& headword, bool romanianSource);
    // The user asked for a translation: recorded, with the headword shown (empty: none found).
    void Asked(const QString& asked, const QString& headword, bool romanianSource);
    // The next lookup is a capture's; secret when its clipboard was marked so.
    void ExpectCapture(bool secret);

    void ToggleFavourite();
    void SpeakOrStop();
    void ShowWindow();
    void ClearHistory();
    // Writes the rows (favourites when none) to an Anki text file, or to CSV when the name
    // ends in ".csv"; false after saying why.
    bool ExportToFile(const QString& path, const std::vector<StudyRow>& rows, bool favourites);

    StudyWindow* Window() const { return m_window; }
    History* WordHistory() const { return m_history.get(); }
    Favourites* FavouriteWords() const { return m_favourites.get(); }
    Pronunciation* Speech() const { return m_speech.get(); }
    QAction* StarAction() const { return m_star; }
    QAction* SpeakAction() const { return m_speak; }

  private:
    void BuildActions();
    void UpdateActions();
    void RefreshWindow();
    void WriteSettings();
    void DeleteRows(bool favourites, const std::vector<std::int64_t>& ids);
    void ChooseExportFile();
    void SendToAnki();
    std::vector<StudyNote> NotesOf(const std::vector<StudyRow>& rows, bool favourites) const;
    std::vector<StudyRow> RowsToExport(bool* favourites) const;
    void Report(const QString& text) const;

    QString m_settingsPath;
    StudyHost m_host;
    HistorySettings m_settings;
    std::unique_ptr<StudyDatabase> m_file;
    std::unique_ptr<History> m_history;
    std::unique_ptr<Favourites> m_favourites;
    std::unique_ptr<Pronunciation> m_speech;
    AnkiConnect* m_anki;
    QPointer<StudyWindow> m_window;
    QString m_unavailable;
    QString m_headword;
    bool m_romanianSource = true;
    bool m_captureExpected = false;
    bool m_captureSecret = false;

    QIcon m_starOn;
    QIcon m_starOff;
    QMenu* m_menu = nullptr;
    QAction* m_star = nullptr;
    QAction* m_speak = nullptr;
    QAction* m_showWindow = nullptr;
    QAction* m_record = nullptr;
    QAction* m_recordCaptured = nullptr;
    QAction* m_clear = nullptr;
};
