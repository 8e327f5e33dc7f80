#pragma once

#include <QByteArray>
#include <QList>

#include "platform/SystemClipboard.h"

// The clipboard's contents kept across a capture, in memory only. The stream is empty (nothing
// saved) or holds, little-endian: a 32-bit signed count, then per record the format name's
// length (32-bit unsigned) and its UTF-8 bytes, the data's size (32-bit unsigned) and the data.
class SavedClipboard {
  public:
    // Starts a stream of records (count 0).
    void Begin();
    void Append(const ClipboardFormat& format);
    void Discard();

    bool IsEmpty() const { return m_stream.isEmpty(); }
    const QByteArray& Bytes() const { return m_stream; }
    // The records in stream order; reading stops at the first record the stream cuts short.
    QList<ClipboardFormat> Records() const;

  private:
    QByteArray m_stream;
};
