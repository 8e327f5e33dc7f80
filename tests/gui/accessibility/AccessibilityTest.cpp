// What a screen reader finds in every window, and what the keyboard alone reaches.
#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "../mainwindow/MainWindowFixture.h"
#include "MainWindowControlsByName.h"
#include "hotkey/SettingsWindow.h"
#include "mainwindow/InfoWindow.h"
#include "mainwindow/InputBox.h"
#include "mainwindow/WordGrid.h"
#include "platform/EventWait.h"
#include "startup/SplashScreen.h"

namespace {

// Roles a user acts on; each needs a name and a description.
bool IsInteractive(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::EditableText:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::ComboBox:
        case QAccessible::PageTabList:
        case QAccessible::PageTab:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::SpinBox:
            return true;
        default:
            return false;
    }
}

QString Label(QAccessibleInterface* item) {
    QString label = QString::fromLatin1(item->object() ? item->object()->metaObject()->className()
                                                       : "(no object)");
    if (item->object() && !item->object()->objectName().isEmpty()) {
        label += u' ' + item->object()->objectName();
    }
    return label + u" \""_s + item->text(QAccessible::Name) + u'"';
}

// Qt's own helpers inside a control, shown only when it overflows (a tab bar's or a menu
// bar's arrows, a tool bar's extension) or never (a headerless table's corner): not ours.
bool IsQtHelper(const QWidget* widget) {
    const QString name = widget->objectName();
    return name == u"qt_toolbar_ext_button"_s || name == u"qt_menubar_ext_button"_s ||
           widget->inherits("QTableCornerButton") ||
           (qobject_cast<const QTabBar*>(widget->parentWidget()) != nullptr &&
            qobject_cast<const QToolButton*>(widget) != nullptr);
}

// Every widget of a window, shown or not, and the items a widget holds (tabs, menu items);
// the rows of a list are the list's content, not controls.
void Walk(QAccessibleInterface* item, QStringList& faults) {
    if (item == nullptr || !item->isValid()) return;
    const QAccessible::Role role = item->role();
    if (IsInteractive(role)) {
        if (item->text(QAccessible::Name).trimmed().isEmpty())
            faults << Label(item) + u" no name"_s;
        // A tab bar tells only its current tab's name; the tabs themselves are described.
        if (role != QAccessible::PageTabList &&
            item->text(QAccessible::Description).trimmed().isEmpty()) {
            faults << Label(item) + u" no description"_s;
        }
    } else if (role == QAccessible::MenuItem && !item->state().invisible &&
               item->text(QAccessible::Name).trimmed().isEmpty()) {
        faults << Label(item) + u" menu item without a name"_s;
    }
    if (role == QAccessible::Table || role == QAccessible::List) return;
    // Widgets are walked by the widget tree, which holds the hidden ones too.
    for (int i = 0; i < item->childCount(); ++i) {
        QAccessibleInterface* child = item->child(i);
        if (child == nullptr) continue;
        if (child->object() == nullptr || !child->object()->isWidgetType()) {
            Walk(child, faults);
        }
    }
}

void CheckWindow(QWidget* window, QStringList& faults) {
    QList<QWidget*> widgets{window};
    widgets += window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (IsQtHelper(widget)) continue;
        Walk(QAccessible::queryAccessibleInterface(widget), faults);
    }
}

QString Name(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}
QString Description(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
}

// Tab from the focused control round to it again: the controls in between, in order.
QStringList TabCycle(QWidget* window) {
    QStringList names;
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < 30; ++i) {
        names << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == start || QApplication::focusWidget() == nullptr) break;
        if (QApplication::focusWidget()->window() != window) {
            names << u"<left the window>"_s;
            break;
        }
    }
    return names;
}

bool Focus(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([widget] { return widget->hasFocus(); });
}

// Time runs 1 s a read: the splash's pause ends at once.
class FastTicks : public TickSource {
  public:
    std::uint32_t Now() override { return m_now += 1000; }

