#include "platform/x11/ClipboardKeeper.h"

#include <QAbstractEventDispatcher>
#include <algorithm>

namespace x11 {

namespace {

// A reader that stops asking for the rest of a large transfer is given up on after this.
constexpr auto kStalledTransfer = std::chrono::seconds(10);

}  // namespace

ClipboardKeeper::ClipboardKeeper(const QByteArray& displayName)
    : m_connection(displayName),
      m_clipboard(m_connection.Atom("CLIPBOARD")),
      m_targetsAtom(m_connection.Atom("TARGETS")),
      m_timestampAtom(m_connection.Atom("TIMESTAMP")),
      m_multipleAtom(m_connection.Atom("MULTIPLE")),
      m_incrAtom(m_connection.Atom("INCR")),
      m_atomPair(m_connection.Atom("ATOM_PAIR")),
      m_chunk(1 << 20) {
    if (!m_connection.IsOpen()) return;
    // A request's length is counted in 4-byte units; leave room for the request's own header.
    const qsizetype largest =
        static_cast<qsizetype>(xcb_get_maximum_request_length(m_connection.Get())) * 4 - 64;
    // A server limit of 65535 units gives 65535 * 4 - 64 = 262076 bytes, below the 1 MiB cap. Both
    // bounds are multiples of 4, so a full part does not cut a 16- or 32-bit item in two.
    m_chunk = std::min(m_chunk, largest);
    m_connection.WatchOwner(m_clipboard);
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection.Get()),
                                                   QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { Drain(); });
    // Replies waited for may have brought events along, which the socket no longer announces.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { Drain(); });
    }
}

ClipboardKeeper::~ClipboardKeeper() = default;

// Takes first what xcb has already read into memory, then what waits on the socket. A deadline of
// now keeps the second loop from blocking.
void ClipboardKeeper::Drain() {
    while (Event event = m_connection.QueuedEvent()) Handle(*event);
    while (Event event = m_connection.NextEvent(Clock::now())) Handle(*event);
}

bool ClipboardKeeper::Put(const ClipboardSnapshot& snapshot) {
    if (!m_connection.IsOpen()) return false;
    xcb_connection_t* c = m_connection.Get();
    m_targets.clear();
    m_listed.clear();
    m_missing = snapshot.missing;
    if (snapshot.secret) return false;
    if (!snapshot.hadOwner) {
        m_owns = false;
        xcb_set_selection_owner(c, XCB_WINDOW_NONE, m_clipboard, XCB_CURRENT_TIME);
        xcb_flush(c);
        return true;
    }
    for (const ClipboardTarget& target : snapshot.targets) {
        m_targets.push_back({m_connection.Atom(target.name), m_connection.Atom(target.type),
                             target.format, target.data});
    }
    if (snapshot.listed.isEmpty()) {
        m_listed = {m_targetsAtom, m_timestampAtom, m_multipleAtom};
        for (const Target& held : m_targets) m_listed.push_back(held.name);
    } else {
        for (const QString& name : snapshot.listed) m_listed.push_back(m_connection.Atom(name));
    }
    m_ownedSince = m_connection.ServerTime(Clock::now() + std::chrono::milliseconds(500),
                                           [this](const xcb_generic_event_t& e) { Handle(e); });
    xcb_set_selection_owner(c, m_connection.Window(), m_clipboard, m_ownedSince);
    m_owns = m_connection.SelectionOwner(m_clipboard) == m_connection.Window();
    if (!m_owns) {
        m_targets.clear();
        m_listed.clear();
    }
    return m_owns;
}

ClipboardSnapshot ClipboardKeeper::Held() {
    ClipboardSnapshot snapshot;
    snapshot.hadOwner = m_owns;
    snapshot.missing = m_missing;
    for (const Target& target : m_targets) {
        snapshot.targets.append({m_connection.AtomName(target.name),
                                 m_connection.AtomName(target.type), target.format, target.data});
    }
    for (const xcb_atom_t name : m_listed) snapshot.listed.append(m_connection.AtomName(name));
    return snapshot;
}

