#pragma once

#include "platform/KeyboardState.h"

struct xcb_connection_t;

// The keyboard's state as the X server holds it (QueryKeymap): physical keys, and the keys
// another client has synthesized.
class X11KeyboardState final : public KeyboardState {
  public:
    explicit X11KeyboardState(xcb_connection_t* connection) : m_connection(connection) {}
    std::optional<bool> AnyKeyDown() override;

  private:
    xcb_connection_t* m_connection;
};
