/*
 * Talks to the desktop's notification server without blocking: calls go out asynchronously and
 * their answers arrive through watchers. The id from the last Notify reply, kept in m_id, ties it
 * together: Show passes it on to replace that notification, and the signal handlers use it to pick
 * out their own. On a click the token signal has to be handled before the action, since the action
 * is what shows the window.
 */
#include "bus/CaptureNotification.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>

#include "widgets/WindowActivation.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kShowAction = QStringLiteral("default");
constexpr int kCallTimeoutMs = 5000;

}  // namespace

CaptureNotification::CaptureNotification(std::function<void()> show, QDBusConnection bus,
                                         QObject* parent)
    : QObject(parent), m_show(std::move(show)), m_bus(std::move(bus)) {
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(OnActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), this,
                  SLOT(OnActivationToken(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(OnClosed(uint, uint)));
    ReadCapabilities();
}

void CaptureNotification::ReadCapabilities() {
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                             QStringLiteral("GetCapabilities"));
    // Until the answer comes, and after an error, m_bodyMarkup stays false and bodies go out as
    // plain text.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* pending) {
                // Deleted later because this runs inside the watcher's own signal.
                pending->deleteLater();
                const QDBusPendingReply<QStringList> reply = *pending;
                if (!reply.isError())
                    m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
            });
}

void CaptureNotification::Show(const QString& summary, const QString& body) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName()}};
    // The order and types are those of Notify, m_id being the notification to replace: 0 asks for
    // a new one, while after a reply of 7 the next Show replaces 7. The final -1 leaves the expiry
    // to the server.
    call << QStringLiteral("VELTA") << m_id << QGuiApplication::desktopFileName() << summary
         << (m_bodyMarkup ? body.toHtmlEscaped() : body)
         << QStringList{kShowAction, QStringLiteral("Show VELTA")} << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* pending) {
                pending->deleteLater();
                const QDBusPendingReply<uint> reply = *pending;
                // Without a notification server the window's line is all there is.
                if (!reply.isError()) m_id = reply.value();
            });
}

void CaptureNotification::OnActivationToken(uint id, const QString& token) {
    // The server's signals can concern other programs' notifications too, hence the comparison;
    // the test for 0 covers the time when none is shown.
    if (id == m_id && id != 0) OfferActivationToken(token);
}

void CaptureNotification::OnActionInvoked(uint id, const QString& action) {
    if (id != m_id || id == 0 || action != kShowAction) return;
    // The window is shown while the token from OnActivationToken still stands; only then does an
    // empty one take its place.
    m_show();
    OfferActivationToken(QString());
}

void CaptureNotification::OnClosed(uint id, uint /*reason*/) {
    // Back to 0, so that the next Show opens a new notification instead of naming a closed one.
    if (id == m_id) m_id = 0;
}
