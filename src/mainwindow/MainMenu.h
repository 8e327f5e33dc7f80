#pragma once

class QAction;
class QMenuBar;
class QObject;
class QLineEdit;

// The main window's menu bar and its two window-wide key actions.
// The handlers are connected by the window.
struct MainMenu {
    // "File"
    QAction* direction;
    QAction* minimize;
    QAction* exit;
    // "Edit"
    QAction* copy;
    QAction* paste;
    QAction* selectAll;  // hidden and disabled: takes Ctrl+A away from the box
    // "Service"
    QAction* translate;
    QAction* phraseSearch;
    QAction* aboveAll;
    QAction* options;
    // "Help"
    QAction* help;
    QAction* info;
    // The same keys as two menu items, which take them first; so
    // these are never put on a widget and have no keys of their own in effect.
    QAction* exitKey;
    QAction* minimizeKey;

    static MainMenu Build(QMenuBar& bar, QObject& owner);
    // The keys go back to the box, with its selection, when a menu closes without a command.
    static void ReturnKeysAfterMenus(QMenuBar& bar, QLineEdit& box);
};