void ClipboardKeeper::Handle(const xcb_generic_event_t& event) {
    if (m_connection.IsOwnerChange(event, m_clipboard)) {
        ++m_changes;
        if (m_onChange) m_onChange(OwnConnection::NewOwner(event));
        return;
    }
    switch (event.response_type & 0x7f) {
        case XCB_SELECTION_REQUEST:
            Answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
            break;
        case XCB_SELECTION_CLEAR:
            if (reinterpret_cast<const xcb_selection_clear_event_t&>(event).selection ==
                m_clipboard) {
                m_owns = false;
                m_targets.clear();
                m_listed.clear();
                m_missing.clear();
            }
            break;
        case XCB_PROPERTY_NOTIFY:
            Continue(reinterpret_cast<const xcb_property_notify_event_t&>(event));
            break;
        default:
            break;
    }
}

// The data has to be in the property before the notification goes out, since that is the reader's
// cue to fetch it. A refusal is the same notification with the property set to none.
void ClipboardKeeper::Answer(const xcb_selection_request_event_t& request) {
    // Requestors from before ICCCM name no property: the target's name is used instead.
    const xcb_atom_t property =
        request.property == xcb_atom_t{XCB_ATOM_NONE} ? request.target : request.property;
    bool served = false;
    if (m_owns && request.selection == m_clipboard && request.owner == m_connection.Window()) {
        served = request.target == m_multipleAtom
                     ? ServeMultiple(request.requestor, property)
                     : Serve(request.requestor, request.target, property);
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = served ? property : xcb_atom_t{XCB_ATOM_NONE};
    // With an empty event mask the server delivers the event to the client that created the
    // requestor's window.
    xcb_send_event(m_connection.Get(), 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(m_connection.Get());
}

void ClipboardKeeper::Write(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, int format,
                            const char* bytes, qsizetype size) {
    xcb_change_property(m_connection.Get(), XCB_PROP_MODE_REPLACE, window, property, type,
                        static_cast<std::uint8_t>(format),
                        static_cast<std::uint32_t>(size / (format / 8)), bytes);
}

bool ClipboardKeeper::Serve(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property) {
    if (target == m_targetsAtom) {
        Write(requestor, property, XCB_ATOM_ATOM, 32,
              reinterpret_cast<const char*>(m_listed.data()),
              static_cast<qsizetype>(m_listed.size()) * 4);
        return true;
    }
    if (target == m_timestampAtom) {
        Write(requestor, property, XCB_ATOM_INTEGER, 32,
              reinterpret_cast<const char*>(&m_ownedSince), 4);
        return true;
    }
    const auto held = std::find_if(m_targets.begin(), m_targets.end(),
                                   [target](const Target& t) { return t.name == target; });
    if (held == m_targets.end()) return false;
    if (held->data.size() <= m_chunk) {
        Write(requestor, property, held->type, held->format, held->data.constData(),
              held->data.size());
        return true;
    }
    // Too large for one request: announce the size, then hand it over part by part, each
    // time the reader deletes the last part.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection.Get(), requestor, XCB_CW_EVENT_MASK, &events);
    const auto size = static_cast<std::uint32_t>(held->data.size());
    Write(requestor, property, m_incrAtom, 32, reinterpret_cast<const char*>(&size), 4);
    std::erase_if(m_transfers, [&](const Transfer& t) {
        return t.requestor == requestor && t.property == property;
    });
    m_transfers.push_back(
        {requestor, property, held->type, held->format, held->data, 0, Clock::now()});
    return true;
}

// Serves a list of target and property pairs, then writes the list back with the failed ones
// marked. The result is true even if single pairs failed, because the marks carry that news.
bool ClipboardKeeper::ServeMultiple(xcb_window_t requestor, xcb_atom_t property) {
    xcb_connection_t* c = m_connection.Get();
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, requestor, property, m_atomPair, 0, 0x1fffffff), nullptr),
        &std::free);
    if (!reply || reply->format != 32) return false;
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    auto* pairs = static_cast<xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // An odd atom at the end has no partner and is skipped: with a count of 5, the pairs start at
    // 0 and 2.
    for (int i = 0; i + 1 < count; i += 2) {
        if (pairs[i] == m_multipleAtom || !Serve(requestor, pairs[i], pairs[i + 1])) {
            pairs[i + 1] = XCB_ATOM_NONE;  // the pair's property says the target failed
        }
    }
    Write(requestor, property, m_atomPair, 32, reinterpret_cast<const char*>(pairs),
          static_cast<qsizetype>(count) * 4);
    return true;
}

