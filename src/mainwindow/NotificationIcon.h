#pragma once

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>
#include <memory>

class QAction;
class QMenu;

// The main window's icon in the notification area (tip "VELTA") with its menu.
// Made by the first minimize to the notification area, deleted only
// at the end.
class NotificationIcon : public QObject {
    Q_OBJECT

  public:
    explicit NotificationIcon(QIcon icon, QObject* parent = nullptr);
    ~NotificationIcon() override;

    // What the desktop makes of these requests is not checked.
    void Show();
    void Remove();
    // Gives a shown icon its picture again.
    void Refresh();
    bool IsShown() const;
    // Whether the desktop has a notification area to put the icon in now.
    static bool IsAreaAvailable();

  Q_SIGNALS:
    // A left click or double click on the icon.
    void Clicked();
    void RestoreChosen();
    void MinimizeChosen();
    void ExitChosen();

  private:
    QIcon m_icon;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_tray;
};
