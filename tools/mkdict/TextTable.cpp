/*
 * Keeps each distinct text once in a single byte block and finds it through a table of 64-bit
 * slots. Insert probes from the slot the hash picks to the text or a free slot, growing the table
 * first so one is free.
 */
#include "TextTable.h"

#include <functional>
#include <stdexcept>
#include <utility>

// After "ab" and "cde" the ends are 2 and 5, so At(1) is 3 bytes from 2; a later insertion may
// invalidate the view.
std::string_view TextTable::At(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
    return std::string_view(m_bytes).substr(begin, m_ends[index] - begin);
}

// Hashes the member, as the parameter is already moved from; text must stay declared before hash.
HashedText::HashedText(std::string text)
    : text(std::move(text)), hash(TextTable::HashOf(this->text)) {}

std::uint64_t TextTable::HashOf(std::string_view text) {
    return std::hash<std::string_view>{}(text)&0xFFFFFFFF00000000u;
}

void TextTable::Prefetch(const HashedText& text) const {
    if (!m_slots.empty()) __builtin_prefetch(&m_slots[(text.hash >> 32) & (m_slots.size() - 1)]);
}

TextTable::Inserted TextTable::Insert(std::string_view text, std::uint64_t hash) {
    // Three quarters full at most: the hashes kept in the slots spare most
    // probes the text, and a million-word table takes megabytes less.
    if ((m_ends.size() + 1) * 4 > m_slots.size() * 3) Grow();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = (hash >> 32) & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t entry = m_slots[slot];
        if (entry == 0) {
            if (m_ends.size() >= UINT32_MAX / 2 || text.size() > UINT32_MAX - m_bytes.size()) {
                throw std::length_error("more text than a dictionary can hold");
            }
            m_bytes.append(text);
            m_ends.push_back(static_cast<std::uint32_t>(m_bytes.size()));
            // The size now includes the new text, so the entry is nonzero even if the hash is 0.
            m_slots[slot] = hash | m_ends.size();
            return {static_cast<std::int64_t>(m_ends.size()), true};
        }
        const std::uint32_t number = entry & 0xFFFFFFFFu;
        if ((entry & 0xFFFFFFFF00000000u) == hash && At(number - 1) == text) return {number, false};
    }
}

void TextTable::Grow() {
    std::vector<std::uint64_t> slots(m_slots.empty() ? 1024 : m_slots.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (const std::uint64_t entry : m_slots) {
        if (entry == 0) continue;
        // The entry holds its hash bits, so moving it reads no text.
        std::size_t slot = (entry >> 32) & mask;
        while (slots[slot] != 0) slot = (slot + 1) & mask;
        slots[slot] = entry;
    }
    m_slots.swap(slots);
}
