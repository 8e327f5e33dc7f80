// The selection tool's other programs: a window that takes the focus and reports every key it
// gets, names itself as told, can copy on Ctrl+C (late, if asked) and can run a shell on a
// pseudo-terminal of its own, interrupting it on Ctrl+C as a terminal does; and a program that
// holds a grab on Ctrl+C.
//   selection-tool window INSTANCE CLASS [--copies FILE] [--copy-delay MS] [--pty COMMAND]
//       "ready WINDOW" once mapped; "key CODE STATE" for each key, "ctrl+c" for Ctrl+C,
//       "copied" once it owns the clipboard with FILE's bytes as UTF8_STRING.
//   selection-tool grab
//       "ready" once it holds Ctrl+C in every state of Caps Lock and Num Lock; "grabbed key" for
//       each press that reaches it.
#include <poll.h>
#include <pty.h>
#include <unistd.h>
#include <xcb/xcb_keysyms.h>

#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "ToolSelection.h"

namespace {

constexpr xcb_keysym_t kSmallC = 0x63;

xcb_keycode_t KeycodeOfC() {
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, kSmallC);
    const xcb_keycode_t code = codes ? codes[0] : 0;
    std::free(codes);
    xcb_key_symbols_free(symbols);
    return code;
}

void SetProperty(xcb_window_t w, const char* name, xcb_atom_t type, int format, const void* data,
                 std::uint32_t count) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atom(name), type, format, count, data);
}

xcb_window_t MakeWindow(const std::string& instance, const std::string& className) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    const std::uint32_t values[] = {screen->white_pixel,
                                    XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_FOCUS_CHANGE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 100, 100, 240, 80, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const std::string classes = instance + '\0' + className + '\0';
    SetProperty(w, "WM_CLASS", XCB_ATOM_STRING, 8, classes.data(), classes.size());
    const std::string title = "selection-tool " + instance;
    SetProperty(w, "WM_NAME", XCB_ATOM_STRING, 8, title.data(), title.size());
    const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    SetProperty(w, "_NET_WM_PID", XCB_ATOM_CARDINAL, 32, &pid, 1);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    SetProperty(w, "WM_CLIENT_MACHINE", XCB_ATOM_STRING, 8, host, std::strlen(host));
    // WM_HINTS: the input hint set, so the window manager gives it the focus.
    const std::uint32_t hints[9] = {1, 1, 0, 0, 0, 0, 0, 0, 0};
    SetProperty(w, "WM_HINTS", Atom("WM_HINTS"), 32, hints, 9);
    xcb_map_window(c, w);
    xcb_flush(c);
    return w;
}

}  // namespace

int RunWindow(int argc, char** argv) {
    if (argc < 2) return 2;
    std::optional<Target> copies;
    int copyDelay = 0;
    const char* command = nullptr;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--copies") {
            QFile file(QString::fromLocal8Bit(argv[i + 1]));
            if (!file.open(QIODevice::ReadOnly)) return 2;
            const xcb_atom_t utf8 = Atom("UTF8_STRING");
            copies = Target{utf8, utf8, 8, file.readAll()};
        } else if (option == "--copy-delay") {
            copyDelay = std::atoi(argv[i + 1]);
        } else if (option == "--pty") {
            command = argv[i + 1];
        } else {
            return 2;
        }
    }
    int master = -1;
    if (command != nullptr) {
        const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
        if (child < 0) return 2;
        if (child == 0) {
            // As a terminal does: a job started in the background ignores these, and a shell
            // may not trap what it was started ignoring.
            signal(SIGINT, SIG_DFL);
            signal(SIGQUIT, SIG_DFL);
            execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    const xcb_window_t shown = MakeWindow(argv[0], argv[1]);
    const xcb_keycode_t keyC = KeycodeOfC();
    Owner clipboard{Atom("CLIPBOARD"), {}};
    clipboard.quiet = true;
    if (copies) clipboard.targets.push_back(*copies);
    std::printf("ready %u\n", shown);
    std::fflush(stdout);

    // No copy due until a press asks for one.
    constexpr Clock::time_point kNoCopy = Clock::time_point::max();
    Clock::time_point copyAt = kNoCopy;
    for (;;) {
        int timeout = -1;
        if (copyAt != kNoCopy) {
            timeout = static_cast<int>(std::max<long long>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(copyAt - Clock::now())
                       .count()));
        }
        pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {master, POLLIN, 0}};
        poll(fds, master >= 0 ? 2 : 1, timeout);
        if (master >= 0 && (fds[1].revents & POLLIN)) {
            char output[256];
            if (read(master, output, sizeof output) <= 0) master = -1;
        }
        if (copyAt != kNoCopy && Clock::now() >= copyAt) {
            copyAt = kNoCopy;
            clipboard.Take();
            std::printf("copied\n");
            std::fflush(stdout);
        }
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7f) == XCB_KEY_PRESS) {
                const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(e);
                std::printf("key %u %u\n", key->detail, key->state);
                if (key->detail == keyC && (key->state & XCB_MOD_MASK_CONTROL)) {
                    std::printf("ctrl+c\n");
                    // The terminal's part: Ctrl+C is the interrupt character of the line.
                    if (master >= 0 && write(master, "\x03", 1) != 1) std::printf("no write\n");
                    if (copies) copyAt = Clock::now() + std::chrono::milliseconds(copyDelay);
                }
                std::fflush(stdout);
            } else {
                clipboard.Handle(e);
            }
            std::free(e);
        }
        if (xcb_connection_has_error(c)) return 1;
    }
}

int RunGrab() {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_keycode_t keyC = KeycodeOfC();
    const std::uint16_t locks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                   XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK};
    for (const std::uint16_t lock : locks) {
        xcb_generic_error_t* error = xcb_request_check(
            c, xcb_grab_key_checked(c, 1, screen->root, XCB_MOD_MASK_CONTROL | lock, keyC,
                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error != nullptr) {
            std::free(error);
            std::printf("refused\n");
            return 1;
        }
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        if ((e->response_type & 0x7f) == XCB_KEY_PRESS) {
            std::printf("grabbed key\n");
            std::fflush(stdout);
        }
        std::free(e);
    }
    return 1;
}
