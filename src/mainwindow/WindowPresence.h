#pragma once

#include <QObject>

class NotificationIcon;
class QMainWindow;
class QWidget;
class TranslationPane;

// How the main window is on the desktop: minimized to the taskbar or hidden into the
// notification area behind its icon, restored, brought to the front, and where it and the pane
// go at the first show. The window hands it its activation and state changes.
class WindowPresence : public QObject {
    Q_OBJECT

  public:
    // `focus` is the control that takes the keyboard whenever the window comes back.
    WindowPresence(QMainWindow& window, TranslationPane& pane, QWidget& focus);

    // Shows and restores the window (also from the notification area) and brings it to the
    // front with the keyboard focus.
    void BringToFront();
    // A capture's result brings the window forward: when it is not active, its coming
    // activation must not bury the pane with the new translation.
    void RaisePaneAtActivation(bool raise);
    void MinimizeToTaskbar();

    // The window's first show: both windows are placed once its frame is known.
    void FirstShown();
    void Activated();
    void StateChanged();
    // The program ends: the icon leaves the notification area.
    void RemoveIcon();

  Q_SIGNALS:
    // "Exit" of the icon's menu: both windows are hidden already.
    void ExitChosen();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Brings windows stored off the screens back, and the pane beside the window when it
    // has no stored place.
    void PlaceWindows();
    void MinimizeToNotificationArea();
    void RestoreFromMaximizeRequest();
    void ShowFromIcon();
    void RestoreFromIconMenu();
    void HideToNotificationArea();
    void ExitFromIconMenu();
    // Made by the first minimize to the notification area.
    NotificationIcon& Icon();

    QMainWindow& m_window;
    TranslationPane& m_pane;
    QWidget& m_focus;
    // This object's child: the one owner.
    NotificationIcon* m_icon = nullptr;
    bool m_minimizedToTaskbar = false;
    bool m_paneHiddenWithWindow = false;
    bool m_placementPending = false;
    bool m_paneToFrontOnActivation = false;
};
