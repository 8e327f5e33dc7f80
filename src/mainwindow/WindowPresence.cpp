#include "mainwindow/WindowPresence.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "mainwindow/NotificationIcon.h"
#include "mainwindow/TranslationPane.h"
#include "mainwindow/WindowPlacement.h"
#include "widgets/WindowActivation.h"

namespace {
// The placement's latest moment, should no expose come (a window manager that maps the
// window minimized).
constexpr int kPlacementFallbackMs = 2000;
}  // namespace

WindowPresence::WindowPresence(QMainWindow& window, TranslationPane& pane, QWidget& focus)
    : QObject(&window), m_window(window), m_pane(pane), m_focus(focus) {}

void WindowPresence::FirstShown() {
    m_placementPending = true;
    m_window.windowHandle()->installEventFilter(this);
    QTimer::singleShot(kPlacementFallbackMs, this, &WindowPresence::PlaceWindows);
}

bool WindowPresence::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && m_placementPending &&
        watched == m_window.windowHandle()) {
        QMetaObject::invokeMethod(this, &WindowPresence::PlaceWindows, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void WindowPresence::RaisePaneAtActivation(bool raise) {
    m_paneToFrontOnActivation = raise && !m_window.isActiveWindow();
}

void WindowPresence::Activated() {
    m_focus.setFocus();
    if (std::exchange(m_paneToFrontOnActivation, false) && m_pane.isVisible()) m_pane.raise();
}

void WindowPresence::StateChanged() {
    const Qt::WindowStates states = m_window.windowState();
    if (states & Qt::WindowMinimized) {
        // The title bar's minimize goes to the notification area; with no area to
        // go to, hiding would leave the program beyond reach, so it minimizes.
        if (!m_minimizedToTaskbar && NotificationIcon::IsAreaAvailable()) {
            QTimer::singleShot(0, this, &WindowPresence::MinimizeToNotificationArea);
        }
        return;
    }
    if (m_minimizedToTaskbar) {
        // Back from the taskbar: the pane comes back with the window, without the focus,
        // which stays in the box (keys in the pane would empty the clipboard).
        m_minimizedToTaskbar = false;
        if (m_paneHiddenWithWindow) {
            m_paneHiddenWithWindow = false;
            m_pane.ShowWithoutActivating();
        }
        QTimer::singleShot(0, this, [this] {
            ActivateShownWindow(m_window);
            m_focus.setFocus();
        });
    }
    if (states & Qt::WindowMaximized) {
        QTimer::singleShot(0, this, &WindowPresence::RestoreFromMaximizeRequest);
    }
}

void WindowPresence::PlaceWindows() {
    if (!m_placementPending) return;
    m_placementPending = false;
    const QMargins margins = m_window.windowHandle()->frameMargins();
    const QRect frame = m_window.geometry().marginsAdded(margins);
    const QRect screen = WindowPlacement::ScreenFor(frame);
    const QRect placed = WindowPlacement::OntoScreen(frame, screen);
    if (placed != frame) {
        m_window.move(placed.topLeft());
        m_window.resize(placed.size().shrunkBy(margins));
    }
    if (m_pane.AwaitsPlace()) {
        // Not while the window is away (minimized meanwhile): its return shows the pane.
        if (m_pane.PlaceAt(WindowPlacement::PaneBeside(placed, margins, screen), margins) &&
            m_window.isVisible() && !m_window.isMinimized()) {
            m_pane.ShowWithoutActivating();
        }
        return;
    }
    // A pane stored on a monitor that is gone comes onto one that is there.
    const QWindow* paneWindow = m_pane.windowHandle();
    const QMargins paneMargins =
        paneWindow && m_pane.isVisible() ? paneWindow->frameMargins() : margins;
    const QRect paneFrame = m_pane.geometry().marginsAdded(paneMargins);
    const QRect paneOnScreen =
        WindowPlacement::OntoScreen(paneFrame, WindowPlacement::ScreenFor(paneFrame));
    if (paneOnScreen != paneFrame) m_pane.PlaceAt(paneOnScreen, paneMargins);
}

NotificationIcon& WindowPresence::Icon() {
    if (!m_icon) {
        m_icon = new NotificationIcon(m_window.windowIcon(), this);
        m_icon->setObjectName(QStringLiteral("notificationIcon"));
        connect(m_icon, &NotificationIcon::Clicked, this, &WindowPresence::ShowFromIcon);
        connect(m_icon, &NotificationIcon::RestoreChosen, this,
                &WindowPresence::RestoreFromIconMenu);
        connect(m_icon, &NotificationIcon::MinimizeChosen, this,
                &WindowPresence::HideToNotificationArea);
        connect(m_icon, &NotificationIcon::ExitChosen, this, &WindowPresence::ExitFromIconMenu);
    }
    return *m_icon;
}

void WindowPresence::RemoveIcon() {
    if (m_icon) m_icon->Remove();
}

void WindowPresence::MinimizeToNotificationArea() {
    if (!(m_window.windowState() & Qt::WindowMinimized)) return;
    Icon().Show();
    m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
    m_window.hide();
    m_pane.hide();
}

void WindowPresence::RestoreFromMaximizeRequest() {
    m_window.setWindowState(m_window.windowState() & ~Qt::WindowMaximized);
    if (m_icon) m_icon->Refresh();
    m_window.showNormal();
    m_pane.setWindowState(m_pane.windowState() & ~Qt::WindowMinimized);
    m_pane.ShowWithoutActivating();
    m_focus.setFocus();
}

void WindowPresence::MinimizeToTaskbar() {
    m_minimizedToTaskbar = true;
    // Hidden rather than minimized: a window manager activates a window it restores from
    // minimized, and the pane is shown again without activation.
    m_paneHiddenWithWindow = m_pane.isVisible();
    if (m_paneHiddenWithWindow) m_pane.hide();
    m_window.showMinimized();
}

void WindowPresence::BringToFront() {
    m_window.setWindowState((m_window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window.show();
    ActivateShownWindow(m_window);
    m_focus.setFocus();
}

void WindowPresence::ShowFromIcon() {
    Icon().Refresh();
    m_pane.setWindowState(m_pane.windowState() & ~Qt::WindowMinimized);
    m_pane.ShowWithoutActivating();
    m_pane.raise();
    BringToFront();
}

void WindowPresence::RestoreFromIconMenu() {
    Icon().Refresh();
    BringToFront();
}

void WindowPresence::HideToNotificationArea() {
    Icon().Show();
    m_window.hide();
}

void WindowPresence::ExitFromIconMenu() {
    Icon().Remove();
    // Both windows hide first: the end closes the windows still on screen, and the main
    // window's close would close the pane, whose own writing the way out does not need.
    m_pane.CloseWithoutSaving();
    m_window.hide();
    Q_EMIT ExitChosen();
}
