#include "mainwindow/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "mainwindow/MenuPictures.h"

namespace {

QAction* Item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) action->setShortcut(key);
    return action;
}

QAction* Item(QMenu* menu, const char* name, const QString& caption, MenuPictures::Index picture,
              const QKeySequence& key = {}) {
    QAction* action = Item(menu, name, caption, key);
    action->setIcon(MenuPictures::Picture(picture));
    return action;
}

}  // namespace

MainMenu MainMenu::Build(QMenuBar& bar, QObject& owner) {
    MainMenu items{};
    bar.setObjectName(QStringLiteral("MainMenu2"));

    // No mnemonics: the captions stay as they are. Alt alone opens the bar for the arrow keys
    // (F10, the usual key for that, is "Exit" here).
    bar.setAccessibleName(QStringLiteral("Menu bar"));
    bar.setAccessibleDescription(
        QStringLiteral("The program's commands. Press Alt, then the arrow keys and Enter."));

    QMenu* file = bar.addMenu(QStringLiteral("File"));
    file->setAccessibleDescription(QStringLiteral("Direction, Minimize and Exit."));
    items.Direction1 =
        Item(file, "Direction1", QStringLiteral("Direction"), MenuPictures::Direction);
    items.Minimize2 =
        Item(file, "Minimize2", QStringLiteral("Minimize"), QKeySequence(Qt::CTRL | Qt::Key_M));
    items.N3 =
        Item(file, "N3", QStringLiteral("Exit"), MenuPictures::Exit, QKeySequence(Qt::Key_F10));

    QMenu* edit = bar.addMenu(QStringLiteral("Edit"));
    edit->setAccessibleDescription(QStringLiteral("Copy and Paste."));
    items.MenuItem2 = Item(edit, "MenuItem2", QStringLiteral("Copy"), MenuPictures::Copy,
                           QKeySequence(Qt::CTRL | Qt::Key_C));
    items.MenuItem3 = Item(edit, "MenuItem3", QStringLiteral("Paste"), MenuPictures::Paste,
                           QKeySequence(Qt::CTRL | Qt::Key_V));
    items.SelectAll = Item(edit, "SelectAll", QString(), QKeySequence(Qt::CTRL | Qt::Key_A));
    items.SelectAll->setVisible(false);
    items.SelectAll->setEnabled(false);

    QMenu* service = bar.addMenu(QStringLiteral("Service"));
    service->setAccessibleDescription(
        QStringLiteral("Translate, phrase search, Above all and Options."));
    items.MenuItem6 = Item(service, "MenuItem6", QStringLiteral("Translate"),
                           MenuPictures::Translate, QKeySequence(Qt::Key_Enter));
    // Both Enter keys; the menu shows the first, "Enter".
    items.MenuItem6->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    items.Selectare1 = Item(service, "Selectare1", QStringLiteral("No Selection"));
    service->addSeparator()->setObjectName(QStringLiteral("N7"));
    items.N6 = Item(service, "N6", QStringLiteral("Above all"), MenuPictures::AboveOff);
    items.N6->setCheckable(true);
    items.Options1 = Item(service, "Options1", QStringLiteral("Options"));

    QMenu* help = bar.addMenu(QStringLiteral("Help"));
    help->setAccessibleDescription(QStringLiteral("Help and Info."));
    items.MenuItem8 = Item(help, "MenuItem8", QStringLiteral("Help"), MenuPictures::Help,
                           QKeySequence(Qt::Key_F1));
    help->addSeparator()->setObjectName(QStringLiteral("MenuItem9"));
    items.MenuItem13 = Item(help, "MenuItem13", QStringLiteral("Info"), MenuPictures::Info);

    items.ExitA = new QAction(QStringLiteral("Exit"), &owner);
    items.ExitA->setObjectName(QStringLiteral("ExitA"));
    items.ExitA->setShortcut(QKeySequence(Qt::Key_F10));
    items.min = new QAction(QStringLiteral("minimize"), &owner);
    items.min->setObjectName(QStringLiteral("min"));
    items.min->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    return items;
}
