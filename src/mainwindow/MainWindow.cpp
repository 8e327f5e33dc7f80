#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <variant>

#include "dictionary/DatabasePassword.h"
#include "lookup/WordFormResolution.h"
#include "mainwindow/InfoWindow.h"
#include "mainwindow/InputBox.h"
#include "mainwindow/KeyboardRemap.h"
#include "mainwindow/MenuPictures.h"
#include "mainwindow/NotificationIcon.h"
#include "mainwindow/TranslationPane.h"
#include "mainwindow/WordGrid.h"
#include "mainwindow/WordListModel.h"
#include "platform/KeyboardLayout.h"
#include "platform/WindowStacking.h"
#include "settings/IniFile.h"
#include "startup/VeltaApplication.h"
#include "text/Blanks.h"

namespace {

const QString kDesignCaption = QStringLiteral("VELTA (Directia: Romana-Engleza)");
const QString kEnglishSourceCaption = QStringLiteral("VELTA (Direction: English - Romanian)");
const QString kRomanianSourceCaption = QStringLiteral("VELTA (Directia: Romana - Engleza)");
// The direction and spelling the settings file holds; a code that names no table
// or column gives the error the word list or the translation would meet with it.
std::variant<Languages, std::string> LanguagesFromSettings(const QString& limba,
                                                           const QString& tranlang,
                                                           const QString& dia) {
    const std::optional<Language> source = LanguageFromCode(limba);
    if (!source) return "no such table: lista" + limba.toStdString();
    const std::optional<Spelling> spelling = SpellingFromSuffix(dia);
    if (!spelling) return "no such column: cuvint" + dia.toStdString();
    const std::optional<Language> target = LanguageFromCode(tranlang);
    if (!target) return "no such table: Parte" + tranlang.toStdString();
    return Languages{*source, *target, *spelling};
}

// A busy cursor on a window for the length of a scope, also when it ends by an error.
class BusyCursor {
  public:
    explicit BusyCursor(QWidget& window) : m_window(window) { m_window.setCursor(Qt::WaitCursor); }
    ~BusyCursor() { m_window.unsetCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    QWidget& m_window;
};

}  // namespace

MainWindow::MainWindow(QString settingsPath, QString workingFolder, QWidget* parent)
    : QMainWindow(parent),
      m_settingsPath(std::move(settingsPath)),
      m_workingFolder(std::move(workingFolder)),
      m_stacking(CreateWindowStacking()),
      m_keyboard(CreateKeyboardLayout()),
      m_model(new WordListModel(m_list, this)) {
    setObjectName(QStringLiteral("MainForm"));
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
    // The grid reads its own layout as it is loaded, before the creation handler.
    m_ui.cuvGrid->LoadLayout(IniFile(QDir(m_workingFolder).filePath(QStringLiteral("velta.ini"))));
    ConnectHandlers();
    qApp->installEventFilter(this);
    FormCreate();
}

void MainWindow::FormCreate() {
    // The auxiliary window frmTradu has no behaviour and no equivalent here.
    m_pane = std::make_unique<TranslationPane>(m_settingsPath);
    m_pane->ShowWithoutActivating();
    m_selectionMode = 1;

    const IniFile ini(m_settingsPath);
    resize(ini.ReadInteger(QStringLiteral("Size"), QStringLiteral("Width"), 630),
           ini.ReadInteger(QStringLiteral("Size"), QStringLiteral("Height"), 419));
    move(ini.ReadInteger(QStringLiteral("Position"), QStringLiteral("X"), 69),
         ini.ReadInteger(QStringLiteral("Position"), QStringLiteral("Y"), 45));
    // "gridHeight" is read for its place in the file only: the layout sizes the grid.
    ini.ReadInteger(QStringLiteral("Size"), QStringLiteral("gridHeight"), 285);
    const QString limba = ini.ReadString(QStringLiteral("lang"), QStringLiteral("limba"),
                                         LanguageCode(m_languages.source));
    const QString tranlang = ini.ReadString(QStringLiteral("lang"), QStringLiteral("tranlang"),
                                            LanguageCode(m_languages.target));
    const QString dia = ini.ReadString(QStringLiteral("lang"), QStringLiteral("dia"), QString());
    const std::variant<Languages, std::string> stored = LanguagesFromSettings(limba, tranlang, dia);
    if (const auto* languages = std::get_if<Languages>(&stored)) m_languages = *languages;

    // An error from here on skips the rest; the window still opens, empty.
    try {
        const QDir folder(m_workingFolder);
        m_db = std::make_unique<Database>(folder.filePath(QStringLiteral("vorez.bts")),
                                          Database::Mode::Exclusive,
                                          DatabasePassword(m_workingFolder));
        m_rules = std::make_unique<SuffixRules>(*m_db);
        m_document = std::make_unique<TranslationDocument>(*m_db);
        if (const auto* error = std::get_if<std::string>(&stored)) throw DatabaseError(*error);
        RebuildWordList(WordListQuery::Build(m_languages.source, m_languages.spelling,
                                             m_languages.ListsSpellingVariant(),
                                             WordListQuery::Order::Ascending));
        if (m_languages.source == Language::English) {
            setWindowTitle(kEnglishSourceCaption);
            m_ui.DescribeSourceLanguage(false);
        }
        Translate();
        m_pane->SetBackground(QColor(236, 255, 241));
    } catch (const std::exception& error) {
        VeltaApplication::ShowError(error);
    }
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    IniFile ini(m_settingsPath);
    try {
        ini.WriteInteger(QStringLiteral("Size"), QStringLiteral("Width"), width());
        ini.WriteInteger(QStringLiteral("Size"), QStringLiteral("Height"), height());
        ini.WriteInteger(QStringLiteral("Size"), QStringLiteral("gridHeight"),
                         m_ui.cuvGrid->height());
        ini.WriteInteger(QStringLiteral("Position"), QStringLiteral("X"), x());
        ini.WriteInteger(QStringLiteral("Position"), QStringLiteral("Y"), y());
        ini.WriteString(QStringLiteral("Lang"), QStringLiteral("limba"),
                        LanguageCode(m_languages.source));
        ini.WriteString(QStringLiteral("Lang"), QStringLiteral("tranlang"),
                        LanguageCode(m_languages.target));
        ini.WriteString(QStringLiteral("Lang"), QStringLiteral("dia"),
                        SpellingSuffix(m_languages.spelling));
    } catch (const std::exception&) {
        VeltaApplication::ShowMessage(QStringLiteral("Unable to save changes in .ini file!"));
    }
    IniFile gridFile(QDir(m_workingFolder).filePath(QStringLiteral("velta.ini")));
    m_ui.cuvGrid->SaveLayout(gridFile);
    // The grid goes before the list it shows.
    delete takeCentralWidget();
}

template <typename Handler>
auto MainWindow::Guarded(Handler handler) {
    return [this, handler] {
        VeltaApplication::RunHandler([this, &handler] { std::invoke(handler, this); });
    };
}

void MainWindow::ConnectHandlers() {
    m_ui.edit->keyDown = [this](QKeyEvent* event) {
        VeltaApplication::RunHandler([this, event] { editKeyDown(event); });
    };
    m_ui.edit->typedCharacter = [this](const QString& typed) { return editKeyPress(typed); };
    m_ui.edit->keyUp = [this](QKeyEvent* event) {
        VeltaApplication::RunHandler([this, event] { editKeyUp(event); });
    };
    connect(&m_timer2, &QTimer::timeout, this, Guarded(&MainWindow::Timer2Timer));
    connect(&m_timer3, &QTimer::timeout, this, Guarded(&MainWindow::Timer3Timer));
    for (QToolButton* button : m_ui.letterButtons) {
        const int tag = button->property("Tag").toInt();
        connect(button, &QToolButton::clicked, this,
                Guarded([tag](MainWindow* form) { form->AdvToolButton3Click(tag); }));
    }
    connect(m_ui.cuvGrid, &WordGrid::RowPicked, this,
            [this](int row) { m_list.SetCurrentRow(row); });
    connect(m_ui.cuvGrid, &QAbstractItemView::clicked, this, Guarded(&MainWindow::cuvGridClick));
    connect(m_ui.cuvGrid, &QAbstractItemView::doubleClicked, this,
            Guarded(&MainWindow::Translate));  // cuvGridDblClick
    connect(m_ui.Copy1, &QToolButton::clicked, this, Guarded(&MainWindow::Copy1Click));
    connect(m_ui.Paste1, &QToolButton::clicked, this, Guarded(&MainWindow::Paste1Click));
    connect(m_ui.TranslateBtn, &QToolButton::clicked, this, Guarded(&MainWindow::Translate));
    connect(m_ui.DirectionBtn, &QToolButton::clicked, this,
            Guarded(&MainWindow::DirectionBtnClick));
    connect(m_ui.AboveBut, &QToolButton::clicked, this, Guarded(&MainWindow::AboveButClick));
    connect(m_ui.CheckBox2, &QCheckBox::toggled, this, Guarded(&MainWindow::CheckBox2Click));
    connect(m_ui.SelButton, &QToolButton::clicked, this, Guarded(&MainWindow::SelButtonClick));

    connect(m_menu.Direction1, &QAction::triggered, this, Guarded(&MainWindow::DirectionBtnClick));
    connect(m_menu.Minimize2, &QAction::triggered, this, Guarded(&MainWindow::minExecute));
    connect(m_menu.N3, &QAction::triggered, this, &MainWindow::close);  // N3Click
    connect(m_menu.MenuItem2, &QAction::triggered, this, Guarded(&MainWindow::Copy1Click));
    connect(m_menu.MenuItem3, &QAction::triggered, this, Guarded(&MainWindow::Paste1Click));
    connect(m_menu.MenuItem6, &QAction::triggered, this,
            Guarded(&MainWindow::Translate));  // MenuItem6Click
    connect(m_menu.Selectare1, &QAction::triggered, this, Guarded(&MainWindow::Selectare1Click));
    connect(m_menu.N6, &QAction::triggered, this, Guarded([](MainWindow* form) {
                // The check mark is the handler's to flip, as for the tool button.
                form->m_menu.N6->setChecked(!form->m_menu.N6->isChecked());
                form->AboveButClick();
            }));
    connect(m_menu.Options1, &QAction::triggered, this, Guarded(&MainWindow::Options1Click));
    connect(m_menu.MenuItem8, &QAction::triggered, this, Guarded(&MainWindow::MenuItem8Click));
    connect(m_menu.MenuItem13, &QAction::triggered, this, [] { InfoWindow::ShowInfo(); });
    connect(m_menu.ExitA, &QAction::triggered, this, &MainWindow::close);  // ExitAExecute
    connect(m_menu.min, &QAction::triggered, this, Guarded(&MainWindow::minExecute));
}

QLineEdit* MainWindow::Edit() { return m_ui.edit; }

Database& MainWindow::Db() {
    if (!m_db) throw DatabaseError("The dictionary is not open.");
    return *m_db;
}

void MainWindow::RebuildWordList(const WordListQuery::Text& query) {
    m_model->Rebuild(Db(), query);
    FollowList();
}

void MainWindow::FollowList() { m_ui.cuvGrid->FollowRow(m_list.CurrentRow()); }

void MainWindow::Translate() {
    Db();
    const std::optional<QByteArray> document = m_document->Build(m_list, m_languages);
    if (!document) return;
    m_pane->LoadDocument(*document);
    m_pane->ShowWithoutActivating();
}

void MainWindow::DirectionBtnClick() {
    const bool toEnglishSource = m_languages.source == Language::Romanian;
    m_languages.source = toEnglishSource ? Language::English : Language::Romanian;
    m_languages.target = toEnglishSource ? Language::Romanian : Language::English;
    setWindowTitle(toEnglishSource ? kEnglishSourceCaption : kRomanianSourceCaption);
    m_ui.DescribeSourceLanguage(!toEnglishSource);
    RebuildWordList(WordListQuery::Build(m_languages.source, m_languages.spelling,
                                         m_languages.ListsSpellingVariant(),
                                         WordListQuery::Order::Ascending));
    m_timer3.Arm();
    QCoreApplication::processEvents();
}

void MainWindow::ApplySpellingVariant(Spelling spelling) {
    m_languages.spelling = spelling;
    // The Settings window's test: the target, where the others test the source.
    const bool variant = spelling != Spelling::WithI && m_languages.target == Language::English;
    RebuildWordList(WordListQuery::Build(m_languages.source, m_languages.spelling, variant,
                                         WordListQuery::Order::Ascending));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shownBefore) {
        m_shownBefore = true;
        // The pane leaves the always-on-top band it was made in; "Above all" brings it back.
        try {
            m_pane->SetStayOnTop(false);
        } catch (const std::exception&) {
            // Without such a band there is nothing to leave.
        }
    }
    m_ui.edit->setFocus();
    m_ui.SelButton->setVisible(m_selectionMode == 2);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    m_pane->close();
    if (m_icon) m_icon->Ic(NotificationIcon::Delete);
    QCoreApplication::quit();
    event->accept();
}

