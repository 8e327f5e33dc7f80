#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>

namespace x11 {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;
using Event = Reply<xcb_generic_event_t>;
using Clock = std::chrono::steady_clock;

// A connection of our own to the X server Qt uses, with a hidden window to receive selections
// on and to own them with. Selection traffic on it never mixes with Qt's, so Qt's clipboard
// code neither sees nor answers it, and whatever an owner sends late dies with the window it was
// sent to. Atoms and their names are asked of the server once per connection. One thread at a
// time.
class OwnConnection {
  public:
    // The display's name as the application's connection was opened with.
    static QByteArray DisplayName();

    explicit OwnConnection(const QByteArray& displayName);
    ~OwnConnection();
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    bool IsOpen() const { return m_window != 0; }
    // The server closed the connection, or it could not be opened: only a new one will do.
    bool IsBroken() const { return xcb_connection_has_error(m_connection) != 0; }
    xcb_connection_t* Get() const { return m_connection; }
    xcb_window_t Window() const { return m_window; }

    // The hidden window replaced by a new one, without a round trip: answers, reports and
    // watches meant for the old one go with it. CloseWindow leaves the connection without one.
    void NewWindow();
    void CloseWindow();
    // Drops the events already received.
    void DiscardQueuedEvents();

    // Interns the names not yet known in one round trip.
    void Intern(std::initializer_list<const char*> names);
    xcb_atom_t Atom(const char* name);
    xcb_atom_t Atom(const QString& name);
    QString AtomName(xcb_atom_t atom);

    // Reports every change of the selection's owner (XFixes); false without XFixes.
    bool WatchOwner(xcb_atom_t selection);
    // Whether the event is XFixes' report of a new owner of `selection` (or of its loss).
    bool IsOwnerChange(const xcb_generic_event_t& event, xcb_atom_t selection) const;
    // The new owner's window in such a report; none when the selection was let go.
    static xcb_window_t NewOwner(const xcb_generic_event_t& ownerChange);

    // The next event, waiting until the deadline at most; empty when none came or the
    // connection broke.
    Event NextEvent(Clock::time_point deadline);
    // The next event already received, without waiting.
    Event QueuedEvent();

    // A time stamp of the server's clock (a property change on our window); the events that
    // come before it go to `other`.
    xcb_timestamp_t ServerTime(Clock::time_point deadline,
                               const std::function<void(const xcb_generic_event_t&)>& other);
    xcb_window_t SelectionOwner(xcb_atom_t selection);

  private:
    xcb_connection_t* m_connection = nullptr;
    const xcb_screen_t* m_screen = nullptr;
    xcb_window_t m_window = 0;
    int m_xfixesEventBase = -1;
    QHash<QByteArray, xcb_atom_t> m_atoms;
    QHash<xcb_atom_t, QString> m_names;
};

}  // namespace x11
