// Damaged and hostile progress streams: each is refused with a reason, never a crash, and
// nothing is allocated for what the stream merely claims. Offsets are those of the golden
// files (the patch helpers check the bytes they replace, so a moved offset fails loudly).
#include <gtest/gtest.h>

#include <functional>

#include "game/nrbf/canonical_json.h"
#include "game/nrbf/nrbf.h"
#include "golden.h"

namespace moonhop::nrbf {
namespace {

using moonhop::testing::GOLDEN_CASES;
using moonhop::testing::GoldenJson;
using moonhop::testing::GoldenSave;
using namespace std::string_literals;
using namespace std::string_view_literals;

// Gives the four bytes of an integer, lowest first: 10 becomes 0a 00 00 00 and -1 becomes ff ff ff
// ff. The shift works on the unsigned value, so negative numbers keep their bit pattern.
std::string Le32(std::int32_t value) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    return out;
}

// Puts the length in front of the text as the stream does, seven bits to a byte with the lowest
// first, the high bit meaning that another byte follows. A text of 10 bytes gets the prefix 0a;
// one of 200 bytes gets c8 01, since 200 is 72 plus 1 times 128.
std::string Prefixed(std::string_view text) {
    std::string out;
    auto length = static_cast<std::uint32_t>(text.size());
    for (; length >= 0x80; length >>= 7) out.push_back(static_cast<char>((length & 0x7F) | 0x80));
    out.push_back(static_cast<char>(length));
    return out.append(text);
}

// Checks the old bytes with EXPECT because a gtest ASSERT cannot be used in a function that
// returns a value; the patched stream is returned even after a mismatch. The replacement may be
// longer or shorter than what it replaces, and then everything behind it moves, so a second patch
// at a later offset would have to allow for that.
std::string Patch(std::string bytes, std::size_t offset, std::string_view expected, std::string_view replacement) {
    EXPECT_EQ(bytes.substr(offset, expected.size()), expected) << "the golden file moved at byte " << offset;
    return bytes.replace(offset, expected.size(), replacement);
}

// Replaces one integer by another of the same width, so offsets behind it stay valid and calls can
// be nested, as the case that swaps two list references does.
std::string Patch32(std::string bytes, std::size_t offset, std::int32_t expected, std::int32_t value) {
    return Patch(std::move(bytes), offset, Le32(expected), Le32(value));
}

// Replaces every length-prefixed occurrence of `from` (a name or a string value).
std::string Rename(std::string bytes, std::string_view from, std::string_view to) {
    // Searching with the length byte keeps a name from matching inside a longer one: FrogSkin_2 is
    // looked for as 0a and its text, while FrogSkin_23 is stored behind 0b.
    const std::string needle = Prefixed(from);
    const std::string replacement = Prefixed(to);
    std::size_t count = 0;
    for (std::size_t at = bytes.find(needle); at != std::string::npos;
         at = bytes.find(needle, at + replacement.size())) {
        // The search goes on behind the inserted text, so a replacement that itself contains the
        // needle cannot be matched again and loop forever.
        bytes.replace(at, needle.size(), replacement);
        ++count;
    }
    // A rename that finds nothing would leave a valid stream, and the case would then fail for a
    // misleading reason.
    EXPECT_GT(count, 0u) << "no " << from << " to rename";
    return bytes;
}

// Must match the golden text byte for byte, since Rename searches for it.
constexpr std::string_view LIBRARY = "Moonhop, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view LIST_OF_SKINS =
    "System.Collections.Generic.List`1[[TempSkinData, Moonhop, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]";

std::string FirstRun() { return GoldenSave("first_run"); }

// Forty PlayerData records, each written in place of the skin list of the one before.
std::string DeeplyNested() {
    // Three integers of 4 bytes stand before the skin list in a PlayerData. Values start at
    // 0x0202, so after these 12 bytes the next record falls at 0x020e, where the list is expected.
    const std::string ints = Le32(1) + Le32(0) + Le32(0);
    std::string bytes = FirstRun().substr(0, 0x0202) + ints;
    // Record type 1 is an object that reuses the class layout of an earlier object, here object 1,
    // the root. The ids from 100 to 139 are unused so far, so the duplicate id check stays out of
    // the way. The text stops inside the last record, but the depth limit of 32 is passed before
    // the reader gets that far.
    for (int i = 0; i < 40; ++i) bytes += "\x01" + Le32(100 + i) + Le32(1) + ints;
    return bytes;
}

// Keeps the 17-byte header, one type byte and four integers, and follows it with 100001 empty
// string records of 6 bytes, one more than the limit. The zero length byte is built as a
// one-character string because a plain "\0" literal would be added as an empty string.
std::string ManyRecords() {
    std::string bytes = FirstRun().substr(0, 17);
    for (int id = 1; id <= 100'001; ++id) bytes += "\x06" + Le32(id) + std::string(1, '\0');
    return bytes + "\x0b";
}

struct HostileCase {
    // Also becomes the test name, so it has to be unique and made of letters, digits and
    // underscores.
    std::string name;
    // A function rather than the finished bytes, so the golden file is read and the patch checked
    // while the test runs. A missing fixture or a moved offset is then reported against the case
    // that needs it.
    std::function<std::string()> bytes;
    std::string reason;  ///< a part of the expected reason
};

// Makes gtest show the case by its name in messages instead of dumping the bytes of the struct.
void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.name; }

// Pairs one change to a stream with a part of the reason it must give. In first_run, 0x0001 is the
// root id and 0x0009 the major version of the header. The reference filling currSkinData has its
// id at 0x020f, so the next member starts at 0x0213, where a null 0a stands. Single bytes are
// given as string views because "\x00" as a plain C string would be empty.
std::vector<HostileCase> HostileCases() {
    // The string cases change the length byte at 0x034d from 0a. The prefix ff ff ff ff 0f decodes
    // to 4294967295, more than a signed 32-bit length can hold, and 80 five times with 01 behind
    // it needs a sixth byte. The null run at 0x0304 covers the last 3 of 4 array slots, so raising
    // it to 9 runs past the end.
    return {
        {"Empty", [] { return std::string(); }, "ends early"},
        {"NotAStream", [] { return std::string("{\"currStage\":1}"); }, "does not start with a header"},
        {"Version2", [] { return Patch32(FirstRun(), 0x0009, 1, 2); }, "stream version 2.0, expected 1.0"},
        {"ForeignRecordClass", [] { return Rename(FirstRun(), "TempSkinData", "EvilGadget"); },
         "class not allowed in progress data: 'EvilGadget'"},
        {"ForeignRootClass", [] { return Rename(FirstRun(), "PlayerData", "System.Data.DataSet"); },
         "class not allowed in progress data: 'System.Data.DataSet'"},
        {"ListOfAForeignType",
         [] {
             // The outer List`1 stays the same and just the element type changes, so this shows
             // that the type argument is checked too.
             return Rename(FirstRun(), LIST_OF_SKINS, "System.Collections.Generic.List`1[[System.String, mscorlib]]");
         },
         "class not allowed in progress data: 'System.Collections.Generic.List`1[[System.String, mscorlib]]'"},
        {"MemberOfTypeObject", [] { return Patch(FirstRun(), 0x0109, "\x00"sv, "\x02"sv); }, "type object"},
        {"MemberOfAnotherPrimitive", [] { return Patch(FirstRun(), 0x0113, "\x08"sv, "\x09"sv); },
         "primitive type 9 is not used"},
        {"UnknownMember", [] { return Rename(FirstRun(), "currStage", "currStagf"); },
         "unexpected member 'currStagf' in PlayerData"},
        {"MissingMember", [] { return Patch32(FirstRun(), 0x0065, 10, 9); },
         "PlayerData declares 9 members, expected 10"},
        {"UndefinedLibrary", [] { return Patch32(FirstRun(), 0x01fe, 2, 9); }, "undefined library id 9"},
        {"ReferenceToNothing", [] { return Patch32(FirstRun(), 0x020f, 3, 99); }, "refers to undefined object 99"},
        {"ForeignCollectionInAListField",
         [] { return Patch32(Patch32(GoldenSave("tutorial_stage"), 0x020f, 3, 4), 0x0214, 4, 3); },
         "PlayerData.currSkinData refers to a List<PatternData>, expected List<TempSkinData>"},
        {"DuplicateId", [] { return Patch32(FirstRun(), 0x02df, 4, 3); }, "object id 3 defined twice"},
        {"ObjectIdZero", [] { return Patch32(FirstRun(), 0x02df, 4, 0); }, "object id 0 out of range"},
        {"ObjectIdHuge", [] { return Patch32(FirstRun(), 0x02df, 4, -2'000'000'000); },
         "object id -2000000000 out of range"},
        {"ClassInformationNeverDefined", [] { return Patch32(GoldenSave("mid_game"), 0x0452, 7, 99); },
         "class information of object 99 is not defined"},
        {"StringBeyondTheEnd", [] { return Patch(FirstRun(), 0x034d, "\x0a"sv, "\x7f"sv); },
         "string of 127 bytes, beyond"},
        {"StringLengthOutOfRange", [] { return Patch(FirstRun(), 0x034d, "\x0a"sv, "\xff\xff\xff\xff\x0f"sv); },
         "string length out of range"},
        {"StringLengthPrefixTooLong", [] { return Patch(FirstRun(), 0x034d, "\x0a"sv, "\x80\x80\x80\x80\x80\x01"sv); },
         "longer than five bytes"},
        {"OverlongUtf8", [] { return Rename(FirstRun(), "FrogSkin_0", "FrogSkin\xc0\xaf"); }, "not valid UTF-8"},
        {"SurrogateInUtf8", [] { return Rename(FirstRun(), "FrogSkin_0", "FrogSk\xed\xa0\x80_"); }, "not valid UTF-8"},
        {"AbsurdArrayLength", [] { return Patch32(FirstRun(), 0x02e8, 4, 0x7fffffff); },
         "array length 2147483647 outside 0..65536"},
        {"NegativeArrayLength", [] { return Patch32(FirstRun(), 0x02e8, 4, -1); }, "array length -1 outside"},
        {"BoolArrayBeyondTheEnd", [] { return Patch32(GoldenSave("tutorial_stage"), 0x0620, 8, 60000); },
         "bool array of 60000 slots, beyond"},
        {"TwoDimensionalArray", [] { return Patch32(FirstRun(), 0x02e4, 1, 2); }, "only single-dimension arrays"},
        {"NullRunPastTheArrayEnd", [] { return Patch(FirstRun(), 0x0304, "\x03"sv, "\x09"sv); },
         "a run of 9 nulls where 3 array slots are left"},
        {"NullRunInAClass", [] { return Patch(FirstRun(), 0x0213, "\x0a"sv, "\x0d\x01"sv); },
         "a run of nulls outside an array"},
        {"ListCountPastItsArray", [] { return Patch32(FirstRun(), 0x02d6, 1, 5); },
         "List<TempSkinData> count 5 outside its array of 4 slots"},
        {"NegativeListCount", [] { return Patch32(FirstRun(), 0x02d6, 1, -1); }, "count -1 outside"},
        {"RootIsAList", [] { return Patch32(FirstRun(), 0x0001, 1, 3); }, "the root object is a List<TempSkinData>"},
        {"RootUndefined", [] { return Patch32(FirstRun(), 0x0001, 1, 77); }, "the root object 77 is not defined"},
        {"RecordTypeOutOfPlace", [] { return Patch(FirstRun(), 0x0305, "\x05"sv, "\x08"sv); },
         "record type 8 is not allowed here"},
        {"UnknownRecordType", [] { return Patch(FirstRun(), 0x0305, "\x05"sv, "\x3f"sv); },
         "record type 63 is not allowed"},
        {"NestedTooDeep", DeeplyNested, "records nested deeper than 32"},
        {"TooManyRecords", ManyRecords, "more than 100000 records"},
    };
}

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, IsRefusedWithItsReason) {
    const ReadResult read = ReadPlayerData(GetParam().bytes());
    EXPECT_FALSE(read);
    // Comparing the reason keeps a case tied to its own check; a stream refused earlier for
    // something else fails here.
    EXPECT_NE(read.error.find(GetParam().reason), std::string::npos) << "reason: " << read.error;
}

INSTANTIATE_TEST_SUITE_P(Nrbf, HostileInput, ::testing::ValuesIn(HostileCases()),
                         [](const auto& test) { return test.param.name; });

// Classes are matched by name whatever library the stream claims for them, so a record
// written by another build of the game (another assembly name or version) still loads.
TEST(TolerantInput, AnotherLibraryNameLoadsTheSameRecord) {
    // Changes the library string alone. The list type names also contain this text, but there a
    // space precedes it instead of the length byte, so they keep the old library and the stream
    // names both.
    const std::string other =
        Rename(GoldenSave("mid_game"), LIBRARY, "MoonhopLegacy, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null");
    const ReadResult read = ReadPlayerData(other);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(ToCanonicalJson(*read.playerData) + "\n", GoldenJson("mid_game"));
}

// The serializer writes one string object once and refers to it after that.
TEST(TolerantInput, ANameSharedByTwoSkinsLoadsInBoth) {
    std::string bytes = GoldenSave("legacy_skins");
    // The second name as stored: record type 06, object id 9, then the length 0b and 11
    // characters, 17 bytes in all. The s suffix keeps the zero bytes of the id.
    const std::string second = "\x06\x09\x00\x00\x00"s + Prefixed("FrogSkin_23");
    const std::size_t at = bytes.find(second);
    ASSERT_NE(at, std::string::npos);
    // The 5-byte reference has type 09 and the id 8. Since the result is compared with the
    // unchanged golden JSON, object 8 has to carry the same name.
    bytes.replace(at, second.size(), "\x09\x08\x00\x00\x00"s);  // a reference to string object 8
    const ReadResult read = ReadPlayerData(bytes);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(ToCanonicalJson(*read.playerData) + "\n", GoldenJson("legacy_skins"));
}

// An empty entry in the skin list is dropped rather than refusing the whole progress.
TEST(TolerantInput, ANullSkinEntryIsSkippedAndTheOthersKept) {
    // Turns the 5-byte reference to object 7 into the single null byte 0a. Object 7 itself stays
    // in the stream without its list entry, and it still has to be read, because a later record
    // takes its class layout from it.
    const std::string bytes = Patch(GoldenSave("mid_game"), 0x03b6, "\x09\x07\x00\x00\x00"sv, "\x0a"sv);
    const ReadResult read = ReadPlayerData(bytes);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.playerData->currSkinData.size(), 2u);
    EXPECT_EQ(read.playerData->currSkinData[0].skinIdx, 5);
    // The entries close up: skin 101, at index 2 in the golden record, is now at index 1.
    EXPECT_EQ(read.playerData->currSkinData[1].skinIdx, 101);
}

TEST(DamagedInput, EveryTruncationIsRefusedWithAReason) {
    for (std::string_view name : GOLDEN_CASES) {
        const std::string bytes = GoldenSave(name);
        // Runs from the empty input to the file without its last byte, and leaves out the full
        // length, which is valid.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const ReadResult read = ReadPlayerData(std::string_view(bytes).substr(0, length));
            ASSERT_FALSE(read) << name << " cut at " << length;
            ASSERT_FALSE(read.error.empty()) << name << " cut at " << length;
        }
    }
}

