#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A text with its hash, worked out (on any thread) ahead of its lookup.
struct HashedText {
    HashedText() = default;
    explicit HashedText(std::string text);
    std::string text;
    std::uint64_t hash = 0;  // the high half only: the low one holds a number in a slot
};

// Distinct texts numbered from 1 in order of first appearance, held as UTF-8 in
// one block: a million headwords cost their bytes and a few words each, not a
// string object and a hash node apiece.
class TextTable {
  public:
    // The text's number, given the next one when it is new.
    std::int64_t NumberOf(std::string_view text) { return Insert(text, HashOf(text)).number; }
    std::int64_t NumberOf(const HashedText& text) { return Insert(text.text, text.hash).number; }
    // Whether the text was new; it is numbered either way.
    bool Add(std::string_view text) { return Insert(text, HashOf(text)).added; }
    bool Add(const HashedText& text) { return Insert(text.text, text.hash).added; }
    // Fetches the text's first slot into the cache, a few lookups ahead of its own.
    void Prefetch(const HashedText& text) const;

    std::size_t Size() const { return m_ends.size(); }
    // The text numbered index + 1.
    std::string_view At(std::size_t index) const;

  private:
    struct Inserted {
        std::int64_t number;
        bool added;
    };
    friend struct HashedText;
    static std::uint64_t HashOf(std::string_view text);
    Inserted Insert(std::string_view text, std::uint64_t hash);
    void Grow();

    std::string m_bytes;
    std::vector<std::uint32_t> m_ends;
    // Open addressing: 0 is a free slot, otherwise the text's hash in the high
    // half and its number in the low one, so most probes touch no text.
    std::vector<std::uint64_t> m_slots;
};

// A sequence of whole numbers as one text of TextTable, for rows kept once.
template <typename... Numbers>
std::string NumbersKey(Numbers... numbers) {
    std::string key;
    (key.append(reinterpret_cast<const char*>(&numbers), sizeof numbers), ...);
    return key;
}
