/*
 * Searches Qt's list of top-level widgets by title; when several share the caption, the first in
 * that list wins.
 */
#include "platform/OwnWindowLookup.h"

#include <QApplication>
#include <QWidget>

QWidget* FindOwnTopLevelWindow(const QString& caption) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->windowTitle().compare(caption, Qt::CaseInsensitive) == 0) return window;
    }
    return nullptr;
}