// Whatever a changed byte does, the reader either refuses with a reason or gives a record
// that our own writer and reader carry through unchanged.
TEST(DamagedInput, ChangedBytesAreRefusedOrGiveAConsistentRecord) {
    for (std::string_view name : GOLDEN_CASES) {
        const std::string original = GoldenSave(name);
        for (std::size_t at = 0; at < original.size(); ++at) {
            // The masks flip the lowest bit, the highest bit and all eight, so a byte 0a becomes
            // 0b, 8a and f5.
            for (unsigned char mask : {0x01, 0x80, 0xff}) {
                // Starts from a fresh copy, so one byte at a time differs from the golden file.
                std::string bytes = original;
                bytes[at] = static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ mask);
                const ReadResult read = ReadPlayerData(bytes);
                if (!read) {
                    ASSERT_FALSE(read.error.empty()) << name << " at " << at;
                    continue;
                }
                // The changed record may well differ from the golden one, for example in a number,
                // so it is compared with its own second reading and not with the golden JSON.
                const ReadResult again = ReadPlayerData(WritePlayerData(*read.playerData));
                ASSERT_TRUE(again) << name << " at " << at << ": " << again.error;
                ASSERT_EQ(*again.playerData, *read.playerData) << name << " at " << at;
            }
        }
    }
}

}  // namespace
}  // namespace moonhop::nrbf
