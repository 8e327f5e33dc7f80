// A stand-in for the desktop's notification server (org.freedesktop.Notifications) on the
// session bus of a test, with the test's own control interface org.velta.test.FakeNotifications
// at /org/velta/test: Log() lists each Notify as "id replaces summary|body|actions", and
// Invoke(id, action, token) acts as the user clicking an action, a desktop's activation token
// (when not empty) sent first as the notification protocol's ActivationToken signal.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <cstdio>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

}  // namespace

class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public Q_SLOTS:
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("actions")}; }

    uint Notify(const QString& /*application*/, uint replaces, const QString& /*icon*/,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& /*hints*/, int /*timeout*/) {
        const uint id = replaces != 0 ? replaces : ++m_lastId;
        m_log << QStringLiteral("%1 %2 %3|%4|%5")
                     .arg(id)
                     .arg(replaces)
                     .arg(summary, body, actions.join(u','));
        return id;
    }

    void CloseNotification(uint id) {
        QDBusMessage closed =
            QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("NotificationClosed"));
        closed << id << 3u;
        QDBusConnection::sessionBus().send(closed);
    }

  public:
    QStringList m_log;

  private:
    uint m_lastId = 0;
};

class FakeNotificationsControl : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.velta.test.FakeNotifications")

  public:
    explicit FakeNotificationsControl(FakeNotifications& server) : m_server(server) {}

  public Q_SLOTS:
    QStringList Log() const { return m_server.m_log; }

    void Invoke(uint id, const QString& action, const QString& token) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!token.isEmpty()) {
            QDBusMessage activation =
                QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("ActivationToken"));
            activation << id << token;
            bus.send(activation);
        }
        QDBusMessage invoked =
            QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("ActionInvoked"));
        invoked << id << action;
        bus.send(invoked);
    }

  private:
    FakeNotifications& m_server;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakeNotifications server;
    FakeNotificationsControl control(server);
    if (!bus.registerObject(kPath, &server, QDBusConnection::ExportAllSlots) ||
        !bus.registerObject(QStringLiteral("/org/velta/test"), &control,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "cannot serve notifications: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    return QCoreApplication::exec();
}

#include "FakeNotificationServer.moc"
