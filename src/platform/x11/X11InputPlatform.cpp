#include <QGuiApplication>

#include "platform/WindowSystems.h"
#include "platform/x11/OwnConnection.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11FocusedWindow.h"
#include "platform/x11/X11HotkeyGrabber.h"
#include "platform/x11/X11KeySynthesizer.h"
#include "platform/x11/X11KeyboardState.h"
#include "platform/x11/X11PrimarySelection.h"

namespace {

// Qt's connection to the X server; null when its X platform has none.
xcb_connection_t* QtConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

template <typename Implementation, typename Interface>
std::unique_ptr<Interface> OnQtConnection() {
    xcb_connection_t* connection = QtConnection();
    if (connection == nullptr) return nullptr;
    return std::make_unique<Implementation>(connection);
}

}  // namespace

bool HasX11Connection() { return QtConnection() != nullptr; }

std::unique_ptr<HotkeyGrabber> CreateX11HotkeyGrabber() {
    return OnQtConnection<X11HotkeyGrabber, HotkeyGrabber>();
}

std::unique_ptr<KeySynthesizer> CreateX11KeySynthesizer() {
    return OnQtConnection<X11KeySynthesizer, KeySynthesizer>();
}

std::unique_ptr<KeyboardState> CreateX11KeyboardState() {
    return OnQtConnection<X11KeyboardState, KeyboardState>();
}

std::unique_ptr<FocusedWindow> CreateX11FocusedWindow() {
    return OnQtConnection<X11FocusedWindow, FocusedWindow>();
}

// The clipboard and the selection take connections of their own to the same display.
std::unique_ptr<SystemClipboard> CreateX11Clipboard() {
    return std::make_unique<X11Clipboard>(x11::OwnConnection::DisplayName());
}

std::unique_ptr<SelectionSource> CreateX11SelectionSource() {
    return std::make_unique<X11PrimarySelection>(x11::OwnConnection::DisplayName());
}
