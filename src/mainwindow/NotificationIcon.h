#pragma once

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>
#include <memory>

class QAction;
class QMenu;

// The main window's icon in the notification area (tip "VELTA") with its menu
// PopupMenu1. Made by the first minimize to the notification area, deleted only
// at the end.
class NotificationIcon : public QObject {
    Q_OBJECT

  public:
    enum Code { Add = 1, Delete = 2, Modify = 3 };

    explicit NotificationIcon(QIcon icon, QObject* parent = nullptr);
    ~NotificationIcon() override;

    // Ic: add, delete or modify the icon; other codes do nothing, and what the
    // desktop makes of the request is not checked.
    void Ic(int code);
    bool IsShown() const;
    // Whether the desktop has a notification area to put the icon in now.
    static bool IsAreaAvailable();

  Q_SIGNALS:
    // TrayMessage: a left click or double click on the icon.
    void Clicked();
    void RestoreChosen();   // restoreClick
    void MinimizeChosen();  // Minimize1Click
    void ExitChosen();      // exit1Click

  private:
    QIcon m_icon;
    std::unique_ptr<QMenu> m_menu;  // PopupMenu1
    std::unique_ptr<QSystemTrayIcon> m_tray;
};
