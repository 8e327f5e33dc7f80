/*
 * Sits in front of the whole application's event delivery and picks out key events for widgets of
 * one window. A key that matches an enabled menu action is kept from the focused control at the
 * ShortcutOverride stage, which leaves it to Qt's shortcut handling; plain Ctrl+A is swallowed as
 * a key press.
 */
#include "mainwindow/MenuShortcutFilter.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

MenuShortcutFilter::MenuShortcutFilter(const QWidget& window, Actions actions)
    : m_window(window), m_actions(std::move(actions)) {
    QCoreApplication::instance()->installEventFilter(this);
}

MenuShortcutFilter::~MenuShortcutFilter() { QCoreApplication::instance()->removeEventFilter(this); }

bool MenuShortcutFilter::IsMenuShortcut(const QKeyEvent& key) const {
    // The keypad flag is dropped because shortcuts are compared exactly: Ctrl with the keypad's 5
    // counts as Ctrl+5.
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    // The list is asked for at each check, and a disabled action leaves its key to the control.
    for (const QAction* action : m_actions()) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) return true;
    }
    return false;
}

bool MenuShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &m_window) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (type == QEvent::ShortcutOverride && IsMenuShortcut(key)) {
        // The menu's keys go to the menu, whatever the focused control would make of them.
        event->ignore();
        return true;
    }
    return type == QEvent::KeyPress && key.key() == Qt::Key_A &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}
