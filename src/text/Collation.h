#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <string>
#include <string_view>

// The store's single text order: Romanian alphabet, letter case ignored.
// Every character gets one weight, so comparing weights character by character
// is both the sort order and equality, and all entries beginning with a key are
// contiguous (positioning can binary-search).
namespace Collation {

inline constexpr const char* kName = "ro";

std::uint32_t Weight(char32_t codePoint);

int Compare(std::string_view utf8Left, std::string_view utf8Right);
int Compare(QStringView left, QStringView right);

// Weights of a whole text, for repeated comparisons against one key.
std::u32string Key(QStringView text);

// -1 / 0 / 1 of the UTF-8 text against the key, looking at no more than the
// key's length: 0 means the text begins with the key.
int ComparePrefix(std::string_view utf8Text, const std::u32string& key);

// The weights of a UTF-8 text's characters, last character first, three
// big-endian bytes each: compared byte-wise, these keys sort as the reversed
// texts do under the collation, so "ends with" becomes a range search.
std::string ReversedSortKey(std::string_view utf8);
// The same weights in reading order: compared byte-wise, these keys sort as
// the texts do, so "begins with" becomes a key prefix. Written over the key.
void AssignSortKey(std::string& key, std::string_view utf8);
// Greater than every key that begins with the given one.
std::string KeyRangeEnd(std::string key);

}  // namespace Collation
