/*
 * Hands argument lists straight to ParseCommandLine, with no process started, and checks whichever
 * half of the result applies: options when the arguments are accepted, error when they are
 * refused. One test gives a long valid line and reads back the fields it set, one maps language
 * codes to enum values, and one runs a table of refusals.
 */
#include <gtest/gtest.h>

#include <utility>

#include "app/command_line.h"

namespace {

using moonhop::ParseCommandLine;

TEST(CommandLine, ParsesEveryFlag) {
    // Only --trace uses the joined --flag=value form; the other values are separate arguments, so
    // both spellings are covered. --autoplay has to be present, since --stages is refused without
    // it.
    auto r = ParseCommandLine({"--headless",
                               "--frames",
                               "600",
                               "--seed",
                               "7",
                               "--data-dir",
                               "/tmp/d",
                               "--assets",
                               "/a",
                               "--autoplay",
                               "--stages",
                               "3",
                               "--screenshot",
                               "o.png",
                               "--screen",
                               "1536x2048",
                               "--dpi",
                               "320",
                               "--offline",
                               "--time-url",
                               "http://127.0.0.1:9/t",
                               "--input",
                               "i.jsonl",
                               "--trace=t.jsonl",
                               "--pattern",
                               "Pattern_Easy_0",
                               "--language",
                               "ar"});
    // Stops the test on a refusal, because the next line dereferences options.
    ASSERT_TRUE(r.options) << r.error;
    const auto& o = *r.options;
    EXPECT_TRUE(o.game.headless);
    EXPECT_EQ(o.frames, 600);
    // The seed is optional: were it unset, value_or would give 0 and the comparison with 7 would
    // fail cleanly.
    EXPECT_EQ(o.seed.value_or(0), 7u);
    EXPECT_EQ(o.game.dataDir, "/tmp/d");
    EXPECT_EQ(o.game.assetsDir, "/a");
    EXPECT_TRUE(o.game.autoplay);
    EXPECT_EQ(o.game.stages, 3);
    EXPECT_EQ(o.screenshot, "o.png");
    EXPECT_EQ(o.screenWidth, 1536);
    EXPECT_EQ(o.screenHeight, 2048);
    EXPECT_EQ(o.dpi, 320);
    EXPECT_TRUE(o.game.offline);
    EXPECT_EQ(o.game.timeUrl, "http://127.0.0.1:9/t");
    EXPECT_EQ(o.inputFile, "i.jsonl");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_EQ(o.game.pattern, "Pattern_Easy_0");
    EXPECT_EQ(o.game.language, moonhop::LANGUAGE_TYPE::ARABIC);
}

TEST(CommandLine, LanguageCodesAreTheFourteenTheGameSpeaks) {
    // "JA" in capitals shows that case does not matter there. Chinese needs its script suffix: a
    // bare "zh" is refused in the test below.
    const std::pair<const char*, moonhop::LANGUAGE_TYPE> codes[] = {{"en", moonhop::LANGUAGE_TYPE::ENGLISH},
                                                                    {"zh-Hans", moonhop::LANGUAGE_TYPE::S_CHINESE},
                                                                    {"zh-Hant", moonhop::LANGUAGE_TYPE::T_CHINESE},
                                                                    {"JA", moonhop::LANGUAGE_TYPE::JAPANESE},
                                                                    {"hi", moonhop::LANGUAGE_TYPE::HINDI}};
    for (const auto& [code, language] : codes) {
        auto r = ParseCommandLine({"--language", code});
        ASSERT_TRUE(r.options) << code << ": " << r.error;
        EXPECT_EQ(r.options->game.language, language) << code;
    }
    // Without the flag the language stays empty, which keeps "not chosen" distinct from a choice
    // of English.
    EXPECT_FALSE(ParseCommandLine({}).options->game.language);
}

TEST(CommandLine, RefusesBadInputWithOneLineNamingTheFlag) {
    // The error is the beginning of the expected message, not all of it.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // "12abc" catches a parser that stops at the first non-digit, "0x100" reads as width 0 by
    // height 100, and a lone "--frames" is a flag at the end with its value missing.
    const Case cases[] = {
        {{"--nope"}, "unknown flag --nope"},
        {{"--frames", "x"}, "--frames needs a whole number above 0, got \"x\""},
        {{"--frames", "0"}, "--frames needs a whole number above 0"},
        {{"--frames", "12abc"}, "--frames needs a whole number above 0"},
        {{"--frames"}, "--frames needs a whole number above 0"},
        {{"--screen", "1080"}, "--screen needs WIDTHxHEIGHT"},
        {{"--screen", "0x100"}, "--screen needs WIDTHxHEIGHT"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0"},
        {{"--time-url", "file:///etc/passwd"}, "--time-url needs an http:// or https:// address"},
        {{"--stages", "2"}, "--stages needs --autoplay"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--trace", ""}, "--trace needs a file path"},
        {{"--language", "zh"}, "--language needs a language code"},
        {{"--language", "english"}, "--language needs a language code"},
    };
    for (const auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test: 0 on a match, npos otherwise.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
