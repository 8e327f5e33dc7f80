#pragma once

#include <QMainWindow>
#include <memory>

#include "dictionary/Languages.h"
#include "dictionary/Sqlite.h"
#include "dictionary/WordList.h"
#include "hotkey/MainWindowAccess.h"
#include "lookup/LookupSession.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/OneShotTimer.h"

class AboveAllSwitch;
class DictionaryPreload;
class MenuShortcutFilter;
class StudyController;
class TranslationPane;
class WindowPresence;
class WindowSettingsSaver;
class WordListController;
class WordListModel;

// The main window: the translations, the direction and the menus, rendered and wired here; the
// box and the list as the user types and the phrase search are WordListController's, its
// presence on the desktop (minimized, in the notification area, placed) is WindowPresence's,
// "Above all" is AboveAllSwitch's. It owns the dictionary connection and the translation pane.
class MainWindow : public QMainWindow, public MainWindowAccess {
    Q_OBJECT

  public:
    // The settings file and the working folder (which holds "vorez.bts", "help.htm" and
    // "img/"). The dictionary and the list come from the preload, read by now or not.
    MainWindow(QString settingsPath, QString workingFolder, DictionaryPreload& preload);
    ~MainWindow() override;

    // The Settings window that "Options" shows; made after this window.
    void SetSettingsWindow(QWidget* window) { m_settingsWindow = window; }

    // MainWindowAccess
    void ShowCapturedText(const QString& text) override;
    void NoteCapture(bool secretClipboard) override;
    void ShowNothingCaptured(const QString& why) override;
    void ApplySpellingVariant(Spelling spelling) override;

    // Shows and restores the window (also from the notification area) and brings it to the
    // front with the keyboard focus.
    void BringToFront();

    // For the session bus: the box's text, whether a resolution of it is still to run, and the
    // document the pane shows.
    QString InputText() const;
    bool ResolutionPending() const;
    QByteArray PaneDocument() const;

    // Shows the translation of the word list's current entry in the pane.
    void Translate();
    // Shows what the box's text is understood as (Enter); an empty box translates the current
    // entry.
    void TranslateTypedText();
    // The line that says how the last text was understood.
    QString Understood() const;
    // The box's text is understood in the new direction before it returns.
    void SwitchDirection();

    const WordList& Words() const { return m_session.List(); }
    // History, favourites, export and pronunciation.
    StudyController& Study() { return *m_study; }
    // Translates a word as if typed with Enter, in the given direction.
    void LookUp(const QString& word, bool romanianSource);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Activation puts the focus into the box; also the minimize and maximize requests.
    void changeEvent(QEvent* event) override;

  private:
    // Reads the window's settings, opens the dictionary and shows the first translation.
    void LoadSettingsAndDictionary(DictionaryPreload& preload);
    void ConnectHandlers();
    // Throws "The dictionary is not open." when it is not.
    void RequireOpenDictionary() const;
    Database& Db();
    // The pane and the line under the box; the list is the caller's to follow.
    void ShowAnswer(const LookupAnswer& answer);
    // Translates the list's current entry and records it as asked for.
    void TranslateAsked();
    // A captured text's translation shown: the list positioned on it, the window forward.
    void FollowCapture();

    // Saves every setting and ends the program.
    void Quit();
    void ShowHelp();
    void ShowSettingsWindow();

    QString m_settingsPath;
    QString m_workingFolder;

    // The dictionary outlives the session's statements on it. The session holds the list; it
    // and the model come before the controls that show them.
    std::unique_ptr<Database> m_db;
    LookupSession m_session;
    WordListModel* m_model;
    MainWindowControls m_ui;
    MainMenu m_menu;
    std::unique_ptr<AboveAllSwitch> m_aboveAll;
    std::unique_ptr<WordListController> m_listController;
    OneShotTimer m_captureFollowTimer{this};
    std::unique_ptr<TranslationPane> m_pane;
    // The window's child.
    WindowPresence* m_presence = nullptr;
    std::unique_ptr<WindowSettingsSaver> m_settingsSaver;
    QWidget* m_settingsWindow = nullptr;
    StudyController* m_study = nullptr;

    bool m_shownBefore = false;
    // Last: it asks the menus until it goes.
    std::unique_ptr<MenuShortcutFilter> m_shortcuts;
};
