/*
 * Picks the implementation behind each input service from the Qt platform plugin the program runs
 * on. Apart from the launcher's, the factories first ask Connection() for Qt's own xcb connection,
 * and a non-null answer selects the X11 class. Without one, the hotkey and selection factories try
 * a Wayland variant, and what remains falls to an Unsupported class. The hotkey grabber, key
 * synthesizer, keyboard state and focused window are handed Qt's connection, while the clipboard
 * and the selection reader get only a display name.
 */
#include <QGuiApplication>

#include "platform/InputPlatform.h"
#include "platform/Unsupported.h"
#include "platform/portal/PortalHotkeyGrabber.h"
#include "platform/wayland/WlPastePrimarySelection.h"
#include "platform/x11/DetachedProgramLauncher.h"
#include "platform/x11/OwnConnection.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11FocusedWindow.h"
#include "platform/x11/X11HotkeyGrabber.h"
#include "platform/x11/X11KeySynthesizer.h"
#include "platform/x11/X11KeyboardState.h"
#include "platform/x11/X11PrimarySelection.h"

namespace {

// A prefix test, because Qt's Wayland plugins also go by longer names such as "wayland-egl".
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// The X11 connection when this session runs on X (natively or through XWayland), else why not.
xcb_connection_t* Connection(QString& whyNot) {
    // Only the plugin name decides: a Wayland desktop on which Qt runs through XWayland reports
    // "xcb" and takes the X11 path.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        // Both pointers are tested since the interface can be absent. Qt keeps ownership of the
        // connection, so callers must not close it.
        if (x11 != nullptr && x11->connection() != nullptr) return x11->connection();
        whyNot = QStringLiteral("The connection to the X server is not available.");
        return nullptr;
    }
    if (OnWayland()) {
        whyNot = QStringLiteral(
            "Wayland lets no program send keys to another: the selection is read without them.");
    } else {
        whyNot = QStringLiteral(
                     "The system-wide hotkey needs an X11 session; this one uses the \"%1\" "
                     "display platform, so VELTA runs without a hotkey.")
                     .arg(platform);
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<HotkeyGrabber> CreateHotkeyGrabber() {
    QString whyNot;
    if (xcb_connection_t* connection = Connection(whyNot)) {
        return std::make_unique<X11HotkeyGrabber>(connection);
    }
    // On Wayland the desktop owns the keys: its portal, else a key bound in its settings.
    if (OnWayland()) return std::make_unique<PortalHotkeyGrabber>();
    // Reached on xcb without a connection or on a platform such as "offscreen"; whyNot holds the
    // matching message by then.
    return std::make_unique<UnsupportedHotkeyGrabber>(whyNot);
}

std::unique_ptr<KeySynthesizer> CreateKeySynthesizer() {
    QString whyNot;
    if (xcb_connection_t* connection = Connection(whyNot)) {
        return std::make_unique<X11KeySynthesizer>(connection);
    }
    return std::make_unique<UnsupportedKeySynthesizer>(whyNot);
}

std::unique_ptr<SystemClipboard> CreateSystemClipboard() {
    QString whyNot;
    if (Connection(whyNot) != nullptr) {
        return std::make_unique<X11Clipboard>(x11::OwnConnection::DisplayName());
    }
    // The reason is dropped here, as this class takes none.
    return std::make_unique<UnsupportedClipboard>();
}

std::unique_ptr<SelectionSource> CreateSelectionSource() {
    QString whyNot;
    if (Connection(whyNot) != nullptr) {
        return std::make_unique<X11PrimarySelection>(x11::OwnConnection::DisplayName());
    }
    if (OnWayland()) return std::make_unique<WlPastePrimarySelection>();
    return std::make_unique<UnsupportedSelectionSource>();
}

std::unique_ptr<KeyboardState> CreateKeyboardState() {
    QString whyNot;
    if (xcb_connection_t* connection = Connection(whyNot)) {
        return std::make_unique<X11KeyboardState>(connection);
    }
    return std::make_unique<UnsupportedKeyboardState>();
}

std::unique_ptr<FocusedWindow> CreateFocusedWindow() {
    QString whyNot;
    if (xcb_connection_t* connection = Connection(whyNot)) {
        return std::make_unique<X11FocusedWindow>(connection);
    }
    return std::make_unique<UnsupportedFocusedWindow>();
}

std::unique_ptr<ProgramLauncher> CreateProgramLauncher() {
    return std::make_unique<DetachedProgramLauncher>();
}
