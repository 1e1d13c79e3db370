/*
 * Runs the term table checker as a separate program and judges it by its exit code and printed
 * messages. The shipped table must pass with 0; a small broken one must fail with 1 and name each
 * gap with its line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/temp_dir.h"

namespace {

constexpr const char* CHECK = MOONHOP_BIN_DIR "/../tools/moonhop-term-check";

// Runs the build's table check; gives its exit code and what it printed.
int RunCheck(const std::string& table, const std::string& languages, std::string* output) {
    // Standard error is merged into standard output, so the caller sees messages from both streams
    // in one string.
    std::string command = std::string("'") + CHECK + "' '" + table + "' " + languages + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // A program that could not be started and one ended by a signal both give -1, which no test
    // here expects as a result.
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) *output += buffer;
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TermCheck, PassesTheShippedTableAndNamesEveryGapInABrokenOne) {
    std::string out;
    EXPECT_EQ(RunCheck(MOONHOP_SOURCE_DIR "/assets/i18n/terms.csv",
                       "ENGLISH,SPANISH,RUSSIAN,KOREAN,JAPANESE,FRENCH,PORTUGUESE,GERMAN,ITALIAN,HINDI,ARABIC,TURKISH,"
                       "S_CHINESE,T_CHINESE",
                       &out),
              0)
        << out;

    moonhop::testing::TempDir dir;
    moonhop::testing::WriteFile(dir / "terms.csv",
                                "Key,ENGLISH,SPANISH\n"
                                "Release,Release,Suelta\n"
                                "JUMP,\"Jump, jump\",\n"
                                "Multi,\"two\nlines\"\n"
                                "Release,again,otra\n");
    // RunCheck appends to the string, so old output would otherwise satisfy the searches below.
    out.clear();
    EXPECT_EQ(RunCheck((dir / "terms.csv").string(), "ENGLISH,SPANISH", &out), 1);
    EXPECT_NE(out.find("terms.csv:3: term \"JUMP\" lacks SPANISH"), std::string::npos) << out;
    EXPECT_NE(out.find("terms.csv:4: term \"Multi\" lacks SPANISH"), std::string::npos) << out;
    EXPECT_NE(out.find("terms.csv:6: term \"Release\" is listed twice"), std::string::npos) << out;

    out.clear();
    // The same table with its languages swapped: the columns must match in order, not just in
    // name.
    EXPECT_EQ(RunCheck((dir / "terms.csv").string(), "SPANISH,ENGLISH", &out), 1);
    EXPECT_NE(out.find("the header must be Key,SPANISH,ENGLISH"), std::string::npos) << out;
}

}  // namespace
