// The real binary with its asset folder missing or damaged: one line and a non-zero exit at
// start, instead of a game that comes up broken or locks up after the first clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using moonhop::testing::RunCommand;
using moonhop::testing::ShellQuote;
using moonhop::testing::TempDir;
using moonhop::testing::WriteFile;

// The tests here build a throwaway asset folder, mostly links into the build's own, spoil one
// thing in it and start the game on it headless. A refusal goes to ExpectRefused, which wants a
// certain exit code, a single line and a phrase naming the culprit. AssetsWithoutAnim leaves a gap
// where the animation archive belongs, and a test leaves it empty or fills it with half an
// archive, a repacked one or a link. Tuning cases swap the linked tuning file for an edited copy
// of the shipped text. Two runs must succeed: one on an unchanged repack, one on a valid new
// reward.
const fs::path BIN = MOONHOP_BIN_DIR;

/// An asset folder like the build's, every item linked but the animation archive, which is
/// left for the test to make.
fs::path AssetsWithoutAnim(const TempDir& dir) {
    const fs::path assets = dir / "assets";
    // assetbundle is a real folder with its entries linked one by one. Linking the folder whole
    // would put the build's own archive in the gap, and a test writing there would damage the
    // build.
    fs::create_directories(assets / "assetbundle");
    for (const char* item : {"fonts", "i18n", "sound", "tuning.json"}) fs::create_symlink(BIN / item, assets / item);
    for (const auto& entry : fs::directory_iterator(BIN / "assetbundle")) {
        if (entry.path().filename() != "anim")
            fs::create_symlink(entry.path(), assets / "assetbundle" / entry.path().filename());
    }
    return assets;
}

/// The animation archive unpacked into `folder`, changed by `change`, packed again.
void RepackAnim(const TempDir& dir, const fs::path& assets, void (*change)(const fs::path& folder)) {
    const fs::path folder = dir / "anim";
    fs::create_directories(folder);
    const std::string cmake = ShellQuote(CMAKE_COMMAND);
    // ASSERT leaves only this helper, so after a failed unpack nothing is changed or packed, and
    // the calling test still goes on to run the game.
    ASSERT_EQ(RunCommand("cd " + ShellQuote(folder.string()) + " && " + cmake + " -E tar xf " +
                             ShellQuote((BIN / "assetbundle" / "anim").string()),
                         dir.Path())
                  .exitCode,
              0);
    // The change is a plain function pointer, so the lambdas passed in cannot capture; the
    // unpacked folder is all they get to work on.
    change(folder);
    // Packing from inside the folder stores bare names such as moon.json, with no leading folder.
    // The shell expands the star, and the double dash keeps a file name from being read as an
    // option.
    ASSERT_EQ(RunCommand("cd " + ShellQuote(folder.string()) + " && " + cmake + " -E tar cf " +
                             ShellQuote((assets / "assetbundle" / "anim").string()) + " --format=zip -- *",
                         dir.Path())
                  .exitCode,
              0);
}

// Five frames are enough here because the refusals are expected at start. The data folder lies in
// the test's own temporary folder, so no run sees progress left by another.
moonhop::testing::CommandResult RunGame(const TempDir& dir, const fs::path& assets) {
    return RunCommand(ShellQuote((BIN / "moonhop").string()) + " --headless --frames 5 --assets " +
                          ShellQuote(assets.string()) + " --data-dir " + ShellQuote((dir / "data").string()),
                      dir.Path());
}

void ExpectRefused(const moonhop::testing::CommandResult& r, const std::string& naming) {
    EXPECT_EQ(r.exitCode, 2) << r.err;
    // Counting newlines also demands that the line is ended: a message without its newline counts
    // 0 and fails, just as two lines do.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(naming), std::string::npos) << r.err;
}

TEST(RequiredAssets, AnEmptyAssetFolderIsRefusedInOneLine) {
    TempDir dir;
    fs::create_directories(dir / "empty");
    // Everything is missing here, yet only one item may be reported, so the phrase also pins which
    // one that is.
    ExpectRefused(RunGame(dir, dir / "empty"), "assetbundle/images: not found");
}

