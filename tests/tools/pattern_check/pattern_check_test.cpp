// The pattern check on small broken fixtures, on the shipped patterns (as they are and
// mirrored), and the packed pattern archives against the catalogue.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/asset_archive.h"
#include "engine/core/engine.h"
#include "playfield/builders/course_pieces.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tools/pattern_check/pattern_checker.h"

namespace moonhop::testing {
namespace {

namespace fs = std::filesystem;
using pattern_check::CheckPatternFile;
using pattern_check::CheckPatternFolders;
using pattern_check::Problem;

// These names are both the folders under assets/patterns and the folders of the mirrored copies,
// because the check compares a document's pool with the folder that holds it.
const char* POOL_FOLDERS[] = {"easy", "normal", "hard", "fever", "start"};

fs::path ShippedFolder(const char* pool) { return fs::path(MOONHOP_SOURCE_DIR) / "assets" / "patterns" / pool; }

// Joins the problems one per line, each ended by a newline, so an empty result means no problem
// was found. Comparing this text instead of a count makes a failed test print what the check
// complained about.
std::string Texts(const std::vector<Problem>& problems) {
    std::string all;
    for (const auto& p : problems) all += p.Text() + "\n";
    return all;
}

class PatternCheck : public ::testing::Test {
protected:
    // Runs before each test body, so the course pieces are registered before any file is checked
    // in this process. The tests that start the tool as a separate program gain nothing from it.
    void SetUp() override { RegisterCoursePieces(); }

    /// A pattern file named after its pool and number, holding `pieces`.
    fs::path Write(const std::string& folder, const std::string& stem, const std::string& pieces,
                   const std::string& header = "") {
        // Only the easy and start folders are known here; at() below throws std::out_of_range for
        // another name, so a test that writes to a new pool needs a row first.
        static const std::map<std::string, std::pair<std::string, std::string>> pools = {
            {"easy", {"EASY", "Pattern_Easy"}}, {"start", {"START", "Pattern_Start"}}};
        const auto& [pool, base] = pools.at(folder);
        // The digits after the last underscore go into the document unquoted, as a JSON number:
        // "Pattern_Easy_3" gives "number": 3.
        std::string number = stem.substr(stem.rfind('_') + 1);
        // A given header replaces all three fields, not just the ones it names, which is how a
        // case can leave one out or make it disagree with the file.
        std::string head =
            header.empty() ? "\"name\": \"" + stem + "\", \"pool\": \"" + pool + "\", \"number\": " + number : header;
        // WriteFile does not create folders, so this has to come first.
        fs::create_directories(dir / folder);
        auto file = dir / folder / (stem + ".json");
        // `pieces` is pasted in as it stands and must be comma-separated JSON objects. Writing the
        // same stem again replaces the earlier file.
        WriteFile(file, "{" + head + ", \"pieces\": [" + pieces + "]}");
        return file;
    }

