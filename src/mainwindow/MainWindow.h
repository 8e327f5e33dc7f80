#pragma once

#include <QDir>
#include <QMainWindow>
#include <memory>

#include "dictionary/Languages.h"
#include "dictionary/Sqlite.h"
#include "dictionary/WordList.h"
#include "hotkey/MainWindowAccess.h"
#include "lookup/SuffixRules.h"
#include "lookup/TranslationDocument.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/OneShotTimer.h"
#include "settings/SettingsPath.h"

class KeyboardLayout;
class NotificationIcon;
class TranslationPane;
class WindowStacking;
class WordListModel;

// The main window: the word list and the input box, the direction, the phrase
// search, the menus, the notification-area icon and "Above all". It owns the
// dictionary connection and the translation pane.
class MainWindow : public QMainWindow, public MainWindowAccess {
    Q_OBJECT

  public:
    // The settings file and the working folder (which holds "vorez.bts",
    // "help.htm" and "img/") can be given, for tests; the program uses the defaults.
    explicit MainWindow(QString settingsPath = SettingsFilePath(),
                        QString workingFolder = QDir::currentPath(), QWidget* parent = nullptr);
    ~MainWindow() override;  // FormDestroy

    // The Settings window that "Options" shows; made after this window.
    void SetSettingsWindow(QWidget* window) { m_settingsWindow = window; }

    // MainWindowAccess
    QLineEdit* Edit() override;
    void BringToFront() override;
    void ArmTimer3() override { m_timer3.Arm(); }
    void ApplySpellingVariant(Spelling spelling) override;

    // Shows the translation of the word list's current entry in the pane.
    void Translate();
    void DirectionBtnClick();

    TranslationPane& Pane() { return *m_pane; }
    const MainWindowControls& Ui() const { return m_ui; }
    const MainMenu& Menu() const { return m_menu; }
    const WordList& Words() const { return m_list; }
    const Languages& CurrentLanguages() const { return m_languages; }
    int SelectionMode() const { return m_selectionMode; }
    bool Timer2Pending() const { return m_timer2.IsPending(); }
    bool Timer3Pending() const { return m_timer3.IsPending(); }
    NotificationIcon* TrayIcon() const { return m_icon.get(); }

  protected:
    void showEvent(QShowEvent* event) override;    // FormShow
    void closeEvent(QCloseEvent* event) override;  // FormClose
    void changeEvent(QEvent* event) override;      // FormActivate and the minimize requests
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void ConnectHandlers();
    // A slot that runs a handler with its errors shown in the error box.
    template <typename Handler>
    auto Guarded(Handler handler);
    void RebuildWordList(const WordListQuery::Text& query);
    Database& Db();
    void FollowList();
    void CurrentHeadwordIntoBox();

    // The input box and the list.
    void editKeyDown(QKeyEvent* event);
    QString editKeyPress(const QString& typed);
    void editKeyUp(QKeyEvent* event);
    void Timer2Timer();
    void Timer3Timer();
    void AdvToolButton3Click(int tag);
    void cuvGridClick();
    void Copy1Click();
    void Paste1Click();

    // The phrase search.
    void CheckBox2Click();
    void Selectare1Click();
    void SelButtonClick();

    // The window.
    void minExecute();
    void MinimizeToNotificationArea();
    void RestoreFromMaximizeRequest();
    void TrayClicked();
    void restoreClick();
    void Minimize1Click();
    void exit1Click();
    void AboveButClick();
    void MenuItem8Click();
    void Options1Click();
    NotificationIcon& Icon();
    bool IsMenuShortcut(const QKeyEvent& key) const;

    QString m_settingsPath;
    QString m_workingFolder;
    std::unique_ptr<WindowStacking> m_stacking;
    std::unique_ptr<KeyboardLayout> m_keyboard;

    // The list and its model come before the controls that show them.
    WordList m_list;  // qWords
    WordListModel* m_model;
    MainWindowControls m_ui;
    MainMenu m_menu;
    OneShotTimer m_timer2;
    OneShotTimer m_timer3;
    std::unique_ptr<TranslationPane> m_pane;  // frmTradu2
    std::unique_ptr<NotificationIcon> m_icon;
    QWidget* m_settingsWindow = nullptr;

    std::unique_ptr<Database> m_db;  // DAODatabase1
    std::unique_ptr<SuffixRules> m_rules;
    std::unique_ptr<TranslationDocument> m_document;

    Languages m_languages;
    int m_selectionMode = 1;
    bool m_shownBefore = false;
    bool m_minimizedToTaskbar = false;
    bool m_paneMinimizedWithWindow = false;
};
