// Every file the game reads from the data and cloud folders, in every hostile form a player's
// machine can hold it, on the real binary run as an unprivileged user: the game starts, plays and
// quits on its own, says what it found in a line naming the file, and keeps what the player owns
// (left in place or set aside, never written over).
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/saved_game_file.h"
#include "support/returning_player.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace moonhop::testing {
namespace {

namespace fs = std::filesystem;

// The order matters: KindName indexes its table by these values, and AllCases counts up to
// Unreadable. A new kind goes before Unreadable, with its name at the same place in that table.
enum class Hostile { Missing, Empty, Truncated, Garbage, WrongTypes, Huge, LinkToDevZero, Pipe, Folder, Unreadable };

struct StoredFile {
    const char* name;
    bool inCloud;
    bool playersOwn;  // progress the player would miss: kept whatever happens
    // Content that can be parsed but whose values have the wrong types, such as a word where the
    // stage number belongs; it gets past a syntax check and tests the reading of each field.
    std::string wrongTypes;
};

// Built once, on the first call. Cases refer to entries by index, so the list must not change
// while the tests run.
const std::vector<StoredFile>& Files() {
    static const std::vector<StoredFile> files{
        {"playerData.save", false, true, R"({"currStage":"eight"})"},
        {"settings.json", false, true, R"({"version":1,"ints":{"IsLaunched":"x"},"strings":{"Language":7}})"},
        {"achievements.json", false, true,
         R"({"records":[{"id":"MoonhopAchieve0015","steps":"x","percent":"x","completed":1,"lastReported":"x"}]})"},
        {"ads.json", false, false, R"({"adLength":"x","fillRate":[1]})"},
        {"game_service.json", false, false, R"({"signInDelay":"x","signIn":5,"savedGameErrors":"open"})"},
        {"analytics.jsonl", false, false, R"({"time":7,"event":[]})"},
        {"My_Saved_Game.savedgame", true, true, "{\"version\":\"x\",\"size\":[],\"fnv1a\":1}\nbytes"},
    };
    return files;
}

const char* KindName(Hostile kind) {
    constexpr const char* NAMES[] = {"Missing", "Empty",         "Truncated", "Garbage", "WrongTypes",
                                     "Huge",    "LinkToDevZero", "Pipe",      "Folder",  "Unreadable"};
    return NAMES[static_cast<int>(kind)];
}

// The file is an index into Files(), not a copy of the entry.
struct Case {
    size_t file;
    Hostile kind;
};

// GoogleTest accepts only letters, digits and underscores in these names, so dots are replaced:
// playerData.save with Empty becomes playerData_save_Empty.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = Files()[info.param.file].name;
    for (char& c : name) {
        if (c == '.') c = '_';
    }
    return name + "_" + KindName(info.param.kind);
}

// Crosses each file with each kind: 7 files by 10 kinds give 70 cases.
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (size_t f = 0; f < Files().size(); ++f) {
        for (int k = 0; k <= static_cast<int>(Hostile::Unreadable); ++k) cases.push_back({f, static_cast<Hostile>(k)});
    }
    return cases;
}

