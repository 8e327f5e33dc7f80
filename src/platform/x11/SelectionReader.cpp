/*
 * Plays the requestor's side of the X selection protocol, fetching one target at a time as bytes.
 * Read asks the owner and waits for its answer, TakeProperty fetches and deletes the property
 * holding it, and ReadIncrements takes over when the answer's type is INCR. Targets is a Read
 * whose bytes are taken as atoms. Once m_ownerChanged is set nothing clears it, and each later
 * Read returns OwnerChanged at once, so a new owner needs a new reader. The connection's window
 * must stay the same for the reader's life, since the watch is set on it only once.
 */
#include "platform/x11/SelectionReader.h"

#include <algorithm>

namespace x11 {

// The watch is set before the first request, so a change of owner between two reads is noticed by
// the next wait. Without XFixes m_ownerChanged simply stays false.
SelectionReader::SelectionReader(OwnConnection& connection, xcb_atom_t selection)
    : m_connection(connection), m_selection(selection), m_incr(connection.Atom("INCR")) {
    connection.WatchOwner(selection);
}

bool SelectionReader::TakeProperty(xcb_atom_t property, Delivery& into) {
    xcb_connection_t* c = m_connection.Get();
    // The 1 has the server delete the property once it is read in full, which an owner sending in
    // increments takes as the call for the next part. The length counts 4-byte units: 0x1fffffff
    // of them are 2147483644 bytes, which still fits an int.
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c,
                               xcb_get_property(c, 1, m_connection.Window(), property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 0x1fffffff),
                               nullptr),
        &std::free);
    if (!reply) return false;
    into.type = reply->type;
    // Format 0 means that the property does not exist. It is then an empty value of 8-bit units,
    // and the call still succeeds.
    into.format = reply->format == 0 ? 8 : reply->format;
    void* value = xcb_get_property_value(reply.get());
    const int length = xcb_get_property_value_length(reply.get());
    into.data.Append(static_cast<const char*>(value), length);
    // The reply buffer is a second copy of the contents, and free would leave it readable in
    // memory. It is overwritten after the append and before the reply is released.
    SecureZero(value, static_cast<std::size_t>(length));
    return true;
}

Delivery SelectionReader::Read(xcb_atom_t target, Clock::time_point deadline,
                               std::chrono::milliseconds quiet) {
    Delivery delivery;
    if (m_ownerChanged) {
        delivery.result = Delivery::Result::OwnerChanged;
        return delivery;
    }
    xcb_connection_t* c = m_connection.Get();
    const xcb_atom_t property = target;
    // Removes what an earlier request for the same target may have left, so that an old value is
    // not taken for this answer.
    xcb_delete_property(c, m_connection.Window(), property);
    xcb_convert_selection(c, m_connection.Window(), m_selection, target, property,
                          XCB_CURRENT_TIME);
    xcb_flush(c);
    // Fixed once, before the loop, so unrelated events do not prolong the wait. With quiet at 250
    // ms and 100 ms left to the deadline, the wait is 100 ms.
    const Clock::time_point answerBy = std::min(deadline, Clock::now() + quiet);
    while (Event event = m_connection.NextEvent(answerBy)) {
        if (m_connection.IsOwnerChange(*event, m_selection)) {
            m_ownerChanged = true;
            delivery.result = Delivery::Result::OwnerChanged;
            return delivery;
        }
        // Owners send this answer with SendEvent, which sets the top bit: type 31 arrives as 159,
        // and the mask gives 31 again.
        if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) continue;
        const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
        // An answer to an earlier request that gave up waiting, or meant for a window of ours
        // replaced since.
        if (notify->requestor != m_connection.Window() || notify->selection != m_selection ||
            notify->target != target) {
            continue;
        }
        // No property is the protocol's refusal. It comes from the owner, or from the server
        // itself when the selection has no owner.
        if (notify->property == XCB_ATOM_NONE) {
            delivery.result = Delivery::Result::Refused;
            return delivery;
        }
        if (notify->property != property || !TakeProperty(property, delivery)) {
            delivery.result = Delivery::Result::Refused;
            return delivery;
        }
        if (delivery.type == m_incr) {
            // The value is a lower bound of the size: room for all of it at once.
            const qsizetype announced =
                delivery.data.size() >= 4
                    ? *reinterpret_cast<const std::uint32_t*>(delivery.data.constData())
                    : 0;
            // The property now read held only the announced size, so `delivery` is dropped and the
            // parts are gathered in a new one.
            return ReadIncrements(property, deadline, quiet, announced);
        }
        delivery.result = Delivery::Result::Delivered;
        return delivery;
    }
    xcb_delete_property(c, m_connection.Window(), property);
    xcb_flush(c);
    delivery.result = Delivery::Result::TimedOut;
    return delivery;
}

Delivery SelectionReader::ReadIncrements(xcb_atom_t property, Clock::time_point deadline,
                                         std::chrono::milliseconds quiet, qsizetype announced) {
    // Deleting the INCR property (done on reading it) asks for the first part; each part read
    // and deleted asks for the next; an empty part ends the transfer.
    Delivery whole;
    // Stands until the empty last part arrives, so each early return reports an unfinished
    // transfer even if some data came. Callers must look at the result before the data.
    whole.result = Delivery::Result::TimedOut;
    // An owner may announce any size: what it sends is what counts.
    whole.data.Reserve(std::min<qsizetype>(announced, qsizetype{64} << 20));
    bool first = true;
    for (;;) {
        // Computed anew on each pass, so slow but steady owners succeed: ten parts 200 ms apart
        // pass with quiet at 250 ms, as long as the deadline allows two seconds.
        const Clock::time_point until = std::min(deadline, Clock::now() + quiet);
        Event event = m_connection.NextEvent(until);
        if (!event) return whole;
        if (m_connection.IsOwnerChange(*event, m_selection)) {
            m_ownerChanged = true;
            whole.result = Delivery::Result::OwnerChanged;
            return whole;
        }
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        // Our own deletion of each part raises a PropertyNotify too, with the state "deleted".
        // Only a new value is a part to read.
        if (notify->window != m_connection.Window() || notify->atom != property ||
            notify->state != XCB_PROPERTY_NEW_VALUE) {
            continue;
        }
        const qsizetype before = whole.data.size();
        // TakeProperty overwrites type and format on each call, so the values so far are kept
        // aside and put back for later parts.
        const xcb_atom_t type = whole.type;
        const int format = whole.format;
        if (!TakeProperty(property, whole)) return whole;
        // The first part's type and format are the transfer's.
        if (!first) whole.type = type, whole.format = format;
        first = false;
        // Nothing appended means the empty part that ends the transfer. If the very first part is
        // empty, the result is a delivered, empty value.
        if (whole.data.size() == before) {
            whole.result = Delivery::Result::Delivered;
            return whole;
        }
    }
}

std::vector<xcb_atom_t> SelectionReader::Targets(Clock::time_point deadline,
                                                 std::chrono::milliseconds quiet,
                                                 Delivery::Result& result) {
    const Delivery delivery = Read(m_connection.Atom("TARGETS"), deadline, quiet);
    result = delivery.result;
    std::vector<xcb_atom_t> targets;
    // Atoms travel as 32-bit units, so another format cannot be read as a list. The result then
    // still says Delivered while the list is empty.
    if (delivery.result != Delivery::Result::Delivered || delivery.format != 32) return targets;
    const auto* atoms = reinterpret_cast<const xcb_atom_t*>(delivery.data.constData());
    // Four bytes to an atom: 20 bytes give 5 targets.
    targets.assign(atoms, atoms + delivery.data.size() / 4);
    return targets;
}

}  // namespace x11
