/*
 * Takes a one-time snapshot of the compositor's globals over a short-lived connection, with
 * Announce filling the list during a single round trip. HasDataControl then searches such a list
 * for exact interface names.
 */
#include "platform/wayland/WaylandRegistry.h"

#include <wayland-client.h>

#include <memory>

namespace {

void Announce(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    static_cast<QStringList*>(data)->append(QString::fromLatin1(interface));
}

// The listener needs a function in this slot too; removals do not matter to a snapshot.
void Withdraw(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kListener = {&Announce, &Withdraw};

}  // namespace

std::optional<QStringList> WaylandGlobalInterfaces() {
    // Only $WAYLAND_DISPLAY: with it unset, libwayland would try "wayland-0" on its own.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return std::nullopt;
    std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> display(
        wl_display_connect(nullptr), &wl_display_disconnect);
    if (!display) return std::nullopt;
    // Declared after the display, so it is destroyed before the connection closes.
    std::unique_ptr<wl_registry, decltype(&wl_registry_destroy)> registry(
        wl_display_get_registry(display.get()), &wl_registry_destroy);
    QStringList interfaces;
    wl_registry_add_listener(registry.get(), &kListener, &interfaces);
    // The compositor announces its globals before it answers the round trip, so the list is filled
    // on return.
    if (wl_display_roundtrip(display.get()) < 0) return std::nullopt;
    return interfaces;
}

bool HasDataControl(const QStringList& interfaces) {
    return interfaces.contains(QLatin1String("zwlr_data_control_manager_v1")) ||
           interfaces.contains(QLatin1String("ext_data_control_manager_v1"));
}
