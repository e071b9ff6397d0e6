// The version message's text.
#include "core/version_text.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(VersionMessage, TitleVersionTabAndAuthorOnOneLine) {
  EXPECT_EQ(VersionMessage(u"Countora", {1, 1, 3}),
            u"Countora Ver1.1.3\t\u4F5C\u8005 \u304F\u308B\u304F\u308B");
}

TEST(VersionMessage, NumbersInPlainDecimal) {
  // Thirteen units are "T Ver" (5) plus "10.0.205" (8), so the comparison stops before the tab and
  // author; the middle zero must stay.
  EXPECT_EQ(VersionMessage(u"T", {10, 0, 205}).substr(0, 13), u"T Ver10.0.205");
}

}  // namespace
}  // namespace core
