#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>

#include "platform/SelectionSource.h"
#include "platform/x11/OffThread.h"

namespace x11 {

class OwnConnection;

// The text a selection (PRIMARY, CLIPBOARD) offers, in the first text target its owner lists
// of UTF8_STRING, text/plain;charset=utf-8 and STRING; waits `limit` at most, off the calling
// thread. A selection its owner marks as a password manager's secret is Refused, unread.
// One connection serves every read, with the atoms it needs interned once; a broken one is
// replaced at the next read. Each read asks from a window of its own, so an owner's late answer
// to an earlier read never passes for this one's.
class SelectionTextReader {
  public:
    SelectionTextReader(QByteArray displayName, const char* selection);
    ~SelectionTextReader();
    SelectionTextReader(const SelectionTextReader&) = delete;
    SelectionTextReader& operator=(const SelectionTextReader&) = delete;

    SelectionSource::Selection Read(std::chrono::milliseconds limit);

  private:
    // The connection ready for a read; null when the display cannot be reached.
    OwnConnection* Connection();
    // Each of the owner's answers within `limit`, all before `deadline`.
    SelectionSource::Selection ReadOn(OwnConnection& connection,
                                      std::chrono::steady_clock::time_point deadline,
                                      std::chrono::milliseconds limit);

    QByteArray m_displayName;
    const char* m_selection;
    std::unique_ptr<OwnConnection> m_connection;
    // Last: it ends before the connection its job uses.
    OffThread m_thread;
};

}  // namespace x11
