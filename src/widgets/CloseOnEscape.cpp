/*
 * Gives a window an Escape shortcut that calls its close(); the window is the shortcut's parent
 * and deletes it.
 */
#include "widgets/CloseOnEscape.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void CloseOnEscape(QWidget& window) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setObjectName(QStringLiteral("closeOnEscape"));
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}
