/*
 * Checks how archives open, load, fail and close, using both the game's built archives and small
 * zip files assembled in memory and written to a temporary folder. The archive root and the set of
 * open archives are static state shared by the whole process, so a test that points the root
 * elsewhere relies on the fixture to put it back. Failure tests capture error lines and look for
 * the archive and asset names in them. The zip helpers work in a chain: Zip lays out the records,
 * Put writes their numbers and Crc32 supplies the checksum of each entry.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset_archive.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using engine::AssetArchive;
using moonhop::testing::TempDir;

using moonhop::testing::LogCapture;

// Bitwise CRC-32 as zip readers expect it: the register starts as all ones and is inverted at the
// end, so empty data gives 0. The bytes are read as unsigned char because a negative char would be
// sign-extended and spoil the upper bits.
uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        // 0u - (crc & 1u) is a mask: all ones when the low bit is set, zero when it is not, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the low bytes of v in little-endian order, as zip fields need: 0x04034b50 with 4 bytes
// becomes 50 4b 03 04. bytes must not exceed 4, since a shift of 32 or more on a 32-bit value is
// undefined.
void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A stored (uncompressed) zip of the given entries, enough to give the loader real archives.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string out, central;
    for (const auto& [name, data] : files) {
        // The offset must be taken before this entry's header is appended, because the central
        // directory points at the start of that header.
        uint32_t offset = static_cast<uint32_t>(out.size()), crc = Crc32(data);
        auto size = static_cast<uint32_t>(data.size());
        auto nameLength = static_cast<uint32_t>(name.size());
        // A 30-byte local header, then the name and the data. Compression method 0 means stored,
        // which is why the same size is written twice, as compressed and as uncompressed length.
        Put(out, 0x04034b50, 4), Put(out, 20, 2), Put(out, 0, 2), Put(out, 0, 2), Put(out, 0, 4);
        Put(out, crc, 4), Put(out, size, 4), Put(out, size, 4), Put(out, nameLength, 2), Put(out, 0, 2);
        out += name + data;
        // The matching 46-byte central record, collected separately because the directory has to
        // follow the last entry. Its size, checksum and name must agree with the local header.
        Put(central, 0x02014b50, 4), Put(central, 20, 2), Put(central, 20, 2), Put(central, 0, 2), Put(central, 0, 2);
        Put(central, 0, 4), Put(central, crc, 4), Put(central, size, 4), Put(central, size, 4);
        Put(central, nameLength, 2), Put(central, 0, 2), Put(central, 0, 2), Put(central, 0, 2), Put(central, 0, 2);
        Put(central, 0, 4), Put(central, offset, 4);
        central += name;
    }
    // Where the directory begins, measured before it is appended. The end record below needs it to
    // lead a reader to the entries.
    uint32_t start = static_cast<uint32_t>(out.size());
    out += central;
    auto n = static_cast<uint32_t>(files.size());
    // The 22-byte end record comes last. The entry count appears twice, for this disk and for the
    // whole archive, which are the same in a single-file zip.
    Put(out, 0x06054b50, 4), Put(out, 0, 2), Put(out, 0, 2), Put(out, n, 2), Put(out, n, 2);
    Put(out, static_cast<uint32_t>(central.size()), 4), Put(out, start, 4), Put(out, 0, 2);
    return out;
}

class Archives : public ::testing::Test {
protected:
    void SetUp() override { AssetArchive::SetRoot(MOONHOP_BIN_DIR); }
    // Archives stay open in static state, so they are closed here and the root is set back.
    // Otherwise the next test could be handed an archive from a temporary folder.
    void TearDown() override {
        AssetArchive::UnloadAll();
        AssetArchive::SetRoot(MOONHOP_BIN_DIR);
    }
};

TEST_F(Archives, BuiltImagesArchiveGivesSpritesByName) {
    auto images = AssetArchive::Open("assetbundle/images");
    ASSERT_NE(images, nullptr);
    auto circle = images->LoadSprite("circle");
    // ASSERT rather than EXPECT, because the lines below dereference the pointer and the test must
    // stop if it is null.
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->Size().x, 1.0f);  // 100 px drawn at 100 px per unit
    auto coin = images->LoadSprite("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(coin->Size().x, 0.64f);
    EXPECT_EQ(coin->texture, circle->texture);  // both on the first atlas page
    // The centre of the rasterised circle is opaque white, its corner transparent.
    auto centre =
        circle->texture->PixelAt(static_cast<int>(circle->region.x + 50), static_cast<int>(circle->region.y + 50));
    auto corner =
        circle->texture->PixelAt(static_cast<int>(circle->region.x + 1), static_cast<int>(circle->region.y + 1));
    EXPECT_GT(centre.a, 0.99f);
    EXPECT_LT(corner.a, 0.05f);
    auto names = images->LoadAtlas()->Names();
    for (const char* expected : {"box", "circle", "coin", "soft_star"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
    // Opening again hands back the same open archive.
    EXPECT_EQ(AssetArchive::Open("assetbundle/images"), images);
}

TEST_F(Archives, EveryArchiveTheGameOpensIsBuilt) {
    for (const char* path : {"assetbundle/images", "assetbundle/materials", "assetbundle/pattern/easy",
                             "assetbundle/pattern/normal", "assetbundle/pattern/hard", "assetbundle/pattern/fever",
                             "assetbundle/pattern/start", "assetbundle/data", "assetbundle/logo"}) {
        // Made inside the loop so that each path is judged by its own error lines.
        LogCapture log(engine::LogLevel::Error);
        EXPECT_NE(AssetArchive::Open(path), nullptr) << path;
        EXPECT_TRUE(log.lines.empty()) << path << ": " << (log.lines.empty() ? "" : log.lines[0]);
    }
}

TEST_F(Archives, MissingOrDamagedArchivesAreReportedAndSurvived) {
    TempDir dir;
    moonhop::testing::WriteFile(dir / "garbage", "this is not a zip file at all, just some words");
    std::string zip = Zip({{"a.json", "{\"k\": 1}"}, {"b.json", "{\"k\": 2}"}});
    // The zip is 214 bytes: two entries of 44, two directory records of 52 and the end record of
    // 22. Cutting it to 107 keeps both entries whole but loses most of the directory and the end
    // record, so the file cannot be opened as a zip.
    moonhop::testing::WriteFile(dir / "truncated", zip.substr(0, zip.size() / 2));
    AssetArchive::SetRoot(dir.Path().string());
    for (const char* path : {"missing", "garbage", "truncated"}) {
        LogCapture log(engine::LogLevel::Error);
        EXPECT_EQ(AssetArchive::Open(path), nullptr) << path;
        EXPECT_TRUE(log.Has(path)) << path;
        EXPECT_EQ(log.lines.size(), 1u) << path;
        // The second attempt shares the first one's capture. A count still at 1 shows that the
        // failure is remembered and not logged again.
        EXPECT_EQ(AssetArchive::Open(path), nullptr) << path;
        EXPECT_EQ(log.lines.size(), 1u) << "asked again, " << path << " is not reported again";
    }
}

TEST_F(Archives, BadContentIsNamedAndGivesEmptyResults) {
    TempDir dir;
    moonhop::testing::WriteFile(dir / "pack", Zip({{"Pattern_Start_10.json", "{\"n\": 10}"},
                                                   {"Pattern_Start_2.json", "{\"n\": 2}"},
                                                   {"broken.json", "{\"n\": "},
                                                   {"fake.png", "not an image"},
                                                   {"notes.txt", "hello"}}));
    AssetArchive::SetRoot(dir.Path().string());
    auto pack = AssetArchive::Open("pack");
    ASSERT_NE(pack, nullptr);
    // Natural order keeps numbered assets in sequence.
    EXPECT_EQ(pack->AssetNames(".json"), (std::vector<std::string>{"Pattern_Start_2", "Pattern_Start_10", "broken"}));
    EXPECT_EQ(pack->LoadJson("Pattern_Start_10")["n"], 10);
    auto bytes = pack->LoadBytes("notes");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "hello");

    // The calls from here on fail one by one. Each gives an empty result of its own kind: null
    // JSON, a null pointer or an empty optional.
    LogCapture log(engine::LogLevel::Error);
    EXPECT_TRUE(pack->LoadJson("broken").is_null());
    EXPECT_TRUE(log.Has("pack", "broken.json"));
    auto all = pack->LoadAllJson();
    // Of the three JSON entries the unreadable one is left out, and the other two still load.
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(pack->LoadTexture("fake"), nullptr);
    EXPECT_TRUE(log.Has("pack", "fake.png"));
    EXPECT_EQ(pack->LoadSprite("nobody"), nullptr);
    EXPECT_TRUE(log.Has("pack", "nobody"));
    EXPECT_FALSE(pack->LoadBytes("absent").has_value());
    EXPECT_TRUE(log.Has("pack", "absent"));
}

TEST_F(Archives, UnloadClosesAndReleaseDropsOnlyUnheldAssets) {
    auto images = AssetArchive::Open("assetbundle/images");
    ASSERT_NE(images, nullptr);
    // A weak pointer watches the page without keeping it alive. The temporary strong pointer is
    // gone after this line, so the page lives on only because the archive holds it too.
    std::weak_ptr<engine::Texture> page = images->LoadTexture("atlas_0");
    auto held = images->LoadTexture("atlas_0");
    images->ReleaseUnusedAssets();
    EXPECT_FALSE(page.expired());  // still held here
    held.reset();
    // With the last outside holder gone, the static call, which works across the open archives,
    // must let the page go.
    AssetArchive::ReleaseUnused();
    EXPECT_TRUE(page.expired());

    auto sprite = images->LoadSprite("box");
    images->Unload();
    EXPECT_FALSE(images->IsOpen());
    EXPECT_TRUE(AssetArchive::OpenArchives().empty());
    ASSERT_NE(sprite, nullptr);
    EXPECT_GT(sprite->texture->Width(), 0);  // what a caller still holds stays valid
    LogCapture log(engine::LogLevel::Error);
    EXPECT_EQ(images->LoadSprite("box"), nullptr);
    EXPECT_TRUE(log.Has("assetbundle/images", "closed"));
    // A closed archive can be opened afresh; an image still held from before is handed out
    // again, not decoded into a second copy.
    auto again = AssetArchive::Open("assetbundle/images");
    ASSERT_NE(again, nullptr);
    auto reopened = again->LoadSprite("box");
    ASSERT_NE(reopened, nullptr);
    // Comparing pointers shows that both sprites share one texture, even though the archive was
    // closed in between.
    EXPECT_EQ(reopened->texture, sprite->texture);
}

TEST(NaturalOrder, NumbersCompareByValue) {
    EXPECT_TRUE(engine::NaturalLess("a_2", "a_10"));
    EXPECT_FALSE(engine::NaturalLess("a_10", "a_2"));
    EXPECT_TRUE(engine::NaturalLess("a", "a_0"));
    // The text before the number decides first: Easy sorts before Hard although 9 is greater than
    // 0.
    EXPECT_TRUE(engine::NaturalLess("Pattern_Easy_9", "Pattern_Hard_0"));
    // Equal names must not be less than each other, or the function could not serve as an ordering
    // for std::sort.
    EXPECT_FALSE(engine::NaturalLess("x1", "x1"));
}

}  // namespace
