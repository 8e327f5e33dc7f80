/*
 * Puts an object and a name on the session bus and withdraws both on destruction, but only after a
 * Register() that fully succeeded.
 */
#include "bus/BusService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include "bus/BusNames.h"

BusService::BusService(BusActions actions, QObject* parent)
    : QObject(parent), m_actions(std::move(actions)) {}

BusService::~BusService() {
    if (!m_registered) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(bus::ObjectPath());
    bus.unregisterService(bus::ServiceName());
}

bool BusService::Register() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    // The object goes before the name: whoever sees the name owned can call at once and must find
    // the object there.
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
