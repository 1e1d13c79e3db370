// The real contact-sheet tool drawing a small pool from a temporary folder.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace moonhop::testing {
namespace {

namespace fs = std::filesystem;

// Shifts in four bytes from offset `at`, highest first, as PNG stores its numbers. The cast to
// uint8_t matters because a plain char may be signed, and a byte such as 0x80 would then fill the
// upper bits with ones. There is no bounds check: the caller must know that at + 4 bytes exist.
uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

class ContactSheet : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(tool)) << tool << " is missing: build the contact_sheet target"; }
    // The pool name goes into the command unquoted, so it must stay a plain word; the paths are
    // quoted.
    CommandResult Run(const std::string& pool) {
        return RunCommand(ShellQuote(tool.string()) + " --assets " + ShellQuote(MOONHOP_BIN_DIR) + " --patterns " +
                              ShellQuote(dir.Path().string()) + " --out " + ShellQuote((dir / "sheets").string()) +
                              " --pool " + pool + " --scale 10",
                          dir.Path());
    }
    const fs::path tool = fs::path(MOONHOP_BIN_DIR) / ".." / "tools" / "contact-sheet";
    TempDir dir;
};

TEST_F(ContactSheet, DrawsEveryPatternOfThePoolSideBySide) {
    fs::create_directories(dir / "easy");
    for (int i : {0, 1}) {
        WriteFile(dir / "easy" / ("Pattern_Easy_" + std::to_string(i) + ".json"),
                  R"({"name": "Pattern_Easy_)" + std::to_string(i) + R"(", "pool": "EASY", "number": )" +
                      std::to_string(i) +
                      R"(, "pieces": [{"type": "Coin", "x": 0, "y": 5}, {"type": "Block", "x": 2, "y": 9}]})");
    }
    auto result = Run("easy");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::string png = ReadFile(dir / "sheets" / "easy.png");
    // The reads below reach byte 23, the last of the height, so a shorter file has to stop the
    // test here.
    ASSERT_GT(png.size(), 24u);
    // Byte 0 of a PNG signature is not text, so the comparison starts at byte 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Two cells of 12.8 units side by side; one row of a 50-unit pattern with its label room.
    EXPECT_EQ(BigEndian(png, 16), 256u);
    // Scale 10 turns the 50 units into 500 pixels, which leaves 36 for the label; the width is 2 *
    // 12.8 * 10 = 256.
    EXPECT_EQ(BigEndian(png, 20), 536u);
}

TEST_F(ContactSheet, ABrokenPatternNamesItsFileAndFails) {
    fs::create_directories(dir / "hard");
    WriteFile(dir / "hard" / "Pattern_Hard_0.json", R"({"name": "Pattern_Hard_0", "pool": "HARD", "number": 0,
        "pieces": [{"type": "Nope", "x": 0, "y": 1}]})");
    auto broken = Run("hard");
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.err.find("Pattern_Hard_0: piece 0 has the unknown type \"Nope\""), std::string::npos)
        << broken.err;
    // No fever folder was made in this test, so an absent pool must fail like a broken one.
    auto missing = Run("fever");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("no pattern files"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace moonhop::testing
