/*
 * Joins the input box, the word list, the translation pane, the menus and the study part around
 * one lookup session. Typed or captured text goes to the session's Understand, and ShowAnswer
 * passes the answer to the pane, the study and the suggestions; Translate instead shows the
 * document of the list's current headword. The constructor builds controls, menus and handlers
 * before it loads settings and dictionary, because loading uses them. If the dictionary does not
 * open, m_db stays null and lookups throw from RequireOpenDictionary. Closing the window ends in
 * Quit, which saves the settings.
 */
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <utility>

#include "mainwindow/AboveAllSwitch.h"
#include "mainwindow/DictionaryPreload.h"
#include "mainwindow/HelpFile.h"
#include "mainwindow/InfoWindow.h"
#include "mainwindow/InputBox.h"
#include "mainwindow/MainWindowSettings.h"
#include "mainwindow/MenuPictures.h"
#include "mainwindow/MenuShortcutFilter.h"
#include "mainwindow/TranslationLayout.h"
#include "mainwindow/TranslationPane.h"
#include "mainwindow/WindowPresence.h"
#include "mainwindow/WindowSettingsSaver.h"
#include "mainwindow/WordGrid.h"
#include "mainwindow/WordListController.h"
#include "mainwindow/WordListModel.h"
#include "platform/EventWait.h"
#include "settings/IniFile.h"
#include "settings/SettingsPath.h"
#include "study/StudyController.h"
#include "text/Blanks.h"
#include "widgets/UserMessages.h"
#include "widgets/WindowActivation.h"

namespace {

// The caption from construction on. A start with Romanian source keeps it; kRomanianSourceCaption
// appears once the direction is switched.
const QString kDesignCaption = QStringLiteral("VELTA (Directia: Romana-Engleza)");
const QString kEnglishSourceCaption = QStringLiteral("VELTA (Direction: English - Romanian)");
const QString kRomanianSourceCaption = QStringLiteral("VELTA (Directia: Romana - Engleza)");

}  // namespace

// The model is built on the session's list, so m_session has to exist before m_model. Both path
// parameters are moved from, which is why the body uses the members.
MainWindow::MainWindow(QString settingsPath, QString workingFolder, DictionaryPreload& preload)
    : QMainWindow(nullptr),
      m_settingsPath(std::move(settingsPath)),
      m_workingFolder(std::move(workingFolder)),
      m_model(new WordListModel(m_session.SharedList(), this)) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(kDesignCaption);
    setWindowIcon(QApplication::windowIcon().isNull() ? MenuPictures::ApplicationIcon()
                                                      : QApplication::windowIcon());
    // A sizeable frame with a minimize button but none to maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setMinimumWidth(295);
    // The caption, which names the direction, is the window's accessible name.
    setAccessibleDescription(
        QStringLiteral("Romanian-English dictionary: type a word or pick it from the list; its "
                       "translation shows in the translation window."));
    m_ui = MainWindowControls::Build(*this, m_model);
    m_menu = MainMenu::Build(*menuBar(), *this);
    // The study gets a function for the database, not a pointer, because m_db is still null here
    // and is filled at the end of the constructor.
    m_study = new StudyController(
        m_settingsPath,
        {[this] { return m_db.get(); },
         [this](const QString& word, bool romanian) { LookUp(word, romanian); }, this},
        this);
    // The Help item was created by the Help menu, so its parent is that menu, and menuAction gives
    // its title on the bar.
    m_study->AddToMenuBar(*menuBar(), qobject_cast<QMenu*>(m_menu.help->parent())->menuAction());
    m_study->AddToToolBar(*m_ui.toolBar);
    // Follows the study's addition to the bar, as it connects just the menus found there when it
    // is called.
    MainMenu::ReturnKeysAfterMenus(*menuBar(), *m_ui.inputBox);
    m_aboveAll = std::make_unique<AboveAllSwitch>(*this, *m_menu.aboveAll, *m_ui.aboveAllButton,
                                                  m_workingFolder);
    // The grid reads its own layout first, as it is built.
    m_ui.wordGrid->LoadLayout(IniFile(SettingsFilePathFor(m_workingFolder)));
    // Has to come before the loading below, which uses the m_listController made in it. The pane
    // and m_presence do not exist yet; the slots reach them through this when they run.
    ConnectHandlers();
    m_shortcuts = std::make_unique<MenuShortcutFilter>(*this, [this] {
        // Gathered anew at every call, so the study's keys are those it has at that moment.
        QList<QAction*> actions{m_menu.minimize, m_menu.exit,      m_menu.copy,
                                m_menu.paste,    m_menu.translate, m_menu.help};
        return actions + m_study->KeyActions();
    });
    LoadSettingsAndDictionary(preload);
}

