#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>

#include "platform/SelectionSource.h"

namespace x11 {

// The text a selection (PRIMARY, CLIPBOARD) offers, in the first text target its owner lists
// of UTF8_STRING, text/plain;charset=utf-8 and STRING; waits `limit` at most, off the calling
// thread. A selection its owner marks as a password manager's secret is Refused, unread.
SelectionSource::Selection ReadSelectionText(const QByteArray& displayName, const char* selection,
                                             std::chrono::milliseconds limit);

}  // namespace x11
