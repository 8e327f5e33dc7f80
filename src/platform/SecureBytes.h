#pragma once

#include <QByteArray>

// Bytes of another program's clipboard, which may be anything the user copied: they are
// overwritten with zeros when the last holder lets them go, and growing them leaves no copy
// behind. Copies share the bytes, as QByteArray's do.
class SecureBytes {
  public:
    SecureBytes() = default;
    // Implicit, as the bytes they take in.
    SecureBytes(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    SecureBytes(const char* bytes) : m_bytes(bytes) {}
    SecureBytes(const SecureBytes&) = default;
    SecureBytes(SecureBytes&&) noexcept = default;
    SecureBytes& operator=(const SecureBytes& other);
    SecureBytes& operator=(SecureBytes&& other) noexcept;
    ~SecureBytes();

    const QByteArray& Bytes() const { return m_bytes; }
    const char* constData() const { return m_bytes.constData(); }
    qsizetype size() const { return m_bytes.size(); }
    bool isEmpty() const { return m_bytes.isEmpty(); }
    bool operator==(const SecureBytes& other) const { return m_bytes == other.m_bytes; }

    // Room for `size` bytes in all, so that appending up to it moves nothing.
    void Reserve(qsizetype size);
    void Append(const char* bytes, qsizetype size);
    // Zeros the bytes when no one else holds them, and lets them go.
    void Clear();

  private:
    QByteArray m_bytes;
};

// Overwrites memory that held clipboard bytes, in a way the compiler keeps.
void SecureZero(void* memory, std::size_t size);