// Each block has its own TempDir, so an archive or unpacked folder from one kind of damage cannot
// leak into the next.
TEST(RequiredAssets, AMissingOrDamagedAnimationArchiveIsRefusedAndAWholeOneRuns) {
    {
        TempDir dir;
        ExpectRefused(RunGame(dir, AssetsWithoutAnim(dir)), "assetbundle/anim: not found");
    }
    {
        TempDir dir;
        const fs::path assets = AssetsWithoutAnim(dir);
        const std::string whole = moonhop::testing::ReadFile(BIN / "assetbundle" / "anim");
        WriteFile(assets / "assetbundle" / "anim", whole.substr(0, whole.size() / 2));
        ExpectRefused(RunGame(dir, assets), "assetbundle/anim");
    }
    {
        TempDir dir;
        const fs::path assets = AssetsWithoutAnim(dir);
        // The archive itself is sound here; only one entry is cut short, with its array and object
        // left open, so the message must name the entry.
        RepackAnim(dir, assets, [](const fs::path& folder) { WriteFile(folder / "moon.json", "{\"tracks\": [1, 2"); });
        ExpectRefused(RunGame(dir, assets), "moon.json: not valid JSON");
    }
    {
        TempDir dir;
        const fs::path assets = AssetsWithoutAnim(dir);
        RepackAnim(dir, assets, [](const fs::path& folder) { fs::remove(folder / "goal_line.json"); });
        ExpectRefused(RunGame(dir, assets), "goal_line.json: listed in its index but missing");
    }
    {
        TempDir dir;
        const fs::path assets = AssetsWithoutAnim(dir);
        // The control case: an unchanged repack must run, which shows that the two refusals before
        // it come from the damage and not from the packing.
        RepackAnim(dir, assets, [](const fs::path&) {});
        auto r = RunGame(dir, assets);
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
}

/// A whole asset folder whose tuning file says `tuning`.
fs::path AssetsWithTuning(const TempDir& dir, const std::string& tuning) {
    const fs::path assets = AssetsWithoutAnim(dir);
    fs::create_symlink(BIN / "assetbundle" / "anim", assets / "assetbundle" / "anim");
    // Removing the path deletes the link, not the shipped file behind it. Without this step the
    // write below could go through the link and change the build's own tuning file.
    fs::remove(assets / "tuning.json");
    WriteFile(assets / "tuning.json", tuning);
    return assets;
}

std::string ShippedTuning() { return moonhop::testing::ReadFile(BIN / "tuning.json"); }

/// The shipped tuning file with its first `from` replaced by `to`.
std::string ShippedTuningWith(const std::string& from, const std::string& to) {
    std::string text = ShippedTuning();
    // This is a plain text search, so `from` must match the shipped file's spacing and number
    // format exactly, as in 40.0. If it is not found, the failure is recorded and the text comes
    // back unchanged; ASSERT cannot be used in a function that returns a value.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Each case breaks one thing, and the message must give the key's dotted path, with list positions
// counted from 0: wheel[1] is the second entry. A misspelt key is both unknown and missing under
// its right name; the line must name the unknown one.
TEST(TuningFile, ABadTuningFileIsRefusedInOneLineNamingTheKey) {
    struct Case {
        std::string tuning;
        std::string naming;
    } cases[] = {
        {ShippedTuningWith("\"minimum_price\": 50", "\"minimum_price\": \"fifty\""), "shop.minimum_price"},
        {ShippedTuningWith("\"stage_clear_jewels\": 3,", ""), "stage_clear_jewels: missing"},
        {ShippedTuningWith("\"daily_mission_jewels\"", "\"daily_misson_jewels\""),
         "daily_misson_jewels: not a tuning key"},
        {ShippedTuningWith("\"chance\": 0.2}", "\"chance\": 2}"), "wheel[1].chance"},
        {ShippedTuningWith("\"kind\": \"SKIN\"", "\"kind\": \"HAT\""), "daily_reward[2].kind"},
        {ShippedTuningWith("\"half_width\": 5.4", "\"half_width\": -5.4"),
         "course.half_width: expected a number above 0"},
        {ShippedTuningWith("\"bounciness\": 0.8", "\"bounciness\": 1.5"),
         "course.wall_material.bounciness: expected a number from 0 to 1"},
        {ShippedTuningWith("\"height\": 40.0", "\"height\": \"tall\""), "course.side_wall_size.height"},
        {ShippedTuningWith("\"jumping_power\": 20.0,", ""), "course.jumping_power: missing"},
        {ShippedTuningWith("\"gravity_scale\"", "\"gravity\""), "frog.gravity: not a tuning key"},
        {"{\"stage_clear_jewels\": 3", "tuning.json: is not JSON"},
    };
    for (const Case& c : cases) {
        // A fresh folder per case is needed because creating a link that already exists throws.
        TempDir dir;
        ExpectRefused(RunGame(dir, AssetsWithTuning(dir, c.tuning)), c.naming);
    }
    // The absent file is built by hand, since AssetsWithTuning always writes one.
    TempDir dir;
    const fs::path assets = AssetsWithoutAnim(dir);
    fs::create_symlink(BIN / "assetbundle" / "anim", assets / "assetbundle" / "anim");
    fs::remove(assets / "tuning.json");
    ExpectRefused(RunGame(dir, assets), "tuning.json: cannot be read");
}

// A designer's change takes effect without a rebuild: a stage clear pays what the file says.
TEST(TuningFile, AChangedRewardPaysWithoutARebuild) {
    TempDir dir;
    const fs::path assets =
        AssetsWithTuning(dir, ShippedTuningWith("\"stage_clear_jewels\": 3", "\"stage_clear_jewels\": 17"));
    // RunGame stops after five frames, too few to clear a stage, so this run has its own command
    // line. 17 differs from the shipped 3, so a reward fixed in the binary would fail.
    auto r = RunCommand(ShellQuote((BIN / "moonhop").string()) +
                            " --headless --autoplay --stages 1 --seed 7 --offline --assets " +
                            ShellQuote(assets.string()) + " --data-dir " + ShellQuote((dir / "data").string()),
                        dir.Path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"jewels\":17"), std::string::npos) << r.out;
}

}  // namespace
