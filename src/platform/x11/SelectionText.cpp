#include "platform/x11/SelectionText.h"

#include <algorithm>
#include <array>

#include "platform/x11/ClipboardPlumbing.h"
#include "platform/x11/OwnConnection.h"
#include "platform/x11/SelectionReader.h"

namespace x11 {

namespace {

struct TextTarget {
    const char* name;
    bool utf8;
};
// In order of preference: the UTF-8 targets come first, as STRING can carry Latin-1 only.
constexpr std::array<TextTarget, 3> kTextTargets{{
    {"UTF8_STRING", true},
    {"text/plain;charset=utf-8", true},
    {"STRING", false},
}};

using Outcome = SelectionSource::Outcome;

// "ab" followed by two NULs becomes "ab", while a NUL inside the text stays.
QString Decode(QByteArray bytes, bool utf8) {
    // Some owners end their text with the C string's terminator.
    while (bytes.endsWith('\0')) bytes.chop(1);
    return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

}  // namespace

SelectionTextReader::SelectionTextReader(QByteArray displayName, const char* selection)
    : m_displayName(std::move(displayName)), m_selection(selection) {}

SelectionTextReader::~SelectionTextReader() = default;

SelectionSource::Selection SelectionTextReader::Read(std::chrono::milliseconds limit) {
    return m_thread.Run([&] {
        const Clock::time_point deadline = Clock::now() + limit;
        OwnConnection* connection = Connection();
        if (connection == nullptr) return SelectionSource::Selection{Outcome::Refused, {}};
        SelectionSource::Selection selection = ReadOn(*connection, deadline, limit);
        // Nothing is watched between reads.
        connection->CloseWindow();
        return selection;
    });
}

OwnConnection* SelectionTextReader::Connection() {
    if (m_connection && !m_connection->IsBroken()) {
        m_connection->NewWindow();
        // What came for the last read's window is of no use to this one.
        m_connection->DiscardQueuedEvents();
        return m_connection.get();
    }
    m_connection = std::make_unique<OwnConnection>(m_displayName);
    if (!m_connection->IsOpen()) {
        m_connection.reset();
        return nullptr;
    }
    m_connection->Intern({m_selection, "TARGETS", "INCR", kTextTargets[0].name,
                          kTextTargets[1].name, kTextTargets[2].name, kPasswordManagerHint});
    return m_connection.get();
}

SelectionSource::Selection SelectionTextReader::ReadOn(OwnConnection& connection,
                                                       Clock::time_point deadline,
                                                       std::chrono::milliseconds limit) {
    const xcb_atom_t selection = connection.Atom(m_selection);
    SelectionReader reader(connection, selection);

    std::array<xcb_atom_t, kTextTargets.size()> atoms{};
    for (std::size_t i = 0; i < atoms.size(); ++i) atoms[i] = connection.Atom(kTextTargets[i].name);
    Delivery::Result listed = Delivery::Result::TimedOut;
    const std::vector<xcb_atom_t> offered = reader.Targets(deadline, limit, listed);
    // The server refuses for a selection without owner: only then is the owner asked for.
    if (listed == Delivery::Result::Refused &&
        connection.SelectionOwner(selection) == XCB_WINDOW_NONE) {
        return {Outcome::Nothing, {}};
    }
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

}  // namespace x11
