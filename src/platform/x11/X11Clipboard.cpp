/*
 * Saves, restores and watches the CLIPBOARD selection. Save copies the targets one by one on a
 * connection of its own off the calling thread, unless the keeper owns the clipboard and can give
 * its content directly. Restore hands a snapshot to the keeper, whose change count also drives
 * WaitForChange. The destructor gives the clipboard to a manager while the keeper still exists.
 */
#include "platform/x11/X11Clipboard.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "platform/x11/ClipboardPlumbing.h"
#include "platform/x11/OffThread.h"
#include "platform/x11/SelectionReader.h"
#include "platform/x11/SelectionText.h"

namespace {

// How long one target's owner may take to answer, or to send the next part of a large one.
constexpr std::chrono::milliseconds kPerTarget(250);
// How long a clipboard manager may take to copy our clipboard when we end.
constexpr std::chrono::milliseconds kHandOver(2000);

ClipboardSnapshot ReadClipboard(const QByteArray& displayName, std::chrono::milliseconds budget) {
    using x11::Delivery;
    const x11::Clock::time_point deadline = x11::Clock::now() + budget;
    ClipboardSnapshot snapshot;
    // Assumed until the server says otherwise, so that a failed connection is reported as a
    // clipboard with "TARGETS" missing and not as an empty one.
    snapshot.hadOwner = true;
    x11::OwnConnection connection(displayName);
    if (!connection.IsOpen()) {
        snapshot.missing.append(QStringLiteral("TARGETS"));
        return snapshot;
    }
    const xcb_atom_t clipboard = connection.Atom("CLIPBOARD");
    // Built before the owner is looked up, so that a change of owner right after the lookup is
    // noticed.
    x11::SelectionReader reader(connection, clipboard);
    if (connection.SelectionOwner(clipboard) == XCB_WINDOW_NONE) {
        snapshot.hadOwner = false;
        return snapshot;
    }
    Delivery::Result listed = Delivery::Result::TimedOut;
    const std::vector<xcb_atom_t> targets = reader.Targets(deadline, kPerTarget, listed);
    if (listed != Delivery::Result::Delivered) {
        snapshot.missing.append(QStringLiteral("TARGETS"));
        return snapshot;
    }
    std::vector<xcb_atom_t> seen;
    for (const xcb_atom_t target : targets) {
        // An owner may list a target twice; for A, B, A the second A is skipped, and A is neither
        // read nor reported missing again.
        if (std::find(seen.begin(), seen.end(), target) != seen.end()) continue;
        seen.push_back(target);
        const QString name = connection.AtomName(target);
        if (name.isEmpty() || x11::IsClipboardPlumbing(name)) continue;
        // Once the owner has changed or the budget is spent, a default Delivery (TimedOut) stands
        // in for the read. The loop still runs to its end, so that each remaining target is named
        // in `missing`.
        const Delivery delivery = reader.OwnerChanged() || x11::Clock::now() >= deadline
                                      ? Delivery{}
                                      : reader.Read(target, deadline, kPerTarget);
        if (delivery.result != Delivery::Result::Delivered) {
            snapshot.missing.append(name);
            continue;
        }
        // The type is kept beside the name because an owner may answer with a type that differs
        // from the target.
        snapshot.targets.append(
            {name, connection.AtomName(delivery.type), delivery.format, delivery.data});
    }
    return snapshot;
}

}  // namespace

// The keeper is built from the member, as the parameter has been moved from by then; this needs
// m_displayName declared before m_keeper.
X11Clipboard::X11Clipboard(QByteArray displayName)
    : m_displayName(std::move(displayName)), m_keeper(m_displayName) {}

X11Clipboard::~X11Clipboard() { m_keeper.HandOver(kHandOver); }

ClipboardSnapshot X11Clipboard::Save(std::chrono::milliseconds budget) {
    // Our own restored clipboard is taken as we hold it, without a round trip to ourselves.
    if (m_keeper.Owns()) return m_keeper.Held();
    const QByteArray displayName = m_displayName;
    return x11::RunOffThread([&] { return ReadClipboard(displayName, budget); });
}

// Returns the message to show on failure, and nothing on success.
std::optional<QString> X11Clipboard::Restore(const ClipboardSnapshot& snapshot) {
    if (!m_keeper.IsOpen()) return QStringLiteral("VELTA cannot connect to the X server.");
    if (!m_keeper.Put(snapshot)) {
        return QStringLiteral("The X server did not let VELTA own the clipboard.");
    }
    return std::nullopt;
}

bool X11Clipboard::WaitForChange(std::uint64_t count, std::chrono::milliseconds limit) {
    // A change made since the caller took its count ends the wait before it starts.
    if (m_keeper.Changes() != count) return true;
    QEventLoop loop;
    // With the loop as its context, the timer is dropped if the loop is destroyed first.
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    m_keeper.SetChangeHandler([&loop] { loop.quit(); });
    loop.exec();
    // The handler refers to the local loop and must be gone before this method returns.
    m_keeper.SetChangeHandler({});
    // The loop ends on a change and on the time limit alike; the count tells which it was.
    return m_keeper.Changes() != count;
}

// An empty clipboard and a failed read both give no text.
std::optional<QString> X11Clipboard::Text(std::chrono::milliseconds limit) {
    const SelectionSource::Selection selection =
        x11::ReadSelectionText(m_displayName, "CLIPBOARD", limit);
    if (selection.outcome != SelectionSource::Outcome::Text) return std::nullopt;
    return selection.text;
}
