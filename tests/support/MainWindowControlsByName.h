#pragma once

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <array>

#include "mainwindow/NotificationIcon.h"
#include "mainwindow/TranslationPane.h"
#include "mainwindow/WordGrid.h"

// The object of `owner` with this objectName; a missing one ends the test program, since every
// test after it would only report the same.
template <typename T>
T* Named(const QObject& owner, const char* name) {
    T* found = owner.findChild<T*>(QLatin1String(name));
    if (found == nullptr) qFatal("no %s in %s", name, qPrintable(owner.objectName()));
    return found;
}

// The translation pane: a window of its own among the top-level windows, or a part of one.
inline TranslationPane& PaneWindow() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* pane = qobject_cast<TranslationPane*>(window)) return *pane;
    }
    for (QWidget* window : windows) {
        if (auto* pane = window->findChild<TranslationPane*>()) return *pane;
    }
    qFatal("no translation pane");
}

// The main window's controls, menu commands and timers as the tests reach them: by the
// objectNames the program gives them.
struct MainWindowControlsByName {
    explicit MainWindowControlsByName(const QWidget& window)
        : inputBox(Named<QLineEdit>(window, "inputBox")),
          wordGrid(Named<WordGrid>(window, "wordGrid")),
          copyButton(Named<QToolButton>(window, "copyButton")),
          pasteButton(Named<QToolButton>(window, "pasteButton")),
          translateButton(Named<QToolButton>(window, "translateButton")),
          directionButton(Named<QToolButton>(window, "directionButton")),
          aboveAllButton(Named<QToolButton>(window, "aboveAllButton")),
          letterButtons{Named<QToolButton>(window, "letterButtonABreve"),
                        Named<QToolButton>(window, "letterButtonICircumflex"),
                        Named<QToolButton>(window, "letterButtonTCedilla"),
                        Named<QToolButton>(window, "letterButtonSCedilla"),
                        Named<QToolButton>(window, "letterButtonACircumflex")},
          phraseSearchBox(Named<QCheckBox>(window, "phraseSearchBox")),
          searchButton(Named<QToolButton>(window, "searchButton")),
          direction(Named<QAction>(window, "directionAction")),
          minimize(Named<QAction>(window, "minimizeAction")),
          exit(Named<QAction>(window, "exitAction")),
          copy(Named<QAction>(window, "copyAction")),
          paste(Named<QAction>(window, "pasteAction")),
          selectAll(Named<QAction>(window, "selectAllAction")),
          translate(Named<QAction>(window, "translateAction")),
          phraseSearch(Named<QAction>(window, "phraseSearchAction")),
          aboveAll(Named<QAction>(window, "aboveAllAction")),
          options(Named<QAction>(window, "optionsAction")),
          help(Named<QAction>(window, "helpAction")),
          info(Named<QAction>(window, "infoAction")),
          positionTimer(Named<QTimer>(window, "positionTimer")),
          resolveTimer(Named<QTimer>(window, "resolveTimer")) {}

    QLineEdit* inputBox;
    WordGrid* wordGrid;
    QToolButton* copyButton;
    QToolButton* pasteButton;
    QToolButton* translateButton;
    QToolButton* directionButton;
    QToolButton* aboveAllButton;
    // Left to right: ă î ţ ş â.
    std::array<QToolButton*, 5> letterButtons;
    QCheckBox* phraseSearchBox;
    QToolButton* searchButton;

    QAction* direction;
    QAction* minimize;
    QAction* exit;
    QAction* copy;
    QAction* paste;
    QAction* selectAll;
    QAction* translate;
    QAction* phraseSearch;
    QAction* aboveAll;
    QAction* options;
    QAction* help;
    QAction* info;

    // The one-shot timers that position the list on the typed prefix and resolve a pasted or
    // captured word.
    QTimer* positionTimer;
    QTimer* resolveTimer;
};

// The notification-area icon, once the first minimize to the area made it.
inline NotificationIcon* NotificationIconOf(const QWidget& window) {
    return window.findChild<NotificationIcon*>(QStringLiteral("notificationIcon"));
}