void MainWindow::LoadSettingsAndDictionary(DictionaryPreload& preload) {
    m_pane = std::make_unique<TranslationPane>(m_settingsPath);
    // Docked before it is first shown, so it does not appear as a separate window and then jump
    // into this one.
    if (TranslationLayout::InMainWindow(m_settingsPath)) {
        TranslationLayout::Dock(*this, *m_pane, m_settingsPath);
    }
    m_pane->ShowWithoutActivating();
    m_presence = new WindowPresence(*this, *m_pane, *m_ui.inputBox);
    connect(m_presence, &WindowPresence::ExitChosen, this, &MainWindow::Quit);
    // The languages are passed as a function, so a save writes those in force then, not those of
    // the start.
    m_settingsSaver = std::make_unique<WindowSettingsSaver>(
        m_settingsPath, SettingsFilePathFor(m_workingFolder),
        WindowSettingsSaver::Sources{*this, *m_ui.wordGrid, *m_pane,
                                     [this] { return m_session.CurrentLanguages(); }});
    // The caption names the direction: a switch changes it.
    connect(this, &QWidget::windowTitleChanged, m_settingsSaver.get(),
            &WindowSettingsSaver::Changed);

    const MainWindowSettings stored = MainWindowSettings::Read(IniFile(m_settingsPath));
    resize(stored.size);
    move(stored.position);
    // Set outside the try block, so the stored languages are in force, and are what the saver
    // reads, even when the dictionary fails to open.
    m_session.SetLanguages(stored.languages);

    // An error from here on skips the rest; the window still opens, empty.
    try {
        // Rethrows an error met while opening in advance, which then ends in the catch below like
        // one met here.
        m_db = preload.TakeDatabase();
        m_session.Open(*m_db, LookupSession::ListKind::Held, m_session.CurrentLanguages());
        const Languages& languages = m_session.CurrentLanguages();
        // Thrown after the session is open, so a bad language code costs the first list but not
        // the dictionary: a switch of direction can still build one.
        if (!stored.languagesProblem.empty()) throw DatabaseError(stored.languagesProblem);
        // The same arguments as in DictionaryPreload::ReadList, so the SQL matches and the list
        // read in advance is accepted. If these two places came to differ, TakeList would return
        // nothing and the early reading would be wasted.
        const WordListQuery::Text query =
            WordListQuery::Build(languages.source, languages.spelling,
                                 languages.ListsSpellingVariant(), WordListQuery::Order::Ascending);
        m_listController->RebuildWordList(query, preload.TakeList(query));
        if (languages.source == Language::English) {
            // The changed title also reaches m_settingsSaver, connected above.
            setWindowTitle(kEnglishSourceCaption);
            m_ui.DescribeSourceLanguage(false);
        }
        // Shows the first headword. It is Translate and not TranslateAsked, since the user has not
        // asked for this word.
        Translate();
        m_pane->SetBackground(QColor(236, 255, 241));
    } catch (const std::exception& error) {
        ShowErrorBox(error);
    }
}

// Defined here, where the headers of the types held by unique_ptr are included.
MainWindow::~MainWindow() = default;

