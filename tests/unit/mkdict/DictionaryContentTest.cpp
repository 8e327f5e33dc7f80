#include <gtest/gtest.h>

#include "DictionaryContent.h"

namespace {

using Sense = DictionaryWriter::Sense;

bool Same(const Sense& a, const Sense& b) {
    return a.romanianId == b.romanianId && a.englishId == b.englishId && a.parte1 == b.parte1 &&
           a.parte2 == b.parte2 && a.tipdictionar == b.tipdictionar &&
           a.abreviere1 == b.abreviere1 && a.abreviere2 == b.abreviere2;
}

// Senses are kept compactly: every number comes back as it went in, whatever its
// size or sign, in the order of first appearance and once.
TEST(DictionaryContentTest, KeepsEachSenseOnceWithItsNumbers) {
    const Sense senses[] = {
        {1, 1, 0, 0, 0, 0, 0},
        {127, 128, 1, 2, 3, 4, 5},
        {16384, 2097151, -1, 200, 70000, 2147483647, -2147483647 - 1},
        {4294967295LL, 268435456, 7, 7, 7, 7, 7},
        {1, 1, 0, 0, 0, 0, 1},
    };
    DictionaryContent content;
    for (const Sense& s : senses) EXPECT_TRUE(content.AddSense(s));
    for (const Sense& s : senses) EXPECT_FALSE(content.AddSense(s));
    const std::vector<Sense> kept = content.Senses();
    ASSERT_EQ(kept.size(), std::size(senses));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Same(kept[i], senses[i]));
    }
}

}  // namespace
