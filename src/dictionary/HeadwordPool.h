#pragma once

#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The headwords of a word list in list order, front-coded: each block of kBlock rows
// begins with a whole headword, and each other row keeps only the bytes that differ from
// the row before it. Sorted neighbours share their beginnings, so a million headwords
// take about 60 % of their own bytes, with no offset per row.
class HeadwordPool {
  public:
    static constexpr qsizetype kBlock = 16;

    void Clear();
    // Rows are appended in list order.
    void Append(std::string_view utf8);
    qsizetype Count() const { return m_count; }

    // The headword of a row (0 <= row < Count()). Rows read one after the other cost one
    // step each; any other row, at most a block's steps. Not for two threads at once.
    std::string At(qsizetype row) const;
    // The same without a copy, valid until the pool's next read.
    std::string_view View(qsizetype row) const;

    // The first row of [from, to) for which `before` is false, `before` holding for a
    // leading run of those rows (the rows are sorted); `to` when it holds for all.
    template <typename Before>
    qsizetype FirstNotBefore(qsizetype from, qsizetype to, Before before) const;

  private:
    std::string_view Head(qsizetype block) const;
    void ReadFromHead(qsizetype block) const;
    void ReadNext() const;

    std::string m_bytes;
    std::vector<std::size_t> m_blockStarts;
    std::string m_last;  // the row appended last, which the next one is coded against
    qsizetype m_count = 0;
    // The row read last, and where the next row's bytes begin.
    mutable qsizetype m_readRow = -1;
    mutable std::string m_readText;
    mutable std::size_t m_readNext = 0;
};

template <typename Before>
qsizetype HeadwordPool::FirstNotBefore(qsizetype from, qsizetype to, Before before) const {
    if (from >= to) return from;
    // Whole headwords first: the blocks whose heads lie in (from, to).
    qsizetype low = from / kBlock + 1;
    qsizetype high = (to - 1) / kBlock + 1;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (before(Head(middle))) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    // The answer lies before the head of block `low`: the rows of one block at most.
    const qsizetype end = std::min(to, low * kBlock);
    for (qsizetype row = std::max(from, (low - 1) * kBlock); row < end; ++row) {
        if (!before(View(row))) return row;
    }
    return end;
}
