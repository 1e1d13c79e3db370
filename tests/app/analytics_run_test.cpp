// The analytics a player's session sends, as the desktop SDK writes them to analytics.jsonl:
// a scripted run that clears stage 1, falls on stage 2 and taps on to continue, compared with
// the events the event table prescribes for it, in order and with their values.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/returning_player.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace moonhop::testing {
namespace {

/// Each line's event and value, the wall-clock time left out.
std::vector<std::string> EventsAndValues(const std::string& jsonLines) {
    std::vector<std::string> events;
    std::istringstream in(jsonLines);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) {
            events.push_back("unreadable line: " + line);
            continue;
        }
        events.push_back(nlohmann::json{{"event", j["event"]}, {"value", j["value"]}}.dump());
    }
    return events;
}

TEST(AnalyticsRun, ClearingOneFallingOnTwoAndContinuingSendsTheTablesEvents) {
    const std::string data = std::string(MOONHOP_SOURCE_DIR) + "/tests/app/data/";
    const std::string expected = ReadFile(data + "clear_one_fall_on_two.analytics.jsonl");
    ASSERT_FALSE(expected.empty()) << "missing test fixture " << data << "clear_one_fall_on_two.analytics.jsonl";
    ReturningPlayer player;
    std::string trace =
        player.Run("--seed 1 --frames 1820 --input " + ShellQuote(data + "clear_one_fall_on_two.jsonl"));
    // The script is what it says: a clear, a fall and a continue.
    for (const char* step : {R"("ev":"goal")", R"("ev":"death")", R"("ev":"fade","dest":1)"}) {
        ASSERT_NE(trace.find(step), std::string::npos) << step;
    }
    const std::string analytics = ReadFile(player.data / "analytics.jsonl");
    EXPECT_EQ(EventsAndValues(analytics), EventsAndValues(expected));

    // Every line names the build that sent it, the version `--version` prints.
    TempDir scratch;
    const CommandResult version = RunCommand(std::string(MOONHOP_BIN_DIR) + "/moonhop --version", scratch.Path());
    ASSERT_EQ(version.out.rfind("moonhop ", 0), 0u) << version.out;
    const std::string expectedVersion = version.out.substr(8, version.out.find('\n') - 8);
    std::istringstream lines(analytics);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) {
            EXPECT_EQ(j.value("version", ""), expectedVersion) << line;
        }
    }
}

}  // namespace
}  // namespace moonhop::testing
