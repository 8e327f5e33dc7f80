/*
 * Builds the menu bar with its named actions and hands the keyboard back to the input box when a
 * menu closes. Build creates the actions and returns pointers to them, while the slots are
 * connected elsewhere. The menus own their items, and the owner passed in owns the two separate
 * key actions. ReturnKeysAfterMenus works on the menus already on the bar, so it has to be called
 * after the last one is added. Its handlers share one record of the box's selection.
 */
#include "mainwindow/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <memory>

#include "mainwindow/MenuPictures.h"

namespace {

// The menu creates the action and so owns it. An empty key sets no shortcut, and the object name
// is how the action can be found later.
QAction* Item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) action->setShortcut(key);
    return action;
}

// The overload with a picture builds on the one above, so both set name and shortcut alike.
QAction* Item(QMenu* menu, const char* name, const QString& caption, MenuPictures::Index picture,
              const QKeySequence& key = {}) {
    QAction* action = Item(menu, name, caption, key);
    action->setIcon(MenuPictures::Picture(picture));
    return action;
}

}  // namespace

MainMenu MainMenu::Build(QMenuBar& bar, QObject& owner) {
    // The braces make the pointers null until they are assigned below.
    MainMenu items{};
    bar.setObjectName(QStringLiteral("menuBar"));

    // Alt and the underlined letter open a menu; Alt alone opens the bar for the arrow keys
    // (F10, the usual key for that, is "Exit" here).
    bar.setAccessibleName(QStringLiteral("Menu bar"));
    bar.setAccessibleDescription(QStringLiteral(
        "The program's commands. Press Alt with a menu's underlined letter, or Alt, then the "
        "arrow keys and Enter."));

    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    file->setAccessibleDescription(QStringLiteral("Direction, Minimize and Exit."));
    items.direction =
        Item(file, "directionAction", QStringLiteral("&Direction"), MenuPictures::Direction);
    items.minimize = Item(file, "minimizeAction", QStringLiteral("&Minimize"),
                          QKeySequence(Qt::CTRL | Qt::Key_M));
    items.exit = Item(file, "exitAction", QStringLiteral("E&xit"), MenuPictures::Exit,
                      QKeySequence(Qt::Key_F10));

    QMenu* edit = bar.addMenu(QStringLiteral("&Edit"));
    edit->setAccessibleDescription(QStringLiteral("Copy and Paste."));
    items.copy = Item(edit, "copyAction", QStringLiteral("&Copy"), MenuPictures::Copy,
                      QKeySequence(Qt::CTRL | Qt::Key_C));
    items.paste = Item(edit, "pasteAction", QStringLiteral("&Paste"), MenuPictures::Paste,
                       QKeySequence(Qt::CTRL | Qt::Key_V));
    items.selectAll = Item(edit, "selectAllAction", QString(), QKeySequence(Qt::CTRL | Qt::Key_A));
    items.selectAll->setVisible(false);
    items.selectAll->setEnabled(false);

    QMenu* service = bar.addMenu(QStringLiteral("&Service"));
    service->setAccessibleDescription(
        QStringLiteral("Translate, phrase search, Above all and Options."));
    // A command the window system cannot carry out says why in its tip.
    service->setToolTipsVisible(true);
    items.translate = Item(service, "translateAction", QStringLiteral("&Translate"),
                           MenuPictures::Translate, QKeySequence(Qt::Key_Enter));
    // Both Enter keys; the menu shows the first, "Enter".
    items.translate->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    items.phraseSearch = Item(service, "phraseSearchAction", QStringLiteral("&No Selection"));
    service->addSeparator()->setObjectName(QStringLiteral("serviceSeparator"));
    items.aboveAll =
        Item(service, "aboveAllAction", QStringLiteral("&Above all"), MenuPictures::AboveOff);
    items.aboveAll->setCheckable(true);
    items.options = Item(service, "optionsAction", QStringLiteral("&Options"));

    QMenu* help = bar.addMenu(QStringLiteral("&Help"));
    help->setAccessibleDescription(QStringLiteral("Help and Info."));
    items.help = Item(help, "helpAction", QStringLiteral("&Help"), MenuPictures::Help,
                      QKeySequence(Qt::Key_F1));
    help->addSeparator()->setObjectName(QStringLiteral("helpSeparator"));
    items.info = Item(help, "infoAction", QStringLiteral("&Info"), MenuPictures::Info);

    // In no menu, so the owner is what frees this action and the next.
    items.exitKey = new QAction(QStringLiteral("Exit"), &owner);
    items.exitKey->setObjectName(QStringLiteral("exitKeyAction"));
    items.exitKey->setShortcut(QKeySequence(Qt::Key_F10));
    items.minimizeKey = new QAction(QStringLiteral("minimize"), &owner);
    items.minimizeKey->setObjectName(QStringLiteral("minimizeKeyAction"));
    items.minimizeKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    return items;
}

void MainMenu::ReturnKeysAfterMenus(QMenuBar& bar, QLineEdit& box) {
    // What the box had selected when a menu opened: the bar taking the keys clears it.
    struct Selection {
        // A start of -1 means the box did not have the focus, so there is nothing to give back. A
        // start of 0 or more with length 0 is a bare cursor position.
        int start = -1;
        int length = 0;
    };
    // One record for all the menus, kept alive by the handlers that hold it, since this function
    // returns long before they run.
    const auto kept = std::make_shared<Selection>();
    for (QAction* title : bar.actions()) {
        QMenu* menu = title->menu();
        if (menu == nullptr) continue;
        QObject::connect(menu, &QMenu::aboutToShow, &box, [&box, kept] {
            // Moving along the bar opens the next menu while one is still up. Storing again then
            // would overwrite what was kept when the first one opened.
            if (QApplication::activePopupWidget() != nullptr) return;  // from another menu
            *kept =
                box.window()->focusWidget() == &box
                    ? Selection{box.hasSelectedText() ? box.selectionStart() : box.cursorPosition(),
                                static_cast<int>(box.selectedText().size())}
                    : Selection{};
        });
        // Closed with Escape, a menu leaves the bar holding the keys until a second Escape.
        // Once no other menu has opened in its place, that second Escape is given here.
        QObject::connect(menu, &QMenu::aboutToHide, &box, [&bar, &box, kept] {
            // aboutToHide comes before the menu is gone, and the next menu may be about to open.
            // The zero timer puts the test off until the event loop runs again; with the box as
            // context, it is dropped if the box is destroyed first.
            QTimer::singleShot(0, &box, [&bar, &box, kept] {
                // An open popup means the user moved on to another menu. No active title means the
                // bar has already let the keys go, and an Escape would be one too many.
                if (QApplication::activePopupWidget() != nullptr || bar.activeAction() == nullptr) {
                    return;
                }
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // Sent rather than posted: the bar has handled the Escape before the focus is set
                // below, and the event can live on the stack.
                QCoreApplication::sendEvent(&bar, &escape);
                if (kept->start < 0) return;
                box.setFocus(Qt::OtherFocusReason);
                // Comes after setFocus, so that taking the focus cannot disturb the restored
                // selection. A length of 0 just puts the cursor back.
                box.setSelection(kept->start, kept->length);
            });
        });
    }
}
