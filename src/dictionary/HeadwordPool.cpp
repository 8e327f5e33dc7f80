/*
 * Packs rows into one byte string and unpacks them through a cursor on the row read last. Append
 * writes the first row of a block whole and the others as a shared length, a rest length and the
 * rest; View replays these records from the block's head or from the cursor. Since Append only
 * adds bytes at the end, the cursor stays usable across it.
 */
#include "dictionary/HeadwordPool.h"

namespace {

// Seven bits to a byte, lowest first, with the top bit set on all but the last byte: 300 becomes
// 0xAC 0x02.
void AppendLength(std::string& bytes, std::size_t value) {
    while (value >= 0x80) {
        bytes.push_back(static_cast<char>(0x80 | (value & 0x7F)));
        value >>= 7;
    }
    bytes.push_back(static_cast<char>(value));
}

std::size_t ReadLength(const std::string& bytes, std::size_t& at) {
    std::size_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        value |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return value;
    }
}

}  // namespace

void HeadwordPool::Clear() {
    m_bytes.clear();
    m_blockStarts.clear();
    m_last.clear();
    m_count = 0;
    m_readRow = -1;
}

void HeadwordPool::Append(std::string_view utf8) {
    if (m_count % kBlock == 0) {
        m_blockStarts.push_back(m_bytes.size());
        AppendLength(m_bytes, utf8.size());
        m_bytes.append(utf8);
    } else {
        // After "carne", "carte" shares 3 bytes and is stored as 3, 2, "te". The cut may fall
        // inside a UTF-8 character, which does no harm because ReadNext joins the bytes again.
        const auto shared = static_cast<std::size_t>(
            std::mismatch(utf8.begin(), utf8.end(), m_last.begin(), m_last.end()).first -
            utf8.begin());
        AppendLength(m_bytes, shared);
        AppendLength(m_bytes, utf8.size() - shared);
        m_bytes.append(utf8.substr(shared));
    }
    m_last.assign(utf8);
    ++m_count;
}

std::string_view HeadwordPool::Head(qsizetype block) const {
    std::size_t at = m_blockStarts[static_cast<std::size_t>(block)];
    const std::size_t length = ReadLength(m_bytes, at);
    return std::string_view(m_bytes).substr(at, length);
}

void HeadwordPool::ReadFromHead(qsizetype block) const {
    std::size_t at = m_blockStarts[static_cast<std::size_t>(block)];
    const std::size_t length = ReadLength(m_bytes, at);
    m_readText.assign(m_bytes, at, length);
    m_readNext = at + length;
    m_readRow = block * kBlock;
}

void HeadwordPool::ReadNext() const {
    std::size_t at = m_readNext;
    const std::size_t shared = ReadLength(m_bytes, at);
    const std::size_t length = ReadLength(m_bytes, at);
    // The shared bytes are taken from the previous row, still in m_readText, so rows of a block
    // can only be decoded in order.
    m_readText.resize(shared);
    m_readText.append(m_bytes, at, length);
    m_readNext = at + length;
    ++m_readRow;
}

std::string_view HeadwordPool::View(qsizetype row) const {
    const qsizetype block = row / kBlock;
    // The cursor only moves forward. After row 18, row 20 takes two steps, but row 17 starts again
    // from the head at row 16.
    if (m_readRow < 0 || m_readRow > row || m_readRow / kBlock != block) ReadFromHead(block);
    while (m_readRow < row) ReadNext();
    return m_readText;
}

std::string HeadwordPool::At(qsizetype row) const { return std::string(View(row)); }
