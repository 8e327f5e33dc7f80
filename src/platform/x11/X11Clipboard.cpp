/*
 * Saves the clipboard's targets as a snapshot, puts a snapshot back through the keeper, reads the
 * clipboard's text, and can undo a copy that lands late. Save reads over a fresh connection run on
 * m_saveThread, unless the keeper owns the clipboard and can give what it holds. UndoLateCopy arms
 * m_lateCopy, and the next owner change reported by the keeper uses it up. Save, Restore and the
 * destructor cancel it first, so an old snapshot cannot replace what they work with.
 */
#include "platform/x11/X11Clipboard.h"

#include <algorithm>

#include "platform/EventWait.h"
#include "platform/x11/ClipboardPlumbing.h"
#include "platform/x11/SelectionReader.h"

namespace {

// How long one target's owner may take to answer, or to send the next part of a large one.
constexpr std::chrono::milliseconds kPerTarget(250);
// How long a clipboard manager may take to copy our clipboard when we end.
constexpr std::chrono::milliseconds kHandOver(2000);

// Starts from hadOwner = true, so a display that cannot be reached or a list that does not come is
// recorded as missing TARGETS, not mistaken for an empty clipboard. `budget` bounds the waits for
// the owner's answers, and kPerTarget bounds each single one within it.
ClipboardSnapshot ReadClipboard(const QByteArray& displayName, std::chrono::milliseconds budget) {
    using x11::Delivery;
    const x11::Clock::time_point deadline = x11::Clock::now() + budget;
    ClipboardSnapshot snapshot;
    snapshot.hadOwner = true;
    x11::OwnConnection connection(displayName);
    if (!connection.IsOpen()) {
        snapshot.missing.append(QStringLiteral("TARGETS"));
        return snapshot;
    }
    const xcb_atom_t clipboard = connection.Atom("CLIPBOARD");
    x11::SelectionReader reader(connection, clipboard);
    // Asked after the reader has set its watch, so an owner that changes from here on is noticed.
    // Without an owner the snapshot is empty with nothing missing.
    if (connection.SelectionOwner(clipboard) == XCB_WINDOW_NONE) {
        snapshot.hadOwner = false;
        return snapshot;
    }
    Delivery::Result listed = Delivery::Result::TimedOut;
    std::vector<xcb_atom_t> targets = reader.Targets(deadline, kPerTarget, listed);
    if (listed != Delivery::Result::Delivered) {
        snapshot.missing.append(QStringLiteral("TARGETS"));
        return snapshot;
    }
    std::vector<xcb_atom_t> seen;
    // Keeps the first of each atom and the owner's order: 5, 7, 5 becomes 5, 7. A target listed
    // twice would otherwise be requested and saved twice.
    std::erase_if(targets, [&seen](xcb_atom_t target) {
        if (std::find(seen.begin(), seen.end(), target) != seen.end()) return true;
        seen.push_back(target);
        return false;
    });
    // A password manager's mark is looked at before anything else is read.
    const xcb_atom_t hint = connection.Atom(x11::kPasswordManagerHint);
    if (std::find(targets.begin(), targets.end(), hint) != targets.end()) {
        const Delivery mark = reader.Read(hint, deadline, kPerTarget);
        if (mark.result == Delivery::Result::Delivered && x11::MarksSecret(mark.data.Bytes())) {
            snapshot.secret = true;
            return snapshot;
        }
    }
    for (const xcb_atom_t target : targets) {
        const QString name = connection.AtomName(target);
        if (name.isEmpty()) continue;
        snapshot.listed.append(name);
        // Such a target stays in `listed` but is neither read nor counted as missing.
        if (x11::IsClipboardPlumbing(name)) continue;
        // A default Delivery has the result TimedOut, so targets no longer asked for take the same
        // path into `missing`. If the owner changes while the second of four ordinary targets is
        // read, the last three are missing.
        const Delivery delivery = reader.OwnerChanged() || x11::Clock::now() >= deadline
                                      ? Delivery{}
                                      : reader.Read(target, deadline, kPerTarget);
        // What the owner refuses is refused again once put back; what it did not give in time
        // makes the snapshot incomplete.
        if (delivery.result == Delivery::Result::Refused) continue;
        if (delivery.result != Delivery::Result::Delivered) {
            snapshot.missing.append(name);
            continue;
        }
        // The type is stored by name like the target, so the snapshot carries no atom numbers.
        snapshot.targets.append(
            {name, connection.AtomName(delivery.type), delivery.format, delivery.data});
    }
    return snapshot;
}

}  // namespace

