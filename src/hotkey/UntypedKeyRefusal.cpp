/*
 * Watches one box's events from an event filter: a press of a listed key goes by name to the
 * callback and is swallowed, while other keys and events go on to the box.
 */
#include "hotkey/UntypedKeyRefusal.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <utility>

namespace {

// Keys no box edits with and none types: the function keys and their like.
bool TypesNothing(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return true;
    switch (key) {
        case Qt::Key_Insert:
        case Qt::Key_Pause:
        case Qt::Key_Print:
        case Qt::Key_SysReq:
        case Qt::Key_ScrollLock:
        case Qt::Key_Menu:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return true;
        default:
            return false;
    }
}

}  // namespace

UntypedKeyRefusal::UntypedKeyRefusal(QWidget& box,
                                     std::function<void(const QString& keyName)> refuse)
    : QObject(&box), m_refuse(std::move(refuse)) {
    // The box is also this object's parent and deletes it, so it must be created with new and not
    // deleted through a second owner.
    box.installEventFilter(this);
}

bool UntypedKeyRefusal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!TypesNothing(key.key())) return false;
    // The name includes held modifiers, so Ctrl with F5 is reported as the combination, not as F5
    // alone.
    m_refuse(QKeySequence(key.keyCombination()).toString(QKeySequence::NativeText));
    return true;
}
