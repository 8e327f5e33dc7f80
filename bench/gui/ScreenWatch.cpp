/*
 * Observes other programs' windows through its own X connection: finds a visible one by process id
 * and title, and reads its pixels to tell whether it shows text. Only the connection and the atoms
 * are kept; each question goes to the server again, so the answers suit a polling caller. A
 * request that fails because a window has gone yields zero, an empty title or false, and the
 * caller simply asks again.
 */
#include "ScreenWatch.h"

#include <stdexcept>
#include <vector>

// Xlib's macros (None, Bool, Status...) clash with Qt's names: included last, used here only.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A window can vanish or unmap between two requests; such errors only mean "not yet".
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The windows of the first two levels below the root: a reparenting window manager puts
// the program's windows one level down, inside its frames.
std::vector<Window> TopWindows(Display* display) {
    std::vector<Window> found;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return found;
    }
    for (unsigned int i = 0; i < count; ++i) {
        // The outer window is listed as well as its children, since without a frame the program's
        // window sits directly below the root.
        found.push_back(children[i]);
        Window* inner = nullptr;
        unsigned int innerCount = 0;
        if (XQueryTree(display, children[i], &root, &parent, &inner, &innerCount) != 0) {
            // A window without children gives a null array and a count of 0, so nothing is
            // inserted.
            found.insert(found.end(), inner, inner + innerCount);
            if (inner != nullptr) XFree(inner);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

ScreenWatch::ScreenWatch() : m_display(XOpenDisplay(nullptr)) {
    if (m_display == nullptr) throw std::runtime_error("no X display to watch");
    // Xlib's default handler ends the process on a protocol error. The replacement holds for the
    // whole process, including other X connections, and stays after this object is gone.
    XSetErrorHandler(IgnoreErrors);
    m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    m_nameAtom = XInternAtom(m_display, "_NET_WM_NAME", False);
    m_utf8Atom = XInternAtom(m_display, "UTF8_STRING", False);
}

ScreenWatch::~ScreenWatch() { XCloseDisplay(m_display); }

pid_t ScreenWatch::Pid(unsigned long window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(m_display, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data != nullptr) {
        // Xlib returns 32-bit properties as an array of long, which is 8 bytes wide on 64-bit
        // Linux, hence the cast through long. A window without the property gives 0.
        if (format == 32 && items == 1) pid = static_cast<pid_t>(*reinterpret_cast<long*>(data));
        XFree(data);
    }
    return pid;
}

QString ScreenWatch::Title(unsigned long window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QString title;
    // The length is in 32-bit units, so at most 1024 bytes are read, and a longer title would not
    // match in full.
    if (XGetWindowProperty(m_display, window, m_nameAtom, 0, 256, False, m_utf8Atom, &type, &format,
                           &items, &after, &data) == Success &&
        data != nullptr) {
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(items));
        XFree(data);
    }
    return title;
}

unsigned long ScreenWatch::FindViewable(pid_t pid, const QString& title) {
    for (const Window window : TopWindows(m_display)) {
        // A null title accepts any window of the process, while an empty but non-null one matches
        // only untitled windows. The title is fetched only once the process id matches.
        if (Pid(window) != pid || (!title.isNull() && Title(window) != title)) continue;
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(m_display, window, &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            return window;
        }
    }
    return 0;
}

bool ScreenWatch::ShowsTextOn(unsigned long window, QRgb background) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(m_display, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return false;
    }
    // Areas covered by other windows have no defined contents in the image, so the window should
    // lie uncovered. A failed request gives null.
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    long backgroundPixels = 0;
    long darkPixels = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Takes the pixel as 8 bits each of red, green and blue, with red highest, as on
            // common 24-bit displays.
            const int red = static_cast<int>((pixel >> 16) & 0xff);
            const int green = static_cast<int>((pixel >> 8) & 0xff);
            const int blue = static_cast<int>(pixel & 0xff);
            // qRgb sets the alpha to 255, so the same is forced on background before comparing.
            if (qRgb(red, green, blue) == (background | 0xff000000u)) ++backgroundPixels;
            // Black sums to 0 and counts; the light background 236, 255, 241 sums to 732 and does
            // not.
            if (red + green + blue < 300) ++darkPixels;
        }
    }
    const long all = static_cast<long>(image->width) * image->height;
    XDestroyImage(image);
    // A 360 by 240 window has 86400 pixels and needs 21600 of background. An empty pane passes
    // that test but lacks the 50 dark pixels that text brings.
    return backgroundPixels * 4 >= all && darkPixels >= 50;
}
