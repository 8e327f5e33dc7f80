#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <string_view>

// An 8-bit Windows code page, its tables built once from the system's iconv (1250
// and 1252 are built in).
class CodePage {
  public:
    // 1250, 1251, 1252 and the others iconv knows as "CP<n>"; unknown numbers give 1252.
    static const CodePage& Get(int number);
    // The code page that an RTF \fcharset value selects.
    static const CodePage& ForRtfCharset(int charset);

    int Number() const { return m_number; }
    // U+FFFD for a byte the code page leaves undefined.
    char16_t Decode(std::uint8_t byte) const { return m_toUnicode[byte]; }
    // -1 when the code page lacks the character.
    int Encode(char16_t unit) const;
    QString DecodeAll(const QByteArray& bytes) const;
    // The page as the system's iconv decodes it, U+FFFD where it fails or
    // knows no such page.
    static std::array<char16_t, 256> SystemTable(int number);

  private:
    explicit CodePage(int number);

    int m_number;
    std::array<char16_t, 256> m_toUnicode{};
    // Reverse table over the range where 8-bit code pages place their characters.
    static constexpr char16_t kEncodeRange = 0x2200;
    std::array<std::int16_t, kEncodeRange> m_fromUnicode{};
};

// A dictionary value as RTF text in code page 1250: \ { } escaped, control
// characters written as \'hh, characters the code page lacks as \uN? with N
// the UTF-16 unit as a signed 16-bit number.
QByteArray ToRtfCp1250(QStringView text);
// The same, appended; the second takes the value as UTF-8, as QString::fromUtf8 reads it.
void AppendRtfCp1250(QByteArray& out, QStringView text);
void AppendRtfCp1250(QByteArray& out, std::string_view utf8);