// m_keeper and m_copiedText are built from the member, since the parameter has been moved from by
// then. That works because m_displayName is declared before them.
X11Clipboard::X11Clipboard(QByteArray displayName)
    : m_displayName(std::move(displayName)),
      m_keeper(m_displayName),
      m_copiedText(m_displayName, "CLIPBOARD") {
    m_keeper.SetChangeHandler([this](xcb_window_t owner) { OwnerChanged(owner); });
}

// The late copy is dropped first, so that a change of owner during the hand-over cannot make
// OwnerChanged put an old snapshot back.
X11Clipboard::~X11Clipboard() {
    m_lateCopy.reset();
    m_keeper.HandOver(kHandOver);
}

ClipboardSnapshot X11Clipboard::Save(std::chrono::milliseconds budget) {
    m_lateCopy.reset();
    // Our own restored clipboard is taken as we hold it, without a round trip to ourselves.
    if (m_keeper.Owns()) return m_keeper.Held();
    const QByteArray displayName = m_displayName;
    return m_saveThread.Run([&] { return ReadClipboard(displayName, budget); });
}

// Empty on success, otherwise a message that says why. The secret is turned away before the keeper
// is touched.
std::optional<QString> X11Clipboard::Restore(const ClipboardSnapshot& snapshot) {
    m_lateCopy.reset();
    if (snapshot.secret) return QStringLiteral("VELTA keeps no password of another program.");
    if (!m_keeper.IsOpen()) return QStringLiteral("VELTA cannot connect to the X server.");
    if (!m_keeper.Put(snapshot)) {
        return QStringLiteral("The X server did not let VELTA own the clipboard.");
    }
    return std::nullopt;
}

// `count` is a value ChangeCount gave earlier. Taken before a copy is triggered, it makes a change
// that came before this call count at once. The result is false when the limit passes with the
// count unchanged.
bool X11Clipboard::WaitForChange(std::uint64_t count, std::chrono::milliseconds limit) {
    if (m_keeper.Changes() != count) return true;
    return WaitHandlingEvents(static_cast<unsigned>(limit.count()), UserInput::Handled,
                              [this, count] { return m_keeper.Changes() != count; });
}

std::optional<QString> X11Clipboard::Text(std::chrono::milliseconds limit) {
    const SelectionSource::Selection selection = m_copiedText.Read(limit);
    // A refused read and a clipboard without text look the same to the caller: neither gives a
    // string.
    if (selection.outcome != SelectionSource::Outcome::Text) return std::nullopt;
    return selection.text;
}

void X11Clipboard::UndoLateCopy(const ClipboardSnapshot& snapshot, std::uint64_t window,
                                std::chrono::milliseconds limit) {
    // Putting back an incomplete snapshot would lose the targets it lacks, so the late copy is
    // left standing then.
    if (snapshot.secret || !snapshot.IsComplete()) return;
    // Replaces a watch still running, so only the last snapshot can come back. With a limit of
    // 2000 ms, an owner change after 2 seconds restores nothing.
    m_lateCopy = LateCopy{snapshot, static_cast<xcb_window_t>(window), x11::Clock::now() + limit};
}

void X11Clipboard::OwnerChanged(xcb_window_t owner) {
    if (!m_lateCopy) return;
    // Moved out because the reset below destroys the stored one, while the snapshot is still
    // needed for Put.
    const LateCopy late = std::move(*m_lateCopy);
    // Ended first: putting the clipboard back is a change of hands too.
    m_lateCopy.reset();
    // The watch is spent on the first change, whoever made it. The snapshot goes back only if that
    // change came in time and from the client the copy was asked of, so another program's copy
    // stays.
    if (x11::Clock::now() < late.until && m_keeper.SameClient(owner, late.copier)) {
        m_keeper.Put(late.saved);
    }
}
