#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QString>
#include <chrono>
#include <vector>

#include "platform/SecureBytes.h"
#include "platform/x11/OwnConnection.h"

namespace x11 {

// One target of a selection as its owner delivered it.
struct Delivery {
    enum class Result { Delivered, Refused, TimedOut, OwnerChanged };
    Result result = Result::TimedOut;
    xcb_atom_t type = XCB_ATOM_NONE;
    int format = 8;
    SecureBytes data;
};

// Asks a selection's owner for targets, one at a time, on a connection of our own (large
// transfers in increments included). Each answer lands in a property named after its target,
// so an answer that comes late can never pass for another target's.
class SelectionReader {
  public:
    // Gives up on any change of the selection's owner, at once (seen through XFixes).
    SelectionReader(OwnConnection& connection, xcb_atom_t selection);

    // Waits at most `quiet` for the owner's answer and for each part of a large transfer, and
    // never beyond `deadline`.
    Delivery Read(xcb_atom_t target, Clock::time_point deadline, std::chrono::milliseconds quiet);
    // The owner's TARGETS, in its order; empty when it gave none.
    std::vector<xcb_atom_t> Targets(Clock::time_point deadline, std::chrono::milliseconds quiet,
                                    Delivery::Result& result);
    bool OwnerChanged() const { return m_ownerChanged; }

  private:
    // `announced`: the size the owner gave, room made for it at once.
    Delivery ReadIncrements(xcb_atom_t property, Clock::time_point deadline,
                            std::chrono::milliseconds quiet, qsizetype announced);
    // The property's whole value, deleted after reading; appended to what `into` holds.
    bool TakeProperty(xcb_atom_t property, Delivery& into);

    OwnConnection& m_connection;
    xcb_atom_t m_selection;
    xcb_atom_t m_incr;
    bool m_ownerChanged = false;
};

}  // namespace x11
