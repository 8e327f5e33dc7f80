#pragma once

#include <xcb/xcb.h>

#include <QObject>
#include <QSocketNotifier>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/SystemClipboard.h"
#include "platform/x11/OwnConnection.h"

namespace x11 {

// Owns the CLIPBOARD selection for a restored clipboard and answers every request for it,
// target for target with each one's own type, format and bytes, large ones in increments,
// until another program takes the clipboard. Counts the clipboard's changes of owner. Lives on
// the user-interface thread, whose event loop drives it.
class ClipboardKeeper final : public QObject {
  public:
    explicit ClipboardKeeper(const QByteArray& displayName);
    ~ClipboardKeeper() override;

    bool IsOpen() const { return m_connection.IsOpen(); }
    // Takes the clipboard, or leaves it without owner for a snapshot that had none; false when
    // the server did not let us, and for a secret, which is never kept. TARGETS answers the
    // names the snapshot lists, in its order.
    bool Put(const ClipboardSnapshot& snapshot);
    // Whether we own the clipboard now, and what it holds then.
    bool Owns() const { return m_owns; }
    ClipboardSnapshot Held();

    std::uint64_t Changes() const { return m_changes; }
    // Called at each change of the clipboard's owner with the new owner's window (none when
    // the clipboard was let go).
    void SetChangeHandler(std::function<void(xcb_window_t)> handler) {
        m_onChange = std::move(handler);
    }
    // Whether two windows belong to one client of the server.
    bool SameClient(xcb_window_t a, xcb_window_t b) const;

    // While we own the clipboard, asks a running clipboard manager to take a copy of it
    // (SAVE_TARGETS) and serves its requests, for `limit` at most: our clipboard outlives us.
    void HandOver(std::chrono::milliseconds limit);

  private:
    struct Target {
        xcb_atom_t name;
        xcb_atom_t type;
        int format;
        SecureBytes data;
    };
    struct Transfer {
        xcb_window_t requestor;
        xcb_atom_t property;
        xcb_atom_t type;
        int format;
        SecureBytes data;
        qsizetype sent = 0;
        Clock::time_point lastMove;
    };

    void Drain();
    void Handle(const xcb_generic_event_t& event);
    void Answer(const xcb_selection_request_event_t& request);
    // Writes the target into the requestor's property; false when we hold no such target.
    bool Serve(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property);
    bool ServeMultiple(xcb_window_t requestor, xcb_atom_t property);
    void Continue(const xcb_property_notify_event_t& notify);
    void Write(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, int format,
               const char* bytes, qsizetype size);

    OwnConnection m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    xcb_atom_t m_clipboard;
    xcb_atom_t m_targetsAtom;
    xcb_atom_t m_timestampAtom;
    xcb_atom_t m_multipleAtom;
    xcb_atom_t m_incrAtom;
    xcb_atom_t m_atomPair;
    qsizetype m_chunk;

    bool m_owns = false;
    xcb_timestamp_t m_ownedSince = XCB_CURRENT_TIME;
    std::vector<Target> m_targets;
    // What TARGETS answers; the protocol's own and our targets when the snapshot lists none.
    std::vector<xcb_atom_t> m_listed;
    QStringList m_missing;
    std::vector<Transfer> m_transfers;
    std::uint64_t m_changes = 0;
    std::function<void(xcb_window_t)> m_onChange;
};

}  // namespace x11