void MainWindow::ConnectHandlers() {
    // Built first, because slots below call it. It reaches the window through these functions, and
    // its dictionary function throws while no dictionary is open instead of returning a null
    // reference.
    m_listController = std::make_unique<WordListController>(
        *this, m_ui, *m_menu.phraseSearch, m_session, *m_model,
        WordListController::Window{
            .dictionary = [this]() -> Database& { return Db(); },
            .requireOpenDictionary = [this] { RequireOpenDictionary(); },
            .translate = [this] { Translate(); },
            .translateAsked = [this] { TranslateAsked(); },
            .translateTyped = [this] { TranslateTypedText(); },
            .showAnswer = [this](const LookupAnswer& answer) { ShowAnswer(answer); }});
    // Runs the second half of ShowCapturedText.
    connect(&m_captureFollowTimer, &QTimer::timeout, this,
            GuardedSlot([this] { FollowCapture(); }));
    connect(m_ui.translateButton, &QToolButton::clicked, this,
            GuardedSlot([this] { TranslateTypedText(); }));
    connect(m_ui.directionButton, &QToolButton::clicked, this,
            GuardedSlot([this] { SwitchDirection(); }));
    connect(m_ui.aboveAllButton, &QToolButton::clicked, this,
            GuardedSlot([this] { m_aboveAll->Toggle(*m_pane, false); }));

    connect(m_menu.direction, &QAction::triggered, this,
            GuardedSlot([this] { SwitchDirection(); }));
    connect(m_menu.minimize, &QAction::triggered, this,
            GuardedSlot([this] { m_presence->MinimizeToTaskbar(); }));
    // Goes through close, so closeEvent also closes the pane and removes the icon. ExitChosen from
    // m_presence leads straight to Quit.
    connect(m_menu.exit, &QAction::triggered, this, &MainWindow::close);
    connect(m_menu.copy, &QAction::triggered, this,
            GuardedSlot([this] { m_listController->CopyFromBox(); }));
    connect(m_menu.paste, &QAction::triggered, this,
            GuardedSlot([this] { m_listController->PasteIntoBox(); }));
    connect(m_menu.translate, &QAction::triggered, this,
            GuardedSlot([this] { TranslateTypedText(); }));
    connect(m_menu.phraseSearch, &QAction::triggered, this,
            GuardedSlot([this] { m_listController->TogglePhraseSearchBox(); }));
    // The item is checkable, so Qt has already flipped its check mark when this slot runs; the
    // button's slot passes false instead.
    connect(m_menu.aboveAll, &QAction::triggered, this,
            GuardedSlot([this] { m_aboveAll->Toggle(*m_pane, true); }));
    connect(m_menu.options, &QAction::triggered, this,
            GuardedSlot([this] { ShowSettingsWindow(); }));
    connect(m_menu.help, &QAction::triggered, this, GuardedSlot([this] { ShowHelp(); }));
    connect(m_menu.info, &QAction::triggered, this, [] { InfoWindow::ShowInfo(); });
    connect(m_menu.exitKey, &QAction::triggered, this, &MainWindow::close);
    connect(m_menu.minimizeKey, &QAction::triggered, this,
            GuardedSlot([this] { m_presence->MinimizeToTaskbar(); }));
}

// Also true between ShowCapturedText and FollowCapture, when the pane has the new text but the
// list does not yet follow it.
bool MainWindow::ResolutionPending() const {
    return m_listController->ResolutionPending() || m_captureFollowTimer.isActive();
}

QString MainWindow::InputText() const { return m_ui.inputBox->text(); }

QByteArray MainWindow::PaneDocument() const { return m_pane->Document(); }

void MainWindow::ShowCapturedText(const QString& text) {
    // Nothing captured changes nothing: the box, the list and the pane stay as they were.
    if (text.isEmpty()) {
        BringToFront();
        return;
    }
    // The window manager raises this window when it activates it, which may come after the
    // pane was raised with the new translation.
    m_presence->RaisePaneAtActivation(true);
    // Drops a lookup still due for the box's former text, which could otherwise run later and
    // replace the captured text's translation.
    m_listController->CancelResolution();
    // The translation is what the user waits for: the pane is painted first, this window (the
    // box, the list) in the timer, which fires once that paint is done.
    setUpdatesEnabled(false);
    // Before the answer: its suggestions replace those of the text.
    m_ui.inputBox->setText(text);
    // Guarded on its own, so that the timer below is armed even after an error. Without it
    // FollowCapture would not run and this window's updates would stay off.
    RunGuarded([this, &text] {
        RequireOpenDictionary();
        ShowAnswer(m_session.Understand(text));
    });
    m_captureFollowTimer.Arm();
}

