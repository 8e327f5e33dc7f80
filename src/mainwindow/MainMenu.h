#pragma once

class QAction;
class QMenuBar;
class QObject;

// The menu bar MainMenu2 and the action list ActionList1 of the main window.
// The handlers are connected by the window.
struct MainMenu {
    // "File"
    QAction* Direction1;
    QAction* Minimize2;
    QAction* N3;
    // "Edit"
    QAction* MenuItem2;
    QAction* MenuItem3;
    QAction* SelectAll;  // hidden and disabled: takes Ctrl+A away from the box
    // "Service"
    QAction* MenuItem6;
    QAction* Selectare1;
    QAction* N6;
    QAction* Options1;
    // "Help"
    QAction* MenuItem8;
    QAction* MenuItem13;
    // ActionList1: the same keys as two menu items, which take them first; so
    // these are never put on a widget and have no keys of their own in effect.
    QAction* ExitA;
    QAction* min;

    static MainMenu Build(QMenuBar& bar, QObject& owner);
};