class HostileFile : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // A returning player with something of everything: progress, settings, records, tester
        // settings, an analytics log and a cloud copy of the same progress.
        ReturningPlayer player;
        // The returning player lives only as long as SetUp, so its folder is copied into the one
        // the test owns. This comes first, because the cloud copy below is made from the copied
        // playerData.save.
        fs::copy(player.data, data, fs::copy_options::recursive);
        fs::create_directories(cloud);
        WriteFile(
            data / "achievements.json",
            R"({"records":[{"id":"MoonhopAchieve0015","steps":40,"completed":false,"percent":4.0,"lastReported":1798000000}]})");
        WriteFile(data / "ads.json", R"({"loadDelay":0.2,"adLength":1})");
        WriteFile(data / "game_service.json", R"({"signInDelay":0.2})");
        WriteFile(data / "analytics.jsonl", R"({"time":"2027-01-01T00:00:00.000Z","event":"Launch","value":null})"
                                            "\n");
        WriteFile(cloud / "My_Saved_Game.savedgame", EncodeSavedGameFile({4, ReadFile(data / "playerData.save")}));
    }

    fs::path PathOf(const StoredFile& file) const { return (file.inCloud ? cloud : data) / file.name; }

    // Replaces the healthy file that SetUp left. The old content is read before anything is
    // changed, since several kinds are built from it.
    void MakeHostile(const StoredFile& file, Hostile kind) {
        const fs::path path = PathOf(file);
        const std::string good = ReadFile(path);
        switch (kind) {
            case Hostile::Missing: fs::remove(path); break;
            case Hostile::Empty: WriteFile(path, ""); break;
            case Hostile::Truncated: WriteFile(path, good.substr(0, good.size() / 2)); break;
            // The length is given because the text starts with a zero byte; without it the string
            // would end there and be empty.
            case Hostile::Garbage: WriteFile(path, std::string("\x00\xff\xfe not this file \x01\n", 20)); break;
            case Hostile::WrongTypes: WriteFile(path, file.wrongTypes); break;
            case Hostile::Huge:
                WriteFile(path, good);
                // Grows the file to 64 MiB, with the good content still at the front and zeros
                // after it.
                fs::resize_file(path, 64u << 20);  // sparse: above every reader's bound
                break;
            // Reading this never reaches an end, so only a reader with a limit gets through. The
            // old file goes first, as a link cannot be created over it.
            case Hostile::LinkToDevZero:
                fs::remove(path);
                fs::create_symlink("/dev/zero", path);
                break;
            // Opening a pipe to read normally blocks until a writer comes, and none does here.
            case Hostile::Pipe:
                fs::remove(path);
                ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
                break;
            case Hostile::Folder:
                fs::remove(path);
                fs::create_directory(path);
                break;
            // Root can read a file whatever its permission bits say, which is why the game is run
            // without privilege.
            case Hostile::Unreadable: fs::permissions(path, fs::perms::none); break;
        }
        before = kind == Hostile::Unreadable ? good : std::string();
    }

    // Must stay above data and cloud, whose initialisers use it.
    TempDir dir;
    fs::path data = dir / "data";
    fs::path cloud = dir / "cloud";
    std::string before;
};

TEST_P(HostileFile, StartsPlaysAndQuitsKeepingWhatThePlayerOwns) {
    const StoredFile& file = Files()[GetParam().file];
    const Hostile kind = GetParam().kind;
    MakeHostile(file, kind);
    const std::string prefix = WithoutPrivilege(dir.Path());
    // A hang is a failure, not a stuck test: the run is given far more than it needs.
    const CommandResult run =
        RunCommand("timeout -s KILL 90 " + prefix + ShellQuote(std::string(MOONHOP_BIN_DIR) + "/moonhop") +
                       " --headless --seed 3 --autoplay --frames 900 --data-dir " + ShellQuote(data.string()) +
                       " --cloud-dir " + ShellQuote(cloud.string()),
                   dir.Path());
    // A run killed by the timeout fails here too.
    EXPECT_EQ(run.exitCode, 0) << run.err;

    const fs::path path = PathOf(file);
    // Kinds for which no message is required. A missing file is normal, and the analytics log may
    // hold any content quietly; as a link, pipe, folder or unreadable file it must still be named.
    const bool quietKind = kind == Hostile::Missing ||
                           (std::string(file.name) == "analytics.jsonl" &&
                            (kind == Hostile::Empty || kind == Hostile::Truncated || kind == Hostile::Garbage ||
                             kind == Hostile::WrongTypes || kind == Hostile::Huge));
    if (!quietKind) {
        EXPECT_NE(run.err.find(file.name), std::string::npos) << "a line names the file:\n" << run.err;
    }
    EXPECT_EQ(run.err.find("terminate called"), std::string::npos) << run.err;
    // The undefined behaviour sanitizer prints this and by default carries on, so the exit code
    // alone would not show it.
    EXPECT_EQ(run.err.find("runtime error:"), std::string::npos) << run.err;

    std::error_code ec;
    if (kind == Hostile::Unreadable) {
        // Gives the owner read access again so that the content can be compared with what was
        // there before the run.
        fs::permissions(path, fs::perms::owner_read, ec);
        EXPECT_EQ(ReadFile(path), before) << "a file that may not be read is left as it is";
        EXPECT_FALSE(fs::exists(path.string() + ".damaged-1", ec));
    }
    // Empty is left out because there is nothing to keep. For the four files marked as the
    // player's own this makes 27 cases, seven kinds each less achievements.json with wrong types.
    const bool damage = kind == Hostile::Truncated || kind == Hostile::Garbage || kind == Hostile::Huge ||
                        kind == Hostile::LinkToDevZero || kind == Hostile::Pipe || kind == Hostile::Folder ||
                        (kind == Hostile::WrongTypes && std::string(file.name) != "achievements.json");
    if (file.playersOwn && damage) {
        // Looks at the entry itself without following it, so a link set aside counts whatever it
        // points to.
        EXPECT_TRUE(fs::exists(fs::symlink_status(path.string() + ".damaged-1", ec)))
            << "what was found is kept aside, not written over:\n"
            << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryKind, HostileFile, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace moonhop::testing