    engine::Engine engine;
    TempDir dir;
};

TEST_F(PatternCheck, EachProblemNamesTheFileAndTheEntry) {
    const struct {
        const char* pieces;
        const char* expected;  // after "<file>: "
    } cases[] = {
        {R"({"type": "Blob", "x": 0, "y": 10})", "piece 0 (Blob): unknown piece type"},
        {R"({"x": 0, "y": 10})", "piece 0: has no \"type\""},
        {R"({"type": "Coin", "x": 1, "y": 10}, {"type": "Coin", "x": 1})", "piece 1 (Coin): needs a number \"y\""},
        {R"({"type": "Wall", "x": 5.2, "y": 10, "w": 0.6, "h": 4})", "piece 0 (Wall): reaches x = 5.50, beyond"},
        // A tall wall laid flat by its rotation is measured as it stands.
        {R"({"type": "Wall", "x": -4, "y": 10, "w": 0.6, "h": 4, "rotation": 90})",
         "piece 0 (Wall): reaches x = -6.00"},
        {R"({"type": "Round", "x": 0, "y": 49.8, "radius": 0.5})", "piece 0 (Round): reaches y = 50.30, outside"},
        {R"({"type": "Block", "x": 2, "y": 0.2})", "piece 0 (Block): reaches y = -0.30, outside"},
        // Movers are measured over their whole motion.
        {R"({"type": "ObstacleRotate", "x": 4, "y": 20, "w": 3})", "piece 0 (ObstacleRotate): reaches x = 5.51"},
        {R"({"type": "ObstacleMoveHorizontal", "x": 0, "y": 20, "leftEnd": -5, "rightEnd": 3})",
         "piece 0 (ObstacleMoveHorizontal): reaches x = -6.00"},
        {R"({"type": "ObstacleMoveForwardBack", "x": 2, "y": 44, "forwardEnd": 8, "backwardEnd": 2})",
         "piece 0 (ObstacleMoveForwardBack): reaches y = 50.20"},
        {R"({"type": "Block", "x": 2, "y": 10}, {"type": "Coin", "x": 2.4, "y": 10.4})",
         "piece 1 (Coin): inside piece 0 (Block)"},
        {R"({"type": "Coin", "x": 3, "y": 8}, {"type": "JumpingBlock", "x": 3, "y": 8.5, "rotation": 30})",
         "piece 0 (Coin): inside piece 1 (JumpingBlock)"},
        {R"({"type": "Wall", "x": 2.4, "y": 10, "w": 0.6, "h": 6, "rotation": 90}, {"type": "Coin", "x": 4.5, "y": 10})",
         "piece 1 (Coin): inside piece 0 (Wall)"},
        {R"({"type": "Spike", "x": -2, "y": 10}, {"type": "Coin", "x": -2, "y": 10.5})",
         "piece 1 (Coin): inside piece 0 (Spike)"},
        // Pockets the frog wedges in: a leaning wall's top end by the side wall, two blocks
        // a hand apart, a bumper by a ledge.
        {R"({"type": "Wall", "x": -3.3, "y": 20, "w": 0.6, "h": 4.8, "rotation": 35})",
         "piece 0 (Wall): leaves a gap of 0.48 to the side wall"},
        {R"({"type": "Block", "x": -1, "y": 20}, {"type": "Block", "x": 0.6, "y": 20.3})",
         "piece 1 (Block): leaves a gap of 0.60 to piece 0 (Block)"},
        {R"({"type": "Wall", "x": 3.4, "y": 20, "w": 4, "h": 0.6}, {"type": "Round", "x": 2, "y": 21.2, "radius": 0.6})",
         "piece 1 (Round): leaves a gap of 0.30 to piece 0 (Wall)"},
        {R"({"type": "Block", "x": 0.5, "y": 1.5})", "piece 0 (Block): blocks the restart point (0, 0.00)"},
        {R"({"type": "MovingObstacle", "x": 3, "y": 1.5})",
         "piece 0 (MovingObstacle): blocks the restart point (0, 0.00)"},
        {R"({"type": "FallingObject", "x": 0.3, "y": 30})",
         "piece 0 (FallingObject): blocks the restart point (0, 0.00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pieces);
        // Every case reuses one file name, so each write replaces the case before it.
        auto file = Write("easy", "Pattern_Easy_3", c.pieces);
        auto problems = CheckPatternFile(file);
        // Exactly one problem is allowed, so a fixture that also breaks a second rule fails here.
        // The assertion must stop the test, because the next line reads problems[0]; the cases
        // after a failing one are then not run.
        ASSERT_EQ(problems.size(), 1u) << Texts(problems);
        // rfind from position 0 finds only a match at the very start, so this tests a prefix: the
        // file and the entry must lead the message, while the wording after the expected part is
        // free.
        EXPECT_EQ(problems[0].Text().rfind(file.string() + ": " + c.expected, 0), 0u) << problems[0].Text();
    }
}

// The fixtures sit just inside the limits. The ledge covers x from 1.4 to 5.4 and ends exactly on
// the edge, and the block at 4.9 also ends at 5.4 and rests on the ledge's top at 20.3. The slider
// is 2 wide and turns at 4.2, so it reaches 5.2. The rock spans x from 2.0 to 3.0, clear of the
// restart point at x = 0.
TEST_F(PatternCheck, PiecesThatOnlyComeCloseAreFine) {
    // A coin beside a block, a ledge flush with the course's edge, a block on it and one a
    // frog's easy width away, a slider that stays inside and a spinning block that passes close
    // by (movers sweep their gaps open), a creeper over the restart point (it is not solid)
    // and a rock off the middle line.
    auto file = Write("easy", "Pattern_Easy_4", R"(
        {"type": "Block", "x": 2, "y": 10}, {"type": "Coin", "x": 3.0, "y": 10},
        {"type": "Wall", "x": 3.4, "y": 20, "w": 4, "h": 0.6}, {"type": "Block", "x": 4.9, "y": 20.8},
        {"type": "Block", "x": 2, "y": 22.8}, {"type": "ObjectRotate", "x": 0.8, "y": 22.8},
        {"type": "ObstacleMoveHorizontal", "x": 0, "y": 25, "w": 2, "leftEnd": -4.2, "rightEnd": 4.2},
        {"type": "Creeper", "x": 0, "y": 2},
        {"type": "FallingObject", "x": 2.5, "y": 30, "radius": 0.5})");
    EXPECT_EQ(Texts(CheckPatternFile(file)), "");
}

TEST_F(PatternCheck, TheDocumentMustMatchItsFileAndFolder) {
    const struct {
        const char* header;
        const char* expected;
    } cases[] = {
        {R"("name": "Pattern_Easy_4", "pool": "EASY", "number": 3)",
         "\"name\" is \"Pattern_Easy_4\" but the file is Pattern_Easy_3"},
        {R"("name": "Pattern_Easy_3", "pool": "HARD", "number": 3)", "\"pool\" is \"HARD\" but the folder holds EASY"},
        {R"("name": "Pattern_Easy_3", "pool": "EASY", "number": 7)", "\"number\" is 7 but the file is Pattern_Easy_3"},
        {R"("pool": "EASY", "number": 3)", "needs \"name\""},
        {R"("name": "Pattern_Easy_3", "pool": "EASY")", "needs a whole \"number\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        auto file = Write("easy", "Pattern_Easy_3", R"({"type": "Coin", "x": 0, "y": 10})", c.header);
        // The whole text is compared, so a wrong header must give this one message and no other.
        EXPECT_EQ(Texts(CheckPatternFile(file)), file.string() + ": " + c.expected + "\n");
    }
    // Name, stem and number agree here and the pool fits the folder, which leaves the file name as
    // the mismatch with the easy folder. The search below accepts further messages beside the
    // expected one.
    auto misnamed = Write("easy", "Pattern_Hard_3", R"({"type": "Coin", "x": 0, "y": 10})",
                          R"("name": "Pattern_Hard_3", "pool": "EASY", "number": 3)");
    EXPECT_NE(Texts(CheckPatternFile(misnamed)).find("file name should be Pattern_Easy_<number>.json"),
              std::string::npos);
    // Written directly, since Write would wrap the text in a valid object. The easy folder already
    // exists from the writes above.
    WriteFile(dir / "easy" / "Pattern_Easy_5.json", "{ not json");
    EXPECT_EQ(Texts(CheckPatternFile(dir / "easy" / "Pattern_Easy_5.json")),
              (dir / "easy" / "Pattern_Easy_5.json").string() + ": is not a JSON object\n");
}

// An easy pattern is refused at y = 50.30, while pieces at 80 and 90 must pass here. The blocking
// wall spans y from 95.7 to 96.3 and lies across x = 0, too near the restart point at 95.
TEST_F(PatternCheck, StartPatternsAreTwoSlotsTallAndKeepTheTopRestartPointFree) {
    auto tall =
        Write("start", "Pattern_Start_1", R"({"type": "Block", "x": 2, "y": 80}, {"type": "Coin", "x": 0, "y": 90})");
    EXPECT_EQ(Texts(CheckPatternFile(tall)), "");
    auto blocked = Write("start", "Pattern_Start_2", R"({"type": "Wall", "x": 0, "y": 96, "w": 3, "h": 0.6})");
    EXPECT_EQ(Texts(CheckPatternFile(blocked)),
              blocked.string() + ": piece 0 (Wall): blocks the restart point (0, 95.00)\n");
}

TEST_F(PatternCheck, TheShippedPatternsPassAsTheyAreAndMirrored) {
    std::vector<fs::path> shipped, mirrored;
    for (const char* pool : POOL_FOLDERS) {
        shipped.push_back(ShippedFolder(pool));
        fs::create_directories(dir / pool);
        mirrored.push_back(dir / pool);
        for (const auto& item : fs::directory_iterator(ShippedFolder(pool))) {
            auto doc = nlohmann::json::parse(ReadFile(item.path()));
            // A mirrored pattern is scaled by -1 in x: positions and turning sense flip, and
            // the horizontal sliders keep their world-x ends.
            for (auto& piece : doc["pieces"]) {
                // Only the centre moves, from x = 2 to x = -2 for example; sizes stay as they are.
                // A piece without a numeric "x" makes get throw and ends the test.
                piece["x"] = -piece["x"].get<double>();
                // The key is tested first because operator[] would add a null for a missing one,
                // and reading that as a number throws.
                if (piece.contains("rotation")) piece["rotation"] = -piece["rotation"].get<double>();
            }
            // The copy keeps its file name and pool folder, since the check compares both with the
            // document.
            WriteFile(dir / pool / item.path().filename(), doc.dump());
        }
    }
    EXPECT_EQ(Texts(CheckPatternFolders(shipped)), "");
    EXPECT_EQ(Texts(CheckPatternFolders(mirrored)), "");
}

TEST_F(PatternCheck, TheArchivesAndSourcesHoldExactlyTheCatalogue) {
    const struct {
        const char* folder;
        const char* base;
        int count;
    } pools[] = {{"start", "Pattern_Start", 10},
                 {"easy", "Pattern_Easy", 11},
                 {"normal", "Pattern_Normal", 15},
                 {"hard", "Pattern_Hard", 10},
                 {"fever", "Pattern_Fever", 25}};
    engine::AssetArchive::SetRoot(MOONHOP_BIN_DIR);
    int total = 0;
    for (const auto& pool : pools) {
        // The counts here and the total at the end must change together with the shipped patterns,
        // as must the count in the proof of play test.
        SCOPED_TRACE(pool.folder);
        std::vector<std::string> expected;
        // Numbers run from 0 without gaps: a count of 11 expects _0 to _10.
        for (int i = 0; i < pool.count; ++i) expected.push_back(std::string(pool.base) + "_" + std::to_string(i));
        auto archive = engine::AssetArchive::Open(std::string("assetbundle/pattern/") + pool.folder);
        ASSERT_TRUE(archive);
        // Natural order is stage order for the start pool.
        EXPECT_EQ(archive->AssetNames(".json"), expected);
        // A directory is listed in no fixed order, so the sources are compared as a set, while the
        // archive's names above must also come in order, with _2 before _10.
        std::set<std::string> sources;
        for (const auto& item : fs::directory_iterator(ShippedFolder(pool.folder)))
            sources.insert(item.path().stem().string());
        EXPECT_EQ(sources, std::set<std::string>(expected.begin(), expected.end()));
        total += static_cast<int>(expected.size());
    }
    EXPECT_EQ(total, 71);
}

TEST_F(PatternCheck, TheToolFailsWithEveryProblemListed) {
    const auto tool = fs::path(MOONHOP_BIN_DIR) / ".." / "tools" / "pattern-check";
    ASSERT_TRUE(fs::exists(tool)) << tool << " is missing: build the pattern_check target";
    // Two faults in one file, an unknown type and a block reaching 9 + 0.5 = 9.50, show that the
    // tool goes on after the first problem.
    Write("easy", "Pattern_Easy_0", R"({"type": "Blob", "x": 0, "y": 10}, {"type": "Block", "x": 9, "y": 10})");
    Write("easy", "Pattern_Easy_1", R"({"type": "Coin", "x": 0, "y": 10})");
    // The captured output lands in the parent of the easy folder, so it is not among the files the
    // tool is asked to check.
    auto bad = RunCommand(ShellQuote(tool.string()) + " " + ShellQuote((dir / "easy").string()), dir.Path());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("Pattern_Easy_0.json: piece 0 (Blob): unknown piece type"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("Pattern_Easy_0.json: piece 1 (Block): reaches x = 9.50"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.err.find("Pattern_Easy_1"), std::string::npos) << bad.err;
    fs::remove(dir / "easy" / "Pattern_Easy_0.json");
    auto good = RunCommand(ShellQuote(tool.string()) + " " + ShellQuote((dir / "easy").string()), dir.Path());
    EXPECT_EQ(good.exitCode, 0) << good.err;
}

// The build measures the patterns on the course its tuning file sets: a wider course takes a
// block the shipped one refuses, and a bad file stops the check naming the key.
TEST_F(PatternCheck, TheToolMeasuresTheCourseOfTheTuningFileItIsGiven) {
    const auto tool = fs::path(MOONHOP_BIN_DIR) / ".." / "tools" / "pattern-check";
    Write("easy", "Pattern_Easy_0", R"({"type": "Block", "x": 9, "y": 10})");
    std::string tuning = ReadFile(fs::path(MOONHOP_SOURCE_DIR) / "assets" / "tuning" / "tuning.json");
    // Each call edits a fresh copy of the shipped tuning text. The key must match that text
    // exactly, value and spacing included: if the shipped half width changes, find returns npos
    // and replace throws.
    auto withHalfWidth = [&](const std::string& value) {
        std::string text = tuning;
        const std::string key = "\"half_width\": 5.4";
        text.replace(text.find(key), key.size(), "\"half_width\": " + value);
        WriteFile(dir / "tuning.json", text);
        return RunCommand(ShellQuote(tool.string()) + " --tuning " + ShellQuote((dir / "tuning.json").string()) + " " +
                              ShellQuote((dir / "easy").string()),
                          dir.Path());
    };
    // The block reaches x = 9.5: too far for a half width of 5.4, within one of 12.
    EXPECT_EQ(withHalfWidth("5.4").exitCode, 1);
    auto wide = withHalfWidth("12");
    EXPECT_EQ(wide.exitCode, 0) << wide.err;
    // The inner quotes make the value a JSON string. The exit code 2 tells unusable tuning from 1,
    // which means problems in the patterns.
    auto bad = withHalfWidth("\"wide\"");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("course.half_width: expected a number above 0"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace moonhop::testing
