/*
 * Packs clipboard formats into one byte array and unpacks them again. The count at the front is
 * raised with each record added at the end, and reading walks the same layout with a moving
 * offset.
 */
#include "hotkey/SavedClipboard.h"

#include <QtEndian>
#include <limits>

namespace {

void AppendUnsigned(QByteArray& stream, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    stream.append(bytes, 4);
}

// Moves `at` past the value only when all four bytes are there.
bool ReadUnsigned(const QByteArray& stream, qsizetype& at, quint32& value) {
    if (stream.size() - at < 4) return false;
    value = qFromLittleEndian<quint32>(stream.constData() + at);
    at += 4;
    return true;
}

bool ReadBytes(const QByteArray& stream, qsizetype& at, QByteArray& out) {
    quint32 size = 0;
    // The size is checked first because mid() would quietly return fewer bytes.
    if (!ReadUnsigned(stream, at, size) || stream.size() - at < qsizetype(size)) return false;
    out = stream.mid(at, size);
    at += size;
    return true;
}

}  // namespace

void SavedClipboard::Begin() {
    m_stream.clear();
    AppendUnsigned(m_stream, 0);
}

void SavedClipboard::Append(const ClipboardFormat& format) {
    // Allows appending right after Discard().
    if (m_stream.isEmpty()) Begin();
    const QByteArray name = format.name.toUtf8();
    if (format.data.size() > std::numeric_limits<quint32>::max()) return;
    // The 8 is the two 4-byte length fields.
    m_stream.reserve(m_stream.size() + 8 + name.size() + format.data.size());
    AppendUnsigned(m_stream, name.size());
    m_stream.append(name);
    AppendUnsigned(m_stream, quint32(format.data.size()));
    m_stream.append(format.data);
    // Raised last, in place at offset 0, so it counts only complete records.
    const qint32 count = qFromLittleEndian<qint32>(m_stream.constData()) + 1;
    qToLittleEndian(count, m_stream.data());
}

void SavedClipboard::Discard() { m_stream = QByteArray(); }

QList<ClipboardFormat> SavedClipboard::Records() const {
    QList<ClipboardFormat> records;
    qsizetype at = 0;
    quint32 count = 0;
    if (!ReadUnsigned(m_stream, at, count)) return records;
    for (qint32 i = 0; i < qint32(count); ++i) {
        QByteArray name;
        ClipboardFormat record;
        if (!ReadBytes(m_stream, at, name) || !ReadBytes(m_stream, at, record.data)) break;
        record.name = QString::fromUtf8(name);
        records.append(std::move(record));
    }
    return records;
}