// The phrase search.

void MainWindow::CheckBox2Click() {
    if (m_selectionMode == 1) {
        m_selectionMode = 2;
        m_menu.Selectare1->setText(QStringLiteral("Selection"));
        m_ui.SelButton->show();
        return;
    }
    m_selectionMode = 1;
    m_menu.Selectare1->setText(QStringLiteral("No Selection"));
    m_ui.SelButton->hide();
    RebuildWordList(WordListQuery::Build(m_languages.source, Spelling::WithI, false,
                                         WordListQuery::Order::Plain));
    m_timer2.Arm();
}

void MainWindow::Selectare1Click() { m_ui.CheckBox2->setChecked(!m_ui.CheckBox2->isChecked()); }

void MainWindow::SelButtonClick() {
    if (m_selectionMode != 2) {
        Translate();
        return;
    }
    {
        const BusyCursor busy(*this);
        RebuildWordList(WordListQuery::PhraseSearch(m_languages.source, m_ui.edit->text()));
    }
    m_timer2.Arm();
    if (m_list.Eof()) {
        VeltaApplication::ShowMessage(
            QStringLiteral("Nu exista asa cuvint in baza de date/ Sorry, no such a word in our "
                           "database"),
            this);
    }
}

// The input box and the list.

void MainWindow::CurrentHeadwordIntoBox() {
    FollowList();
    m_ui.edit->setText(m_list.CurrentHeadword());
    m_ui.edit->selectAll();
}

