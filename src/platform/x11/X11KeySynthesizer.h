#pragma once

#include "platform/KeySynthesizer.h"

struct xcb_connection_t;
struct _XCBKeySymbols;  // NOLINT(bugprone-reserved-identifier): xcb_key_symbols_t, xcb's name

// Key events through the XTEST extension, on the application's xcb connection.
class X11KeySynthesizer final : public KeySynthesizer {
  public:
    explicit X11KeySynthesizer(xcb_connection_t* connection);
    ~X11KeySynthesizer() override;

    QString UnsupportedReason() const override { return m_unsupported; }
    void Press(std::uint32_t virtualKey) override;
    void Release(std::uint32_t virtualKey) override;
    bool IsTakenElsewhere(std::uint32_t modifiers, std::uint32_t virtualKey) override;

  private:
    void Send(std::uint8_t type, std::uint8_t keycode);

    xcb_connection_t* m_connection;
    _XCBKeySymbols* m_symbols;
    QString m_unsupported;
};