// Finishes a capture: painting is turned on again first, so that the moved list and the new text
// show. The text ends up selected, and typing replaces it.
void MainWindow::FollowCapture() {
    setUpdatesEnabled(true);
    m_listController->FollowList(WordGrid::Scroll::ShowFollowing);
    BringToFront();
    m_ui.inputBox->selectAll();
}

void MainWindow::ShowNothingCaptured(const QString& why) {
    // The translation shown stays; the line above it says why it is not a new one.
    m_pane->SetUnderstood(why);
    m_pane->ShowWithoutActivating();
    BringToFront();
}

void MainWindow::RequireOpenDictionary() const {
    if (!m_db) throw DatabaseError("The dictionary is not open.");
}

// For callers that need a reference: it throws before a null m_db could be dereferenced.
Database& MainWindow::Db() {
    RequireOpenDictionary();
    return *m_db;
}

void MainWindow::Translate() {
    RequireOpenDictionary();
    const std::optional<QByteArray> document = m_session.CurrentDocument();
    // Without a document for the current headword the pane keeps what it shows, and the study is
    // told nothing.
    if (!document) return;
    // A word taken from the list needs no line on how it was understood, so the line left by an
    // earlier lookup is cleared.
    m_pane->SetUnderstood(QString());
    m_pane->LoadDocument(*document);
    m_pane->ShowWithoutActivating();
    m_study->Showed(m_session.List().CurrentHeadword(),
                    m_session.CurrentLanguages().source == Language::Romanian);
}

void MainWindow::TranslateAsked() {
    Translate();
    const QString headword = m_session.List().CurrentHeadword();
    // The headword is passed twice because here the word asked for and the word found are the
    // same; ShowAnswer passes the query and the entry's headword.
    m_study->Asked(headword, headword, m_session.CurrentLanguages().source == Language::Romanian);
}

void MainWindow::LookUp(const QString& word, bool romanianSource) {
    // The direction is settled before the lookup, which works in the session's current languages.
    // A word already in the right direction skips the switch and its rebuilt list.
    if ((m_session.CurrentLanguages().source == Language::Romanian) != romanianSource) {
        SwitchDirection();
        m_listController->CancelResolution();
    }
    // TranslateTypedText reads the box, so the word has to be in it first.
    m_ui.inputBox->setText(word);
    TranslateTypedText();
    m_ui.inputBox->selectAll();
}

void MainWindow::NoteCapture(bool secretClipboard) { m_study->ExpectCapture(secretClipboard); }

void MainWindow::TranslateTypedText() {
    const QString typed = TrimBlanks(m_ui.inputBox->text());
    // An empty or blank box asks for the list's current headword.
    if (typed.isEmpty()) {
        TranslateAsked();
        return;
    }
    RequireOpenDictionary();
    const LookupAnswer answer = m_session.Understand(typed);
    // Here the list follows before the answer is shown; ShowCapturedText shows the answer first
    // and leaves the list to its timer.
    m_listController->FollowList(WordGrid::Scroll::ShowFollowing);
    ShowAnswer(answer);
}

void MainWindow::ShowAnswer(const LookupAnswer& answer) {
    // An entry without senses leaves the translation shown; nothing found leaves no other
    // word's translation under "not in the dictionary".
    const QByteArray document = answer.Document();
    // Three cases: a document is loaded; no document and no entries loads the empty one, clearing
    // the pane; entries without a document leave the pane and its line alone.
    if (!document.isEmpty() || answer.entries.empty()) {
        m_pane->SetUnderstood(answer.understood);
        m_pane->LoadDocument(document);
    }
    m_pane->ShowWithoutActivating();
    // An implausible answer may still be shown, but the study gets an empty headword for it. The
    // test also keeps front from being called on an empty list.
    const bool found = answer.Plausible() && !answer.entries.empty();
    m_study->Asked(answer.query, found ? answer.entries.front().headword : QString(),
                   m_session.CurrentLanguages().source == Language::Romanian);
    m_listController->OfferSuggestionsOf(answer);
}

