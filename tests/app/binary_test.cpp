#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/returning_player.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using moonhop::testing::MarkLaunchedBefore;
using moonhop::testing::ReadFile;
using moonhop::testing::TempDir;
using moonhop::testing::WriteFile;
using moonhop::testing::WriteProgressFile;

struct RunResult {
    int exitCode;
    std::string output;  // stdout and stderr together
};

/// `environment` goes before the command, as `env` arguments.
RunResult RunMoonhop(const std::string& args, const std::string& environment = "") {
    std::string command =
        (environment.empty() ? "" : "env " + environment + " ") + MOONHOP_BIN_DIR + "/moonhop " + args + " 2>&1";
    RunResult result{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(Binary, HeadlessRunExitsCleanlyAndSavesAScreenshot) {
    TempDir dir;
    auto shot = dir / "shot.png";
    auto r =
        RunMoonhop("--headless --frames 600 --data-dir " + (dir / "data").string() + " --screenshot " + shot.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string png = ReadFile(shot);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(Binary, BadFlagsAndMissingDisplayExitTwoWithOneLine) {
    const char* cases[] = {"--frames x", "--nope", "--headless --input /no/such/file"};
    for (const char* args : cases) {
        auto r = RunMoonhop(std::string("--headless ") + args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    // With no display server and nothing that names one, the window toolkit's own complaints
    // (a Wayland client without its runtime folder prints one) must not precede our line.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        auto noDisplay =
            RunMoonhop("--frames 1 --data-dir /tmp", "-u WAYLAND_SOCKET -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER");
        EXPECT_EQ(noDisplay.exitCode, 2);
        EXPECT_EQ(noDisplay.output, "moonhop: no display found; run with --headless to play without a window\n");
    }
}

TEST(Binary, ScriptedTouchesReachTheTrace) {
    TempDir dir;
    WriteFile(dir / "in.jsonl",
              "{\"frame\":10,\"finger\":0,\"phase\":\"began\",\"x\":540,\"y\":1500}\n"
              "{\"frame\":12,\"finger\":0,\"phase\":\"moved\",\"x\":500,\"y\":1600}\n"
              "{\"frame\":14,\"finger\":0,\"phase\":\"ended\",\"x\":500,\"y\":1600}\n");
    auto r = RunMoonhop("--headless --frames 20 --data-dir " + (dir / "data").string() + " --input " +
                        (dir / "in.jsonl").string() + " --trace " + (dir / "t.jsonl").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string trace = ReadFile(dir / "t.jsonl");
    EXPECT_NE(trace.find(R"({"frame":10,)"), std::string::npos) << trace;
    EXPECT_NE(trace.find(R"("ev":"touch","finger":0,"phase":"began","pos":[540,1500]})"), std::string::npos);
    EXPECT_NE(trace.find(R"("phase":"moved","pos":[500,1600]})"), std::string::npos);
    EXPECT_NE(trace.find(R"({"frame":14,)"), std::string::npos);
}

// A scripted tap by control name starts a stage without any screen coordinates; the trace
// opens with where the game starts, and a tap at no control is one error line.
TEST(Binary, ATapByNameReachesReadyAndTheTraceOpensWithTheStartState) {
    TempDir dir;
    // Past the first-launch notice and offline, so no daily offer covers the menu.
    MarkLaunchedBefore(dir / "data");
    WriteFile(dir / "in.jsonl", "{\"frame\":120,\"tap\":\"PlayButton\"}\n{\"frame\":200,\"tap\":\"NoSuchButton\"}\n");
    auto r = RunMoonhop("--headless --offline --frames 300 --data-dir " + (dir / "data").string() + " --input " +
                        (dir / "in.jsonl").string() + " --trace " + (dir / "t.jsonl").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_NE(r.output.find("\"NoSuchButton\""), std::string::npos) << r.output;
    std::istringstream trace(ReadFile(dir / "t.jsonl"));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(trace, line);) lines.push_back(nlohmann::json::parse(line));
    // The game's first lines say where it starts: the first state and screen are the start
    // ones, traced in the frame the game scene opens (after the splash's own start-up steps).
    auto first = [&](const char* ev) {
        return std::find_if(lines.begin(), lines.end(), [&](const nlohmann::json& j) { return j["ev"] == ev; });
    };
    auto state = first("state"), ui = first("ui");
    ASSERT_NE(state, lines.end());
    ASSERT_NE(ui, lines.end());
    EXPECT_EQ((*state)["value"], "DEFAULT");
    EXPECT_EQ((*ui)["value"], "MAINMENU");
    auto gameOpens = std::find_if(lines.begin(), lines.end(), [](const nlohmann::json& j) {
        return j["ev"] != "startup" && j["ev"] != "sdk" && j["ev"] != "cloud";
    });
    ASSERT_NE(gameOpens, lines.end());
    EXPECT_EQ((*state)["frame"], (*gameOpens)["frame"]);
    const bool ready = std::any_of(lines.begin(), lines.end(), [](const nlohmann::json& j) {
        return j["ev"] == "state" && j["value"] == "READY" && j["frame"].get<int>() >= 120;
    });
    EXPECT_TRUE(ready);
}

TEST(Binary, VersionAndHelpSayWhatTheyShould) {
    auto version = RunMoonhop("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("moonhop ", 0), 0u) << version.output;
    auto help = RunMoonhop("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* format : {"\"phase\":\"began\"", "\"tap\":", "\"key\":", "\"app\":"})
        EXPECT_NE(help.output.find(format), std::string::npos) << format;
}

// The built-in player on a fresh data folder: three stages cleared, the progress file says so.
TEST(Binary, AutoplayClearsThreeStagesAndSavesTheProgress) {
    TempDir dir;
    auto data = dir / "data";
    auto r = RunMoonhop("--headless --autoplay --stages 3 --seed 1 --frames 40000 --data-dir " + data.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto summary = nlohmann::json::parse(r.output.substr(r.output.rfind("{\"stages\"")), nullptr, false);
    ASSERT_FALSE(summary.is_discarded()) << r.output;
    EXPECT_EQ(summary["stages"], 3);
    EXPECT_GT(summary["jumps"].get<int>(), 3);
    for (const char* key : {"deaths", "coins", "jewels", "frames", "seconds"})
        EXPECT_TRUE(summary.contains(key)) << key;
    auto dump = moonhop::testing::DumpProgress(data, dir.Path());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    auto saved = nlohmann::json::parse(dump.out, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << dump.out;
    EXPECT_EQ(saved["currStage"], 4);
    EXPECT_EQ(saved["currJewel"], 9) << "three jewels a clear, from none";
    EXPECT_TRUE(saved["currPatternData"].is_null()) << "no course is kept between stages";
}

// A climb on stage 14 that dies at 30 % online, with the desktop ad network: the revive is
// offered with its ring; watched to the end it restarts the frog at the slot nearest its fall,
// closed early it fades back to the stage's start (through a stage-end interstitial), and
// left alone the ring runs out.
TEST(Binary, TheReviveAdPlaysThroughTheDesktopAdScreen) {
    const std::string data = std::string(MOONHOP_SOURCE_DIR) + "/tests/app/data/";
    const std::string climb = ReadFile(data + "climb_to_a_revive.jsonl");
    ASSERT_FALSE(climb.empty());
    auto tap = [](int frame, int x, int y) {
        auto line = [&](int f, const char* phase) {
            return "{\"frame\":" + std::to_string(f) + ",\"finger\":0,\"phase\":\"" + phase +
                   "\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}\n";
        };
        return line(frame, "began") + line(frame + 2, "ended");
    };
    const std::string revive = tap(730, 540, 1020);  // the revive button, 2 s after the fall
    struct Case {
        const char* name;
        std::string taps;
        std::vector<std::string> expected;  // in this order
    };
    const Case cases[] = {
        {"watch",
         revive + tap(1070, 922, 230),
         {R"("gameover","revive":true)", R"("kind":"rewarded","step":"show","placement":"Revive")",
          R"("kind":"rewarded","step":"complete","placement":"Revive")", R"("ev":"revive","y":50)",
          R"("state","value":"PLAYING")"}},
        {"skip",
         revive + tap(820, 922, 230) + tap(1160, 922, 230),
         {R"("step":"skip","placement":"Revive")", R"("ev":"fade","dest":1)", R"("kind":"interstitial","step":"show")",
          R"("kind":"interstitial","step":"complete")", R"("state","value":"READY")"}},
        {"ring", "", {R"("gameover","revive":true)", R"("revive_ring","value":"empty")"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ASSERT_EQ(WriteProgressFile(dir.Path(), data + "stage_14.json"), 0);
        MarkLaunchedBefore(dir.Path());
        WriteFile(dir / "in.jsonl", climb + c.taps);
        auto r = RunMoonhop("--headless --seed 3 --frames 1320 --data-dir " + dir.Path().string() + " --input " +
                            (dir / "in.jsonl").string() + " --trace " + (dir / "t.jsonl").string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::string trace = ReadFile(dir / "t.jsonl");
        size_t at = 0;
        for (const std::string& step : c.expected) {
            at = trace.find(step, at);
            ASSERT_NE(at, std::string::npos) << c.name << ": " << step;
        }
        if (std::string(c.name) == "ring") {
            EXPECT_EQ(trace.find(R"("step":"show")"), std::string::npos);
        }
    }
}

// From stage 4 on the built-in player meets interstitials and closes each after its countdown.
TEST(Binary, AutoplayGetsPastTheInterstitialsOfSixStages) {
    TempDir dir;
    auto r = RunMoonhop("--headless --autoplay --stages 6 --seed 1 --frames 40000 --data-dir " +
                        (dir / "data").string() + " --trace " + (dir / "t.jsonl").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(R"({"stages":6,)"), std::string::npos) << r.output;
    std::string trace = ReadFile(dir / "t.jsonl");
    size_t show = trace.find(R"("kind":"interstitial","step":"show")");
    ASSERT_NE(show, std::string::npos);
    EXPECT_NE(trace.find(R"("kind":"interstitial","step":"complete")", show), std::string::npos);
}

TEST(Binary, TheDefaultScreenIsAPhoneAndADenseEnoughFourByThreeOneATablet) {
    struct Case {
        const char* screen;
        const char* type;
    };
    const Case cases[] = {
        {"", "phone"}, {"--screen 1080x2400 --dpi 420", "phone"}, {"--screen 1536x2048 --dpi 264", "tablet"}};
    for (const Case& c : cases) {
        TempDir dir;
        MarkLaunchedBefore(dir / "data");
        auto r = RunMoonhop(std::string("--headless --frames 60 ") + c.screen + " --data-dir " +
                            (dir / "data").string() + " --trace " + (dir / "trace.jsonl").string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(ReadFile(dir / "trace.jsonl").find(std::string(R"("ev":"device","type":")") + c.type + "\""),
                  std::string::npos)
            << "'" << c.screen << "' should measure as a " << c.type;
    }
}

// The skin collector's start-up sync credits the skins owned before it existed, in the real
// start-up order: the game service's records and the progress arrive in either order.
TEST(Binary, TheSkinCollectorIsCreditedTheSkinsOwnedAtStartUp) {
    TempDir dir;
    const auto data = dir / "data";
    MarkLaunchedBefore(data);
    nlohmann::json progress = nlohmann::json::parse(
        ReadFile(std::string(MOONHOP_SOURCE_DIR) + "/tests/app/data/every_daily_reward_collected.json"));
    progress["currSkinData"] = nlohmann::json::array();
    for (int skin : {0, 1, 2}) {
        progress["currSkinData"].push_back(
            {{"skinIdx", skin}, {"skinName", "FrogSkin_" + std::to_string(skin)}, {"hasCustomTrail", false}});
    }
    WriteFile(dir / "progress.json", progress.dump());
    ASSERT_EQ(WriteProgressFile(data, (dir / "progress.json").string()), 0);
    auto r = RunMoonhop("--headless --frames 300 --data-dir " + data.string() + " --cloud-dir " +
                        (dir / "cloud").string() + " --trace " + (dir / "trace.jsonl").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(ReadFile(dir / "trace.jsonl").find(R"("ev":"achievement","id":"MoonhopAchieve0014","steps":3)"),
              std::string::npos)
        << ReadFile(dir / "trace.jsonl");
}

// The play-test tools are no first launch: on a fresh data folder they go straight to work.
TEST(Binary, PlayTestToolsSkipTheFirstLaunchNotice) {
    struct Case {
        const char* args;
        const char* working;  // what the trace shows once the tool runs
    };
    const Case cases[] = {{"--pattern Pattern_Easy_0", R"("ev":"state","value":"READY")"},
                          {"--demo physics", R"("ev":"app","value":"quit")"}};
    for (const Case& c : cases) {
        TempDir dir;
        auto r = RunMoonhop(std::string("--headless --frames 300 ") + c.args + " --data-dir " +
                            (dir / "data").string() + " --trace " + (dir / "trace.jsonl").string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        const std::string trace = ReadFile(dir / "trace.jsonl");
        EXPECT_EQ(trace.find(R"("step":"notice_shown")"), std::string::npos) << c.args;
        EXPECT_NE(trace.find(c.working), std::string::npos) << c.args << "\n" << trace.substr(0, 2000);
    }
}

}  // namespace

// The first launch waits at the notice until it is acknowledged; the second goes straight on.
TEST(Binary, TheFirstLaunchWaitsForTheNoticeAndTheSecondSkipsIt) {
    TempDir dir;
    const auto data = dir / "data";
    // A player who has had every daily reward: no offer covers the menu whose readiness is traced.
    ASSERT_EQ(
        WriteProgressFile(data, std::string(MOONHOP_SOURCE_DIR) + "/tests/app/data/every_daily_reward_collected.json"),
        0);
    const auto input = dir / "ack.jsonl";
    // The notice's button sits 250 units under the middle of a 1080x1920 screen.
    WriteFile(input, R"({"frame":90,"finger":0,"phase":"began","x":540,"y":1210})"
                     "\n"
                     R"({"frame":93,"finger":0,"phase":"ended","x":540,"y":1210})"
                     "\n");
    auto launch = [&](const char* name, bool acknowledge) {
        auto trace = dir / name;
        auto r = RunMoonhop("--headless --frames 300 --data-dir " + data.string() + " --trace " + trace.string() +
                            (acknowledge ? " --input " + input.string() : std::string()));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return ReadFile(trace);
    };
    std::string waiting = launch("waiting.jsonl", false);
    EXPECT_NE(waiting.find(R"("step":"notice_shown")"), std::string::npos);
    EXPECT_EQ(waiting.find(R"("step":"splash_end")"), std::string::npos) << "no tap, no game";
    std::string first = launch("first.jsonl", true);
    EXPECT_LT(first.find(R"("step":"notice_acknowledged")"), first.find(R"("step":"splash_end")"));
    EXPECT_LT(first.find(R"("step":"splash_end")"), first.find(R"("step":"game_scene_active")"));
    EXPECT_NE(first.find(R"("step":"menu_interactive")"), std::string::npos) << first;
    std::string second = launch("second.jsonl", false);
    EXPECT_EQ(second.find(R"("step":"notice_shown")"), std::string::npos);
    EXPECT_NE(second.find(R"("step":"menu_interactive")"), std::string::npos) << second;
    // The desktop SDK kept what was sent: the sign-in's two events and each session's end.
    std::string analytics = ReadFile(data / "analytics.jsonl");
    EXPECT_NE(analytics.find(R"("event":"login")"), std::string::npos) << analytics;
    EXPECT_NE(analytics.find(R"("event":"disconnect")"), std::string::npos) << analytics;
}

TEST(Binary, TheLanguageFlagIsKeptLikeAChoiceMadeInOptions) {
    TempDir dir;
    const auto data = dir / "data";
    auto chosen = RunMoonhop("--headless --frames 5 --language zh-Hant --data-dir " + data.string());
    EXPECT_EQ(chosen.exitCode, 0) << chosen.output;
    auto settings = [&] { return nlohmann::json::parse(ReadFile(data / "settings.json")); };
    EXPECT_EQ(settings()["ints"]["UserLanguage"], 13);
    // The next launch without the flag keeps it, as it would a choice on the language screen.
    auto later = RunMoonhop("--headless --frames 5 --data-dir " + data.string(), "LANG=fr_FR.UTF-8");
    EXPECT_EQ(later.exitCode, 0) << later.output;
    EXPECT_EQ(settings()["ints"]["UserLanguage"], 13);
    auto unknown = RunMoonhop("--headless --frames 5 --language xx --data-dir " + data.string());
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("--language needs a language code"), std::string::npos) << unknown.output;
    EXPECT_EQ(settings()["ints"]["UserLanguage"], 13);
}

// The game service's records arrive before the progress does: the collector counts the skins
// the player owns once the progress is in, as the shop does (1 of them here, not 0).
TEST(Binary, TheCollectorCountsTheSkinsOwnedOnceTheProgressIsIn) {
    TempDir dir;
    const auto data = dir / "data";
    nlohmann::json progress = nlohmann::json::parse(
        ReadFile(std::string(MOONHOP_SOURCE_DIR) + "/tests/app/data/every_daily_reward_collected.json"));
    progress["currSkinData"].push_back({{"skinIdx", 3}, {"skinName", "FrogSkin_3"}, {"hasCustomTrail", false}});
    WriteFile(dir / "progress.json", progress.dump());
    ASSERT_EQ(WriteProgressFile(data, (dir / "progress.json").string()), 0);
    MarkLaunchedBefore(data);
    auto r = RunMoonhop("--headless --frames 300 --data-dir " + data.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto records = nlohmann::json::parse(ReadFile(data / "achievements.json"), nullptr, false);
    ASSERT_TRUE(records.is_object()) << ReadFile(data / "achievements.json");
    int steps = -1;
    for (const auto& record : records["records"])
        if (record["id"] == "MoonhopAchieve0014") steps = record["steps"].get<int>();
    EXPECT_EQ(steps, 2);
}