void MainWindow::editKeyDown(QKeyEvent* event) {
    m_ui.edit->setFocus();
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Plain Enter is the menu's; this is Enter with Shift, Ctrl or Alt.
            Translate();
            m_ui.edit->selectAll();
            break;
        case Qt::Key_Space:
            break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            try {
                m_list.MoveBy(event->key() == Qt::Key_PageUp ? -15 : 15);
                CurrentHeadwordIntoBox();
            } catch (const std::exception&) {
                // Paging never reports.
            }
            break;
        case Qt::Key_Up:
            m_list.Prior();
            CurrentHeadwordIntoBox();
            break;
        case Qt::Key_Down:
            if (!m_list.Eof()) m_list.Next();
            CurrentHeadwordIntoBox();
            break;
        default:
            m_timer2.Arm();
            break;
    }
}

QString MainWindow::editKeyPress(const QString& typed) {
    if (!KeyboardRemap::MayRemap(typed)) return typed;
    return KeyboardRemap::Remap(typed, m_keyboard->ActiveLayoutName(), m_languages.source);
}

void MainWindow::editKeyUp(QKeyEvent* event) {
    if (event->key() == Qt::Key_V && event->modifiers().testFlag(Qt::ControlModifier)) {
        m_ui.edit->setText(TrimBlanks(m_ui.edit->text()));
        m_timer3.Arm();
    }
}

