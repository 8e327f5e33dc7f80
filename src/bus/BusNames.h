#pragma once

#include <QString>

// Where the running program answers on the session bus.
namespace bus {

inline QString ServiceName() { return QStringLiteral("org.velta.Velta"); }
inline QString ObjectPath() { return QStringLiteral("/org/velta/Velta"); }
inline QString InterfaceName() { return QStringLiteral("org.velta.Velta"); }

}  // namespace bus
