#pragma once

#include <cstddef>

// The longest headword, sense or phrase a dictionary holds, in characters. The
// builder refuses longer text; the reader takes it for a damaged file.
inline constexpr std::size_t kMaxTextCharacters = 1000;

// The longest row the reader takes in: three spellings of a headword at four
// bytes a character, and room for the record's header and numbers.
inline constexpr int kMaxRowBytes = 3 * 4 * static_cast<int>(kMaxTextCharacters) + 1024;

inline constexpr char kTooLongText[] = "the dictionary file is damaged: a stored text is too long";
