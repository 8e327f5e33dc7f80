#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/WindowStacking.h"
#include "platform/WindowSystems.h"

// After Qt: the X headers define macros (None, KeyPress ...) that Qt's use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// _NET_WM_STATE_ABOVE through the window manager. Qt's stay-on-top flag is not
// used: changing it re-creates the native window and shows it again.
class X11WindowStacking : public WindowStacking {
  public:
    QString UnsupportedReason() const override { return {}; }

    void SetAbove(QWidget& widget, bool above) override {
        Display* display = X11Display();
        const Window window = NativeWindow(widget);
        const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
        const Atom aboveAtom = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
        if (widget.isVisible()) {
            // A managed window: ask the window manager, which owns the property now.
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = state;
            event.xclient.format = 32;
            event.xclient.data.l[0] = above ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
            event.xclient.data.l[1] = static_cast<long>(aboveAtom);
            event.xclient.data.l[2] = 0;
            event.xclient.data.l[3] = 1;  // a normal application asks
            XSendEvent(display, DefaultRootWindow(display), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &event);
        } else {
            // A withdrawn window: the window manager reads the property when it maps.
            std::vector<Atom> atoms = ReadState(display, window, state);
            std::erase(atoms, aboveAtom);
            if (above) atoms.push_back(aboveAtom);
            XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(atoms.data()),
                            static_cast<int>(atoms.size()));
        }
        XFlush(display);
    }

    bool IsAbove(QWidget& widget) override {
        Display* display = X11Display();
        const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
        const Atom aboveAtom = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
        const std::vector<Atom> atoms = ReadState(display, NativeWindow(widget), state);
        return std::find(atoms.begin(), atoms.end(), aboveAtom) != atoms.end();
    }

  private:
    static Display* X11Display() {
        auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        Display* display = x11 ? x11->display() : nullptr;
        if (display == nullptr) {
            throw std::runtime_error("Keeping windows above all others needs the X Window System");
        }
        return display;
    }

    // The id of the window Qt has now: QWidget::winId() can be stale.
    static Window NativeWindow(QWidget& widget) {
        widget.winId();  // makes the native window if there is none yet
        return static_cast<Window>(widget.windowHandle()->winId());
    }

    static std::vector<Atom> ReadState(Display* display, Window window, Atom state) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        std::vector<Atom> atoms;
        if (XGetWindowProperty(display, window, state, 0, 1024, False, XA_ATOM, &type, &format,
                               &count, &remaining, &data) == Success &&
            data != nullptr) {
            if (type == XA_ATOM && format == 32) {
                const auto* values = reinterpret_cast<const Atom*>(data);
                atoms.assign(values, values + count);
            }
            XFree(data);
        }
        return atoms;
    }
};

}  // namespace

std::unique_ptr<WindowStacking> CreateX11WindowStacking() {
    return std::make_unique<X11WindowStacking>();
}
