#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/DisplayProbes.h"

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

bool HasOwner(xcb_connection_t* connection, const QByteArray& selection) {
    // The 1 asks for an existing atom only, so that probing adds no names to the server.
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 1, selection.size(), selection.data()),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;  // never interned: never owned
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                      nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// One connection attempt, shared with the thread that makes it.
struct Attempt {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    xcb_connection_t* connection = nullptr;
    int screen = 0;
};

// xcb_connect waits for the server's setup reply without a limit: it runs on a
// thread of its own, left behind (and its connection closed once it returns)
// when the server says nothing in time. Null with `silent` set then.
Connection ConnectWithinLimit(int& screen, bool& silent) {
    auto attempt = std::make_shared<Attempt>();
    std::thread([attempt] {
        int number = 0;
        xcb_connection_t* connection = xcb_connect(nullptr, &number);
        const std::lock_guard lock(attempt->mutex);
        if (attempt->abandoned) {
            xcb_disconnect(connection);
            return;
        }
        attempt->connection = connection;
        attempt->screen = number;
        attempt->finished = true;
        attempt->done.notify_one();
    }).detach();
    std::unique_lock lock(attempt->mutex);
    if (!attempt->done.wait_for(lock, kX11AnswerLimit, [&] { return attempt->finished; })) {
        attempt->abandoned = true;
        silent = true;
        return {nullptr, &xcb_disconnect};
    }
    screen = attempt->screen;
    return {attempt->connection, &xcb_disconnect};
}

// Xwayland names its outputs XWAYLAND0, XWAYLAND1, ...; Debian's has no XWAYLAND extension.
bool HasXwaylandOutputs(xcb_connection_t* connection, xcb_window_t root) {
    Reply<xcb_randr_get_screen_resources_current_reply_t> resources(
        xcb_randr_get_screen_resources_current_reply(
            connection, xcb_randr_get_screen_resources_current(connection, root), nullptr),
        &std::free);
    if (!resources) return false;
    const xcb_randr_output_t* outputs =
        xcb_randr_get_screen_resources_current_outputs(resources.get());
    const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
    for (int i = 0; i < count; ++i) {
        Reply<xcb_randr_get_output_info_reply_t> info(
            xcb_randr_get_output_info_reply(
                connection,
                xcb_randr_get_output_info(connection, outputs[i], resources->config_timestamp),
                nullptr),
            &std::free);
        if (!info) continue;
        const QByteArray name(
            reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
            xcb_randr_get_output_info_name_length(info.get()));
        if (name.startsWith("XWAYLAND")) return true;
    }
    return false;
}

xcb_window_t RootWindow(xcb_connection_t* connection, int screen) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen && screens.rem > 0; ++i) xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

}  // namespace

bool X11DisplayIsSilent() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
    int screen = 0;
    bool silent = false;
    ConnectWithinLimit(screen, silent);
    return silent;
}

X11Probe ProbeX11Display() {
    X11Probe probe;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return probe;
    int screen = 0;
    const Connection connection = ConnectWithinLimit(screen, probe.silent);
    if (!connection || xcb_connection_has_error(connection.get())) return probe;
    probe.reachable = true;
    const char kXwayland[] = "XWAYLAND";
    Reply<xcb_query_extension_reply_t> extension(
        xcb_query_extension_reply(
            connection.get(),
            xcb_query_extension(connection.get(), std::strlen(kXwayland), kXwayland), nullptr),
        &std::free);
    probe.xwayland = (extension && extension->present) ||
                     HasXwaylandOutputs(connection.get(), RootWindow(connection.get(), screen));
    probe.xembedTray =
        HasOwner(connection.get(), "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen));
    probe.clipboardManager = HasOwner(connection.get(), "CLIPBOARD_MANAGER");
    return probe;
}
