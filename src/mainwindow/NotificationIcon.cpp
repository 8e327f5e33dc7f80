/*
 * Keeps an icon in the notification area and turns clicks and menu choices into signals for others
 * to act on. The menu is built once and lives as long as the object, while the tray icon is made
 * by Show and destroyed by Remove. A null m_tray therefore means there is no icon.
 */
#include "mainwindow/NotificationIcon.h"

#include <QMenu>

NotificationIcon::NotificationIcon(QIcon icon, QObject* parent)
    : QObject(parent), m_icon(std::move(icon)), m_menu(std::make_unique<QMenu>()) {
    m_menu->setObjectName(QStringLiteral("notificationMenu"));
    QAction* restore = m_menu->addAction(QStringLiteral("&Restore"));
    restore->setObjectName(QStringLiteral("restoreAction"));
    QAction* minimize = m_menu->addAction(QStringLiteral("&Minimize"));
    minimize->setObjectName(QStringLiteral("hideAction"));
    QAction* exit = m_menu->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("exitIconAction"));
    // Queued: the command runs once the menu has closed.
    connect(restore, &QAction::triggered, this, &NotificationIcon::RestoreChosen,
            Qt::QueuedConnection);
    connect(minimize, &QAction::triggered, this, &NotificationIcon::MinimizeChosen,
            Qt::QueuedConnection);
    connect(exit, &QAction::triggered, this, &NotificationIcon::ExitChosen, Qt::QueuedConnection);
}

// Defined here because the header only declares QMenu, and unique_ptr needs the complete type to
// delete it.
NotificationIcon::~NotificationIcon() = default;

bool NotificationIcon::IsAreaAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool NotificationIcon::IsShown() const { return m_tray && m_tray->isVisible(); }

void NotificationIcon::Show() {
    if (!m_tray) {
        m_tray = std::make_unique<QSystemTrayIcon>(m_icon);
        m_tray->setToolTip(QStringLiteral("VELTA"));
        // The tray icon does not take ownership of the menu, so the menu survives Remove and
        // serves the next icon.
        m_tray->setContextMenu(m_menu.get());
        connect(
            m_tray.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Other reasons, such as a middle click or the request for the menu, emit nothing.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                    Q_EMIT Clicked();
                }
            });
    }
    m_tray->show();
}

void NotificationIcon::Remove() { m_tray.reset(); }

void NotificationIcon::Refresh() {
    if (m_tray) m_tray->setIcon(m_icon);
}
