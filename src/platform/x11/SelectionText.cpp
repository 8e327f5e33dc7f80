#include "platform/x11/SelectionText.h"

#include <algorithm>
#include <array>

#include "platform/x11/ClipboardPlumbing.h"
#include "platform/x11/OffThread.h"
#include "platform/x11/OwnConnection.h"
#include "platform/x11/SelectionReader.h"

namespace x11 {

namespace {

struct TextTarget {
    const char* name;
    bool utf8;
};
constexpr std::array<TextTarget, 3> kTextTargets{{
    {"UTF8_STRING", true},
    {"text/plain;charset=utf-8", true},
    {"STRING", false},
}};

QString Decode(QByteArray bytes, bool utf8) {
    // Some owners end their text with the C string's terminator.
    while (bytes.endsWith('\0')) bytes.chop(1);
    return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

SelectionSource::Selection Read(const QByteArray& displayName, const char* selectionName,
                                std::chrono::milliseconds limit) {
    using Outcome = SelectionSource::Outcome;
    const Clock::time_point deadline = Clock::now() + limit;
    OwnConnection connection(displayName);
    if (!connection.IsOpen()) return {Outcome::Refused, {}};
    const xcb_atom_t selection = connection.Atom(selectionName);
    if (connection.SelectionOwner(selection) == XCB_WINDOW_NONE) return {Outcome::Nothing, {}};
    SelectionReader reader(connection, selection);

    std::array<xcb_atom_t, kTextTargets.size()> atoms{};
    for (std::size_t i = 0; i < atoms.size(); ++i) atoms[i] = connection.Atom(kTextTargets[i].name);
    Delivery::Result listed = Delivery::Result::TimedOut;
    const std::vector<xcb_atom_t> offered = reader.Targets(deadline, limit, listed);
    // A password manager's secret is not read as text.
    const xcb_atom_t hint = connection.Atom(kPasswordManagerHint);
    if (std::find(offered.begin(), offered.end(), hint) != offered.end()) {
        const Delivery mark = reader.Read(hint, deadline, limit);
        if (mark.result != Delivery::Result::Delivered || MarksSecret(mark.data.Bytes())) {
            return {Outcome::Refused, {}};
        }
    }
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        // Without a list of targets, each text target is asked for in turn.
        const bool tryIt = listed != Delivery::Result::Delivered ||
                           std::find(offered.begin(), offered.end(), atoms[i]) != offered.end();
        if (!tryIt || reader.OwnerChanged() || Clock::now() >= deadline) continue;
        const Delivery delivery = reader.Read(atoms[i], deadline, limit);
        if (delivery.result != Delivery::Result::Delivered) continue;
        const QString text = Decode(delivery.data.Bytes(), kTextTargets[i].utf8);
        if (text.isEmpty()) return {Outcome::Nothing, {}};
        return {Outcome::Text, text};
    }
    // An owner that lists no text target has nothing to read as text.
    if (listed == Delivery::Result::Delivered) return {Outcome::Nothing, {}};
    return {Outcome::Refused, {}};
}

}  // namespace

SelectionSource::Selection ReadSelectionText(const QByteArray& displayName, const char* selection,
                                             std::chrono::milliseconds limit) {
    return RunOffThread([&] { return Read(displayName, selection, limit); });
}

}  // namespace x11
