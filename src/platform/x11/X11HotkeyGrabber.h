#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <vector>

#include "platform/HotkeyGrabber.h"

struct xcb_connection_t;
struct _XCBKeySymbols;  // NOLINT(bugprone-reserved-identifier): xcb_key_symbols_t, xcb's name

// Passive key grabs on every root window, one per state of Caps Lock and Num Lock, taken with
// checked requests so that a combination held by another client is refused. Presses are read
// from the application's xcb connection through a native event filter and handed on queued.
class X11HotkeyGrabber final : public QObject,
                               public HotkeyGrabber,
                               public QAbstractNativeEventFilter {
  public:
    // Works on `connection`, which must outlive the grabber (the application's, normally).
    explicit X11HotkeyGrabber(xcb_connection_t* connection);
    ~X11HotkeyGrabber() override;

    QString UnsupportedReason() const override { return {}; }
    std::uint32_t RegistrationId(const QString& name) override;
    bool Register(std::uint32_t id, std::uint32_t modifiers, std::uint32_t keyCode) override;
    void Unregister(std::uint32_t id) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    struct Registration {
        std::uint32_t id;
        std::uint32_t modifiers;
        std::uint32_t keyCode;
        std::uint8_t keycode = 0;  // 0 while not grabbed
        std::uint16_t mask = 0;
    };

    bool Grab(Registration& registration);
    void Ungrab(Registration& registration);
    std::vector<std::uint16_t> LockVariants() const;
    void MappingChanged();
    bool IsMappingChange(const void* event) const;

    xcb_connection_t* m_connection;
    _XCBKeySymbols* m_symbols;
    std::vector<std::uint32_t> m_roots;
    std::uint16_t m_numLockMask = 0;
    int m_xkbEventBase = -1;
    std::vector<Registration> m_registrations;
};
