#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The interfaces the Wayland compositor of $WAYLAND_DISPLAY announces ("wl_seat",
// "zwlr_data_control_manager_v1", ...), from a connection of our own that is closed again;
// nullopt when no compositor answers there.
std::optional<QStringList> WaylandGlobalInterfaces();

// Whether one of the announced interfaces is a data-control protocol, through which a client
// reads the selections without having the focus.
bool HasDataControl(const QStringList& interfaces);
