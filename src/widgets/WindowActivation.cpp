/*
 * Asks the window system first, and overrides Qt's own record only when handle and widget disagree
 * about activation.
 */
#include "widgets/WindowActivation.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

void ActivateShownWindow(QWidget& window) {
    window.raise();
    window.activateWindow();
    const QWindow* handle = window.windowHandle();
    if (handle != nullptr && handle->isActive() && !window.isActiveWindow()) {
        QApplication::setActiveWindow(&window);
    }
}
