#include "platform/SecureBytes.h"

#include <algorithm>
#include <cstring>

void SecureZero(void* memory, std::size_t size) {
    if (memory != nullptr && size > 0) explicit_bzero(memory, size);
}

SecureBytes& SecureBytes::operator=(const SecureBytes& other) {
    if (this != &other) {
        Clear();
        m_bytes = other.m_bytes;
    }
    return *this;
}

SecureBytes& SecureBytes::operator=(SecureBytes&& other) noexcept {
    if (this != &other) {
        Clear();
        m_bytes.swap(other.m_bytes);
    }
    return *this;
}

SecureBytes::~SecureBytes() { Clear(); }

void SecureBytes::Clear() {
    // Shared bytes are still someone's: the last holder clears them. Static and raw data are
    // never detached, and are not ours to write.
    if (m_bytes.isDetached()) SecureZero(m_bytes.data(), static_cast<std::size_t>(m_bytes.size()));
    m_bytes = QByteArray();
}

void SecureBytes::Reserve(qsizetype size) {
    if (size <= m_bytes.capacity() && m_bytes.isDetached()) return;
    QByteArray grown;
    grown.reserve(std::max(size, m_bytes.size()));
    // From a pointer: appending a whole QByteArray to an empty one would share it instead.
    grown.append(m_bytes.constData(), m_bytes.size());
    Clear();
    m_bytes = std::move(grown);
}

void SecureBytes::Append(const char* bytes, qsizetype size) {
    if (m_bytes.size() + size > m_bytes.capacity() || !m_bytes.isDetached()) {
        Reserve(std::max(2 * m_bytes.size(), m_bytes.size() + size));
    }
    m_bytes.append(bytes, size);
}
