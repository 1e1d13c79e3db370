/*
 * Checks that the canonical JSON text carries a progress record both ways and that faulty text is
 * refused with a useful reason. The first test writes a record with awkward characters and reads
 * it back. The parameterised test takes a golden JSON text, swaps one piece for a faulty one and
 * expects FromCanonicalJson to name the problem, so a case depends on the exact spelling of the
 * golden file it edits.
 */
#include "game/nrbf/canonical_json.h"

#include <gtest/gtest.h>

#include "golden.h"

namespace moonhop::nrbf {
namespace {

// Only '"', '\' and control characters are escaped; DEL and non-ASCII stay raw UTF-8.
TEST(CanonicalJson, EscapesOnlyQuotesBackslashesAndControlCharacters) {
    PlayerData data;
    data.currSkinData.push_back({7, "a\"b\\c\x01\x1f\b\f\n\r\t\x7f gr\xc3\xbcn", true});
    const std::string json = ToCanonicalJson(data);
    // The raw literal holds the escapes as text, a backslash followed by a letter or digits, while
    // the ordinary literal joined to it holds the real DEL and UTF-8 bytes.
    EXPECT_NE(json.find(R"("skinName":"a\"b\\c\u0001\u001f\b\f\n\r\t)"
                        "\x7f gr\xc3\xbcn\""),
              std::string::npos)
        << json;
    const ReadResult back = FromCanonicalJson(json);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.playerData, data);
}

// The table fills this by position, and the replacement comes before the text it replaces.
// MissingField has an empty edit, which deletes the field.
struct BadJson {
    std::string name;
    std::string edit;  ///< replaces the golden text's first occurrence of `from`
    std::string from;
    std::string reason;
    std::string base = "mid_game";  ///< the golden record edited
};

void PrintTo(const BadJson& bad, std::ostream* out) { *out << bad.name; }

class RefusedJson : public ::testing::TestWithParam<BadJson> {};

TEST_P(RefusedJson, IsRefusedWithItsReason) {
    std::string text = moonhop::testing::GoldenJson(GetParam().base);
    // Without this check a golden file that changed its spelling would make replace throw on npos
    // instead of failing here.
    const std::size_t at = text.find(GetParam().from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, GetParam().from.size(), GetParam().edit);
    const ReadResult read = FromCanonicalJson(text);
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find(GetParam().reason), std::string::npos) << read.error;
}

// TooLarge and TooSmall sit one step outside the 32-bit range of -2147483648 to 2147483647.
// NullSkinList needs the empty_lists base, because its search text is an empty skin array.
INSTANTIATE_TEST_SUITE_P(
    Nrbf, RefusedJson,
    ::testing::Values(
        BadJson{"NotJson", "{\"currStage\":", "{\"currStage\":37,", "not valid JSON"},
        BadJson{"UnknownField", "\"currStage\":37,\"coins\":1,", "\"currStage\":37,", "unknown field 'coins'"},
        BadJson{"MissingField", "", "\"currCoin\":1234,", "missing field 'currCoin'"},
        BadJson{"TooLarge", "\"currCoin\":2147483648", "\"currCoin\":1234", "currCoin: expected a 32-bit integer"},
        BadJson{"TooSmall", "\"currCoin\":-2147483649", "\"currCoin\":1234", "expected a 32-bit integer"},
        BadJson{"Fraction", "\"currCoin\":1.5", "\"currCoin\":1234", "expected a 32-bit integer"},
        BadJson{"NullSkinList", "\"currSkinData\":null", "\"currSkinData\":[]", "currSkinData: expected an array",
                "empty_lists"},
        BadJson{"NullSkinEntry", "\"currSkinData\":[null,", "\"currSkinData\":[", "expected an object"},
        BadJson{"NameNotAString", "\"skinName\":5", "\"skinName\":\"FrogSkin_0\"", "skinName: expected a string"},
        BadJson{"CoinNotABool", "\"coinsAcquired\":[1,", "\"coinsAcquired\":[true,", "expected true or false"}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace moonhop::nrbf