QString MainWindow::Understood() const { return m_pane->Understood(); }

void MainWindow::SwitchDirection() {
    // Works on a copy and changes source and target together, so the session does not see a
    // half-switched pair; the spelling is carried over.
    Languages languages = m_session.CurrentLanguages();
    const bool toEnglishSource = languages.source == Language::Romanian;
    languages.source = toEnglishSource ? Language::English : Language::Romanian;
    languages.target = toEnglishSource ? Language::Romanian : Language::English;
    m_session.SetLanguages(languages);
    // Besides naming the direction, the new title tells m_settingsSaver that something changed.
    setWindowTitle(toEnglishSource ? kEnglishSourceCaption : kRomanianSourceCaption);
    m_ui.DescribeSourceLanguage(!toEnglishSource);
    m_listController->RebuildWordList(WordListQuery::Build(languages.source, languages.spelling,
                                                           languages.ListsSpellingVariant(),
                                                           WordListQuery::Order::Ascending));
    // The box's text is understood in the new direction before the switch returns.
    m_listController->ResolveSoon();
    // Events, the user's input included, are handled during this wait, so other slots can run
    // before it returns. A caller must not count on the box or the list being as they were.
    WaitHandlingEvents(kWithoutTimeLimit, UserInput::Handled,
                       [this] { return !m_listController->ResolutionPending(); });
}

void MainWindow::ApplySpellingVariant(Spelling spelling) {
    Languages languages = m_session.CurrentLanguages();
    languages.spelling = spelling;
    m_session.SetLanguages(languages);
    // The Settings window's test: the target, where the others test the source.
    const bool variant = spelling != Spelling::WithI && languages.target == Language::English;
    // For example, Romanian to English with a spelling other than WithI gives true, while English
    // to Romanian gives false whatever the spelling.
    m_listController->RebuildWordList(WordListQuery::Build(
        languages.source, languages.spelling, variant, WordListQuery::Order::Ascending));
    // Told directly, because the caption, whose change normally tells the saver, stays the same
    // here.
    m_settingsSaver->Changed();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A show event can come more than once, so the one-time steps are kept behind this flag; the
    // focus and the search button below are set again at each one.
    if (!m_shownBefore) {
        m_shownBefore = true;
        m_presence->FirstShown();
        // The history file is opened once the window is on screen, not before.
        QTimer::singleShot(0, this, GuardedSlot([this] { m_study->Open(); }));
        // The pane leaves the always-on-top band it was made in; "Above all" brings it back.
        try {
            m_pane->SetStayOnTop(false);
        } catch (const std::exception&) {
            // Without such a band there is nothing to leave.
        }
    }
    m_ui.inputBox->setFocus();
    m_ui.searchButton->setVisible(m_listController->InPhraseSearch());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The pane is closed but still owned by m_pane, so the save in Quit can read from it.
    m_pane->close();
    m_presence->RemoveIcon();
    Quit();
    event->accept();
}

// Every way out ends here: F10, Exit, the close button, the icon's Exit, a signal.
void MainWindow::Quit() {
    // Saved before the event loop is told to end, while the window, grid and pane it reads from
    // still exist.
    m_settingsSaver->Save(true);
    QCoreApplication::quit();
}

void MainWindow::BringToFront() { m_presence->BringToFront(); }

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // ActivationChange comes both when the window gains activation and when it loses it;
    // isActiveWindow lets just the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) m_presence->Activated();
    if (event->type() == QEvent::WindowStateChange) m_presence->StateChanged();
}

void MainWindow::ShowHelp() { ShowHelpFile(m_workingFolder, this); }

void MainWindow::ShowSettingsWindow() {
    // The command does nothing while there is no Settings window to show.
    if (m_settingsWindow == nullptr) return;
    m_settingsWindow->show();
    ActivateShownWindow(*m_settingsWindow);
}
