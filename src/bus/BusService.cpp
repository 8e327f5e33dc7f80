/*
 * Puts the program on the session bus and takes it off again. Register exports the object, then
 * claims the name, and sets m_registered only when both worked, so the destructor gives back
 * nothing that was not taken.
 */
#include "bus/BusService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "bus/BusNames.h"

BusService::BusService(BusActions actions, QObject* parent)
    : QObject(parent), m_actions(std::move(actions)) {}

BusService::~BusService() {
    if (!m_registered) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(bus::ObjectPath());
    // Not waited for: a bus that does not answer must not hold the exit up. The bus
    // releases the name anyway once the connection closes.
    bus.call(QDBusMessage::createMethodCall(
                 QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                 QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReleaseName"))
                 << bus::ServiceName(),
             QDBus::NoBlock);
}

void BusService::Lookup(const QString& text) {
    if (text.size() > kMaxLookupText) {
        // An error reply needs a bus call to answer; for a direct C++ call there is none, and the
        // text is just dropped.
        if (calledFromDBus()) {
            sendErrorReply(
                QDBusError::InvalidArgs,
                QStringLiteral("the text is longer than %1 characters").arg(kMaxLookupText));
        }
        return;
    }
    m_actions.lookup(text);
}

bool BusService::Register() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    // The object goes up before the name, so a caller that sees the name finds the object
    // answering. If the name is refused, the object is withdrawn again.
    if (!bus.registerObject(
            bus::ObjectPath(), this,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)) {
        return false;
    }
    if (!bus.registerService(bus::ServiceName())) {
        bus.unregisterObject(bus::ObjectPath());
        return false;
    }
    m_registered = true;
    return true;
}
