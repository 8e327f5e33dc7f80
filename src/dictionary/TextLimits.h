#pragma once

#include <cstddef>
#include <string_view>

// The longest headword, sense or phrase a dictionary holds, in characters. The
// builder refuses longer text; the reader takes it for a damaged file.
inline constexpr std::size_t kMaxTextCharacters = 1000;

// The longest row the reader takes in: three spellings of a headword at four
// bytes a character, and room for the record's header and numbers.
inline constexpr int kMaxRowBytes = 3 * 4 * static_cast<int>(kMaxTextCharacters) + 1024;

inline constexpr char kTooLongText[] = "the dictionary file is damaged: a stored text is too long";

// Whether UTF-8 text holds more characters than kMaxTextCharacters.
inline bool IsTooLongText(std::string_view utf8) {
    if (utf8.size() <= kMaxTextCharacters) return false;
    std::size_t characters = 0;
    for (const char byte : utf8) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return characters > kMaxTextCharacters;
}
