// The hash that stands for the counted text: any one changed unit, at any place, and any
// change of length give another hash; equal texts give the same one.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/text_hash.h"

namespace {

TEST(TextHash, EveryUnitAndTheLengthCount) {
  // Lengths around the 16-unit step, so each lane and the tail are covered.
  for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 33u, 64u, 70u}) {
    SCOPED_TRACE(length);
    std::u16string text(length, u'\u3042');
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(u'a' + i % 26);
    const std::uint64_t hash = core::HashUnits(text);
    EXPECT_EQ(core::HashUnits(std::u16string(text)), hash);
    std::set<std::uint64_t> seen{hash};
    for (std::size_t i = 0; i < length; ++i) {
      std::u16string changed = text;
      changed[i] = u'\u3000';  // typing over one character keeps the length
      EXPECT_TRUE(seen.insert(core::HashUnits(changed)).second) << "unit " << i;
    }
    EXPECT_NE(core::HashUnits(text + u'\0'), hash) << "a NUL added";
    if (length >= 2) {
      std::u16string swapped = text;
      std::swap(swapped[0], swapped[length - 1]);
      EXPECT_NE(core::HashUnits(swapped), hash) << "first and last swapped";
    }
  }
}

TEST(TextHash, WordsMovedBetweenLanesDiffer) {
  // Two 4-unit words that trade places, in one step and across steps.
  const std::u16string a = u"AAAABBBBCCCCDDDDEEEEFFFFGGGGHHHH";
  const std::u16string b = u"BBBBAAAACCCCDDDDEEEEFFFFGGGGHHHH";
  const std::u16string c = u"AAAABBBBCCCCDDDDBBBBFFFFGGGGHHHH";
  const std::u16string d = u"AAAAEEEECCCCDDDDBBBBFFFFGGGGHHHH";
  EXPECT_NE(core::HashUnits(a), core::HashUnits(b));
  EXPECT_NE(core::HashUnits(c), core::HashUnits(d));
  EXPECT_NE(core::HashUnits(a), core::HashUnits(d));
}

}  // namespace
