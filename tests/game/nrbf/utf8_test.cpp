/*
 * Tests the strict UTF-8 check and the repair that replaces bad bytes.
 */
#include "game/nrbf/utf8.h"

#include <gtest/gtest.h>

namespace moonhop::nrbf {
namespace {

using namespace std::string_view_literals;

// The samples are the first and last code points of the length classes and the neighbours of the
// surrogates, such as ed 9f bf for U+D7FF.
TEST(StrictUtf8, AcceptsEveryWellFormedBoundary) {
    for (std::string_view text :
         {""sv, "plain ASCII longer than eight bytes"sv, "\x00\x7f"sv, "\xc2\x80"sv, "\xdf\xbf"sv, "\xe0\xa0\x80"sv,
          "\xed\x9f\xbf"sv, "\xee\x80\x80"sv, "\xef\xbf\xbf"sv, "\xf0\x90\x80\x80"sv, "\xf4\x8f\xbf\xbf"sv,
          "FrogSkin_\xf0\x9f\x90\xb8 gr\xc3\xbcn"sv}) {
        EXPECT_TRUE(IsStrictUtf8(text)) << testing::PrintToString(text);
    }
}

// Samples lie just past those limits: ed a0 80 would be U+D800 and f4 90 80 80 U+110000.
TEST(StrictUtf8, RefusesOverlongSurrogateOutOfRangeAndCutSequences) {
    for (std::string_view text :
         {"\x80"sv, "\xbf"sv, "\xc0\xaf"sv, "\xc1\xbf"sv, "\xe0\x9f\xbf"sv, "\xed\xa0\x80"sv, "\xed\xbf\xbf"sv,
          "\xf0\x8f\xbf\xbf"sv, "\xf4\x90\x80\x80"sv, "\xf5\x80\x80\x80"sv, "\xff"sv, "\xc3"sv, "\xe2\x82"sv,
          "\xf0\x9f\x90"sv, "\xe2\x28\xa1"sv, "eight ok\xc3"sv, "12345678\xed\xa0\x80 tail"sv}) {
        EXPECT_FALSE(IsStrictUtf8(text)) << testing::PrintToString(text);
    }
}

TEST(StrictUtf8, RepairReplacesEachBadByteAndKeepsTheRest) {
    EXPECT_EQ(ToStrictUtf8("gr\xc3\xbcn \xf0\x9f\x90\xb8"sv), "gr\xc3\xbcn \xf0\x9f\x90\xb8");
    // The literal is split because a b or c directly after a hex escape would be read as part of
    // it.
    EXPECT_EQ(ToStrictUtf8("a\xff"
                           "b\xed\xa0\x80"
                           "c\xc3"sv),
              "a\xef\xbf\xbd"
              "b\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
              "c\xef\xbf\xbd");
}

}  // namespace
}  // namespace moonhop::nrbf
