#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class WordList;

// The headwords of a list within two slips of a text (a letter missing, added
// or wrong, or two letters swapped; letter case and diacritics set aside),
// nearest first. Built once for a list: its headwords' letters as a trie laid
// out in list order, so that a search is one pass over the beginnings still
// within reach of the text, each met once, skipping every branch that has
// used up its slips.
class NearestHeadwords {
  public:
    static constexpr int kMostSlips = 2;
    // Texts longer than any headword would be are not searched.
    static constexpr qsizetype kLongestText = 64;

    // The list (in collation order, as a WordList is) must outlive this and stay as it is.
    explicit NearestHeadwords(const WordList& list);

    QStringList Of(const QString& text, int most) const;

  private:
    // The rows within reach, in list order.
    std::vector<std::uint32_t> Within(const QString& text) const;

    const WordList& m_list;
    // The trie's beginnings depth first, the root first: each one's letter (its collation
    // weight), its length, the index just past the beginnings that continue it and the
    // length of the longest headword among them.
    std::vector<std::uint32_t> m_weights;
    std::vector<std::uint8_t> m_depths;
    std::vector<std::uint32_t> m_ends;
    std::vector<std::uint8_t> m_longest;
    // The beginning each row's headword ends on; rising, as the list is in collation order.
    std::vector<std::uint32_t> m_rowNodes;
};