  private:
    std::uint32_t m_now = 0;
};

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        m_window = m_fixture->Start();
        m_settings = std::make_unique<SettingsWindow>(*m_window, m_fixture->SettingsPath());
        m_window->SetSettingsWindow(m_settings.get());
    }
    void cleanup() {
        m_settings.reset();
        m_window.reset();
        m_fixture.reset();
    }

    void EveryControlOfEveryWindowIsNamedAndDescribed() {
        QStringList faults;
        CheckWindow(m_window.get(), faults);
        CheckWindow(&PaneWindow(), faults);
        CheckWindow(m_settings.get(), faults);
        QPointer<InfoWindow> info = new InfoWindow;
        CheckWindow(info, faults);
        delete info;
        FastTicks ticks;
        (new SplashScreen(&ticks))->Run([&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (qobject_cast<SplashScreen*>(window) == nullptr) continue;
                CheckWindow(window, faults);
                if (Name(window).isEmpty() || Description(window).isEmpty()) {
                    faults << u"splash not named or described"_s;
                }
            }
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void TheBoxTheListThePaneAndTheLettersAnnounceThemselves() {
        const MainWindowControlsByName ui(*m_window);
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(ui.inputBox);
        QCOMPARE(box->role(), QAccessible::EditableText);
        QVERIFY(box->text(QAccessible::Description).contains(u"Romanian"_s));
        m_window->SwitchDirection();
        QVERIFY(box->text(QAccessible::Description).contains(u"English"_s));
        m_window->SwitchDirection();

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(ui.wordGrid);
        QCOMPARE(list->role(), QAccessible::Table);
        // What it reads out is the highlighted headword.
        QTest::keyClicks(ui.inputBox, u"cas"_s);
        QTRY_VERIFY(!MainWindowControlsByName(*m_window).positionTimer->isActive());
        const QList<QAccessibleInterface*> selected = list->tableInterface()->selectedCells();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first()->text(QAccessible::Name), u"casă"_s);

        TranslationPane& pane = PaneWindow();
        QAccessibleInterface* text =
            QAccessible::queryAccessibleInterface(Named<QTextEdit>(pane, "translationText"));
        QCOMPARE(text->role(), QAccessible::EditableText);
        QVERIFY(text->state().readOnly);
        m_window->Translate();
        QAccessibleTextInterface* reading = text->textInterface();
        QVERIFY(reading != nullptr);
        QVERIFY(reading->text(0, reading->characterCount()).contains(u"house"_s));

        const QString letters[] = {u"ă"_s, u"î"_s, u"ţ"_s, u"ş"_s, u"â"_s};
        for (std::size_t i = 0; i < ui.letterButtons.size(); ++i) {
            QAccessibleInterface* button =
                QAccessible::queryAccessibleInterface(ui.letterButtons[i]);
            QCOMPARE(button->role(), QAccessible::Button);
            QVERIFY(button->text(QAccessible::Name).contains(letters[i]));
            QVERIFY(button->text(QAccessible::Description).contains(letters[i]));
        }
    }

    // F10 is "Exit": Alt alone opens the menu bar, and the arrow keys reach every command,
    // also those without a key of their own (Alt and a caption's letter are e2e's).
    void AltOpensTheMenuBarAndTheArrowsReachEveryCommand() {
        const MainWindowControlsByName ui(*m_window);
        QMenuBar* bar = m_window->menuBar();
        QTest::keyClick(ui.inputBox, Qt::Key_Alt);
        QTRY_VERIFY(bar->activeAction() != nullptr);
        QCOMPARE(bar->activeAction()->text(), u"&File"_s);
        QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(bar->activeAction()->text(), u"&Service"_s);
        QTest::keyClick(bar, Qt::Key_Down);
        QMenu* service = bar->activeAction()->menu();
        QTRY_VERIFY(service->isVisible());
        for (int i = 0;
             i < 8 && service->activeAction() != MainWindowControlsByName(*m_window).options; ++i) {
            QTest::keyClick(service, Qt::Key_Down);
        }
        QCOMPARE(service->activeAction(), MainWindowControlsByName(*m_window).options);
        QTest::keyClick(service, Qt::Key_Return);
        QTRY_VERIFY(m_settings->isVisible());
        m_settings->close();

        // Every other command of the menus is on the same path: shown and enabled.
        for (QAction* menu : bar->actions()) {
            for (QAction* item : menu->menu()->actions()) {
                if (item == MainWindowControlsByName(*m_window).selectAll || item->isSeparator())
                    continue;
                QVERIFY2(item->isVisible() && item->isEnabled(), qPrintable(item->objectName()));
            }
        }
    }

    void TabReachesTheLettersAndThePhraseSearch() {
        const MainWindowControlsByName ui(*m_window);
        QVERIFY(Focus(ui.wordGrid));
        const QStringList cycle{u"wordGrid"_s,
                                u"letterButtonABreve"_s,
                                u"letterButtonICircumflex"_s,
                                u"letterButtonTCedilla"_s,
                                u"letterButtonSCedilla"_s,
                                u"letterButtonACircumflex"_s,
                                u"phraseSearchBox"_s,
                                u"inputBox"_s};
        QCOMPARE(TabCycle(m_window.get()), cycle);

        // A letter by keyboard goes into the box at its caret; the focus stays on the button.
        QVERIFY(Focus(ui.letterButtons[0]));
        QTest::keyClick(ui.letterButtons[0], Qt::Key_Space);
        QCOMPARE(ui.inputBox->text(), u"ă"_s);
        QVERIFY(ui.letterButtons[0]->hasFocus());

        // A click leaves the focus where it was.
        QVERIFY(Focus(ui.inputBox));
        QTest::mouseClick(ui.letterButtons[1], Qt::LeftButton);
        QVERIFY(ui.inputBox->hasFocus());

        // The phrase search on and run, all by keyboard.
        ui.inputBox->setText(u"go"_s);
        m_window->SwitchDirection();
        QVERIFY(Focus(ui.phraseSearchBox));
        QTest::keyClick(ui.phraseSearchBox, Qt::Key_Space);
        QVERIFY(ui.phraseSearchBox->isChecked());
        QTest::keyClick(ui.phraseSearchBox, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui.searchButton);
        ui.inputBox->setText(u"go"_s);
        QTest::keyClick(ui.searchButton, Qt::Key_Space);
        QCOMPARE(m_window->Words().Count(), qsizetype(3));  // go, go on, let go
    }

    void SettingsWindowTabsThroughItsControlsInOrder() {
        m_settings->show();
        m_settings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_settings.get()));
        QTabWidget* pages = Named<QTabWidget>(*m_settings, "PageControl1");
        pages->setCurrentWidget(Named<QWidget>(*m_settings, "TabSheet1"));
        QVERIFY(Focus(pages->tabBar()));
        QStringList hotkey = TabCycle(m_settings.get());
        hotkey.removeFirst();  // the tab bar
        QCOMPARE(hotkey, (QStringList{u"CheckBox1"_s, u"CheckBox2"_s, u"CheckBox3"_s,
                                      u"CheckBox4"_s, u"Edit1"_s, u"SetBtn"_s, u"copyPathBox"_s}));

        // The arrow keys turn the page; Tab then goes through the spelling page.
        QTest::keyClick(pages->tabBar(), Qt::Key_Right);
        QCOMPARE(pages->currentWidget(), Named<QWidget>(*m_settings, "TabSheet2"));
        QStringList spelling = TabCycle(m_settings.get());
        spelling.removeFirst();
        QCOMPARE(spelling, (QStringList{u"rbI"_s, u"Button1"_s}));
        // Within the group the arrows choose.
        QVERIFY(Focus(Named<QRadioButton>(*m_settings, "rbI")));
        QTest::keyClick(Named<QRadioButton>(*m_settings, "rbI"), Qt::Key_Down);
        QVERIFY(Named<QRadioButton>(*m_settings, "rbA")->isChecked());
        m_settings->close();
    }

    void InfoWindowClosesByKeyboard() {
        QPointer<InfoWindow> info = new InfoWindow;
        info->show();
        info->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(info));
        QTest::keyClick(info, Qt::Key_Escape);
        QTRY_VERIFY(info.isNull());
    }

  private:
    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<SettingsWindow> m_settings;
};

VELTA_GUI_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