void MainWindow::Timer2Timer() {
    m_timer2.stop();
    m_list.PositionOnPrefix(TrimBlanks(m_ui.edit->text()));
    FollowList();
}

void MainWindow::Timer3Timer() {
    m_timer3.stop();
    Db();
    const QString word =
        ResolveWordForm(*m_rules, m_list, m_ui.edit->text(), m_languages.source, [this] {
            FollowList();
            Translate();
        });
    m_ui.edit->setText(word);
    m_ui.edit->setFocus();
    m_ui.edit->selectAll();
}

void MainWindow::AdvToolButton3Click(int tag) {
    InputBox& box = *m_ui.edit;
    QString text = box.selectedText().size() > 1 ? QString() : box.text();
    const int start = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
    text.insert(std::min<qsizetype>(start, text.size()), MainWindowControls::LetterOfTag(tag));
    box.setText(text);
    box.setCursorPosition(std::min<int>(start + 1, static_cast<int>(box.text().size())));
    m_timer2.Restart();
}

void MainWindow::cuvGridClick() {
    m_ui.edit->setText(m_list.CurrentHeadword());
    m_ui.edit->selectAll();
    m_ui.edit->setFocus();
}

void MainWindow::Copy1Click() {
    if (m_ui.edit->hasFocus()) m_ui.edit->copy();
}

void MainWindow::Paste1Click() {
    m_ui.edit->paste();
    m_ui.edit->setText(TrimBlanks(m_ui.edit->text()));
    m_timer3.Arm();
}

// The window.