void ClipboardKeeper::Continue(const xcb_property_notify_event_t& notify) {
    const Clock::time_point now = Clock::now();
    // Stalled transfers are swept out whenever a property event arrives; no timer runs for them.
    std::erase_if(m_transfers,
                  [now](const Transfer& t) { return now - t.lastMove > kStalledTransfer; });
    // Our own writes raise property events too, with the state for a new value. Only a deletion
    // says that the reader is ready for more.
    if (notify.state != XCB_PROPERTY_DELETE) return;
    const auto transfer =
        std::find_if(m_transfers.begin(), m_transfers.end(), [&](const Transfer& t) {
            return t.requestor == notify.window && t.property == notify.atom;
        });
    if (transfer == m_transfers.end()) return;
    // With m_chunk at 262076, 600000 bytes go out as 262076, 262076, 75848 and finally 0. The
    // empty part is what tells the reader that the data has ended.
    const qsizetype part = std::min(m_chunk, transfer->data.size() - transfer->sent);
    Write(transfer->requestor, transfer->property, transfer->type, transfer->format,
          transfer->data.constData() + transfer->sent, part);
    transfer->sent += part;
    transfer->lastMove = now;
    if (part == 0) {
        // The empty part has gone out: the transfer is complete.
        const xcb_window_t requestor = transfer->requestor;
        m_transfers.erase(transfer);
        // Another transfer to the same window still needs its property events, so listening stops
        // with the last one.
        if (std::none_of(m_transfers.begin(), m_transfers.end(),
                         [requestor](const Transfer& t) { return t.requestor == requestor; })) {
            const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
            xcb_change_window_attributes(m_connection.Get(), requestor, XCB_CW_EVENT_MASK, &none);
        }
    }
    xcb_flush(m_connection.Get());
}

bool ClipboardKeeper::SameClient(xcb_window_t a, xcb_window_t b) const {
    const std::uint32_t clientBits = ~xcb_get_setup(m_connection.Get())->resource_id_mask;
    return a != XCB_WINDOW_NONE && b != XCB_WINDOW_NONE && (a & clientBits) == (b & clientBits);
}

// The manager fetches the contents through ordinary selection requests, so this loop has to keep
// serving them while it waits. It ends on the manager's notification, whether that reports success
// or refusal, or at the deadline.
void ClipboardKeeper::HandOver(std::chrono::milliseconds limit) {
    if (!m_owns) return;
    const xcb_atom_t manager = m_connection.Atom("CLIPBOARD_MANAGER");
    if (m_connection.SelectionOwner(manager) == XCB_WINDOW_NONE) return;
    xcb_connection_t* c = m_connection.Get();
    const xcb_atom_t saveTargets = m_connection.Atom("SAVE_TARGETS");
    xcb_convert_selection(c, m_connection.Window(), manager, saveTargets,
                          m_connection.Atom("VELTA_SAVE_TARGETS"), XCB_CURRENT_TIME);
    xcb_flush(c);
    const Clock::time_point deadline = Clock::now() + limit;
    while (Event event = m_connection.NextEvent(deadline)) {
        if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
            reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->selection ==
                manager) {
            return;
        }
        Handle(*event);
    }
}

}  // namespace x11
