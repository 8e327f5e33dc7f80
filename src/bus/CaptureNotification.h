#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>

class QDBusMessage;

// A capture's result as a desktop notification (org.freedesktop.Notifications), for where the
// window cannot come forward: one at a time, each replacing the one before, with an action
// that shows VELTA. A token the notification server gives with the action (its
// ActivationToken signal) is offered to the window first.
class CaptureNotification : public QObject {
    Q_OBJECT

  public:
    explicit CaptureNotification(std::function<void()> show,
                                 QDBusConnection bus = QDBusConnection::sessionBus(),
                                 QObject* parent = nullptr);

    // `body` is plain text; a server that reads markup gets it escaped.
    void Show(const QString& summary, const QString& body);

  private Q_SLOTS:
    void OnActionInvoked(uint id, const QString& action);
    void OnActivationToken(uint id, const QString& token);
    void OnClosed(uint id, uint reason);

  private:
    void ReadCapabilities();

    std::function<void()> m_show;
    QDBusConnection m_bus;
    uint m_id = 0;  // the notification shown now; 0 for none
    bool m_bodyMarkup = false;
};