bool MainWindow::IsMenuShortcut(const QKeyEvent& key) const {
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (const QAction* action : {m_menu.Minimize2, m_menu.N3, m_menu.MenuItem2, m_menu.MenuItem3,
                                  m_menu.MenuItem6, m_menu.MenuItem8}) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) return true;
    }
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) {
        return QMainWindow::eventFilter(watched, event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (type == QEvent::ShortcutOverride && IsMenuShortcut(key)) {
        // The menu's keys go to the menu, whatever the focused control would make of them.
        event->ignore();
        return true;
    }
    // The hidden Ctrl+A item takes the key and does nothing.
    return type == QEvent::KeyPress && key.key() == Qt::Key_A &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        m_ui.edit->setFocus();  // FormActivate
        return;
    }
    if (event->type() != QEvent::WindowStateChange) return;
    const Qt::WindowStates states = windowState();
    if (states & Qt::WindowMinimized) {
        // The title bar's minimize goes to the notification area; with no area to
        // go to, hiding would leave the program beyond reach, so it minimizes.
        if (!m_minimizedToTaskbar && NotificationIcon::IsAreaAvailable()) {
            QTimer::singleShot(0, this, &MainWindow::MinimizeToNotificationArea);
        }
        return;
    }
    if (m_minimizedToTaskbar) {
        // Back from the taskbar: the pane comes back with the window.
        m_minimizedToTaskbar = false;
        if (m_paneMinimizedWithWindow) {
            m_paneMinimizedWithWindow = false;
            m_pane->setWindowState(m_pane->windowState() & ~Qt::WindowMinimized);
            m_pane->ShowWithoutActivating();
        }
    }
    if (states & Qt::WindowMaximized) {
        QTimer::singleShot(0, this, &MainWindow::RestoreFromMaximizeRequest);
    }
}

NotificationIcon& MainWindow::Icon() {
    if (!m_icon) {
        m_icon = std::make_unique<NotificationIcon>(windowIcon());
        connect(m_icon.get(), &NotificationIcon::Clicked, this, &MainWindow::TrayClicked);
        connect(m_icon.get(), &NotificationIcon::RestoreChosen, this, &MainWindow::restoreClick);
        connect(m_icon.get(), &NotificationIcon::MinimizeChosen, this, &MainWindow::Minimize1Click);
        connect(m_icon.get(), &NotificationIcon::ExitChosen, this, &MainWindow::exit1Click);
    }
    return *m_icon;
}

void MainWindow::MinimizeToNotificationArea() {
    if (!(windowState() & Qt::WindowMinimized)) return;
    Icon().Ic(NotificationIcon::Add);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    hide();
    m_pane->hide();
}

void MainWindow::RestoreFromMaximizeRequest() {
    setWindowState(windowState() & ~Qt::WindowMaximized);
    if (m_icon) m_icon->Ic(NotificationIcon::Modify);
    showNormal();
    m_pane->setWindowState(m_pane->windowState() & ~Qt::WindowMinimized);
    m_pane->ShowWithoutActivating();
    m_ui.edit->setFocus();
}

void MainWindow::minExecute() {
    m_minimizedToTaskbar = true;
    m_paneMinimizedWithWindow = m_pane->isVisible();
    if (m_paneMinimizedWithWindow) m_pane->showMinimized();
    showMinimized();
}

void MainWindow::BringToFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    m_ui.edit->setFocus();
}

void MainWindow::TrayClicked() {
    Icon().Ic(NotificationIcon::Modify);
    m_pane->setWindowState(m_pane->windowState() & ~Qt::WindowMinimized);
    m_pane->ShowWithoutActivating();
    m_pane->raise();
    BringToFront();
}

void MainWindow::restoreClick() {
    Icon().Ic(NotificationIcon::Modify);
    BringToFront();
}

void MainWindow::Minimize1Click() {
    Icon().Ic(NotificationIcon::Add);
    hide();
}

void MainWindow::exit1Click() {
    Icon().Ic(NotificationIcon::Delete);
    // The pane is not closed, so its geometry of the last close stays in the file. Both
    // windows hide first: the end closes the windows still on screen, and this one's close
    // would close the pane.
    m_pane->CloseWithoutSaving();
    hide();
    QCoreApplication::quit();
}

void MainWindow::AboveButClick() {
    const bool on = !m_menu.N6->isChecked();
    m_menu.N6->setChecked(on);
    const QString name =
        on ? QStringLiteral("img/above_down.bmp") : QStringLiteral("img/above_up.bmp");
    const QString path = QDir(m_workingFolder).filePath(name);
    const QPixmap picture(path);
    if (picture.isNull()) {
        throw std::runtime_error("Cannot open file \"" + path.toStdString() + '"');
    }
    m_ui.AboveBut->setIcon(QIcon(picture));
    m_menu.N6->setIcon(MenuPictures::Picture(on ? MenuPictures::AboveOn : MenuPictures::AboveOff));
    m_stacking->SetAbove(*this, on);
    m_pane->SetStayOnTop(on);
}

void MainWindow::MenuItem8Click() {
    const QString help = QDir(m_workingFolder).filePath(QStringLiteral("help.htm"));
    // A help file that is missing or cannot be opened is not reported.
    if (QFileInfo(help).isFile()) QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}

void MainWindow::Options1Click() {
    if (m_settingsWindow == nullptr) return;
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->activateWindow();
}
