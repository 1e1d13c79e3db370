/*
 * Checks how a paragraph is cut into runs of one script and one direction, listed left to right as
 * drawn, and how UTF-8 is decoded and encoded. Test strings are decoded to code points, analysed
 * as a paragraph and then split over a range of it, so every run offset counts code points and not
 * bytes.
 */
#include "engine/text/text_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/utf8.h"

namespace {

using engine::Script;

// Holds the run's text rather than its offsets, so expected values read as plain strings; the
// defaulted equality lets whole vectors be compared.
struct RunView {
    std::string text;
    Script script;
    bool rightToLeft;
    bool operator==(const RunView&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in RunView's namespace for
// failures to print readably.
void PrintTo(const RunView& r, std::ostream* os) {
    *os << "{\"" << r.text << "\", script " << static_cast<int>(r.script) << (r.rightToLeft ? ", rtl}" : ", ltr}");
}

// Treats the whole text as one line. Runs are half-open ranges, so the length is end - start: in
// the ArabicThenNumber case the ten characters give 8..10 for the number first, then 0..8 for the
// word and its space.
std::vector<RunView> Runs(const std::string& text) {
    std::u32string chars = engine::utf8::Decode(text);
    engine::ParagraphInfo p = engine::AnalyseParagraph(chars);
    std::vector<RunView> out;
    for (const auto& run : engine::VisualRuns(p, 0, chars.size())) {
        out.push_back({engine::utf8::Encode(std::u32string_view(chars).substr(run.start, run.end - run.start)),
                       run.script, run.rightToLeft});
    }
    return out;
}

struct RunCase {
    // Becomes the test's name suffix, so it must be unique and free of spaces and punctuation.
    const char* name;
    std::string text;
    std::vector<RunView> visual;  // left to right as drawn
};

class VisualRunsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(VisualRunsTest, SplitsByScriptAndDirectionInDrawingOrder) {
    EXPECT_EQ(Runs(GetParam().text), GetParam().visual);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, VisualRunsTest,
    ::testing::Values(
        RunCase{"Latin", "Stage 12", {{"Stage 12", Script::Latin, false}}},
        // The number stays left to right and sits at the left end of a right-to-left line.
        RunCase{"ArabicThenNumber", "المرحلة 12", {{"12", Script::Arabic, false}, {"المرحلة ", Script::Arabic, true}}},
        RunCase{"NumberInsideArabic",
                "اقفز 100 مرة",
                {{" مرة", Script::Arabic, true}, {"100", Script::Arabic, false}, {"اقفز ", Script::Arabic, true}}},
        // A number after an Arabic word belongs to it, even inside an English line.
        RunCase{"ArabicWordInEnglish",
                "Level مرحلة 3",
                {{"Level ", Script::Latin, false}, {"3", Script::Arabic, false}, {"مرحلة ", Script::Arabic, true}}},
        RunCase{"Scripts",
                "Уровень 5 स्तर ステージ",
                {{"Уровень 5 ", Script::Cyrillic, false},
                 {"स्तर ", Script::Devanagari, false},
                 {"ステージ", Script::Cjk, false}}},
        RunCase{"LeadingDigitsTakeTheNextScript", "12 ステージ", {{"12 ステージ", Script::Cjk, false}}},
        RunCase{"DigitsOnly", "2024", {{"2024", Script::Latin, false}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(TextRuns, TrailingSpacesTakeTheParagraphDirection) {
    std::u32string chars = engine::utf8::Decode("مرحلة 7 ");
    engine::ParagraphInfo p = engine::AnalyseParagraph(chars);
    EXPECT_TRUE(p.rightToLeft);
    auto runs = engine::VisualRuns(p, 0, chars.size());
    ASSERT_FALSE(runs.empty());
    EXPECT_TRUE(runs.front().rightToLeft) << "the space after the digit hangs at the left, right-to-left";
    // The text has eight characters, so the leftmost run must end at 8, which places the final
    // space in it.
    EXPECT_EQ(runs.front().end, chars.size());
}

TEST(Utf8, DamagedBytesBecomeReplacementCharacters) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape. The cut-off three-byte sequence at the end yields one replacement for each of
    // its two bytes.
    EXPECT_EQ(engine::utf8::Decode("a\xFF"
                                   "b\xE3\x81"),
              (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
    // Decoded leniently, these two bytes would give 0x2F, a plain slash.
    EXPECT_EQ(engine::utf8::Decode("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD})) << "overlong forms are refused";
    EXPECT_EQ(engine::utf8::Encode(engine::utf8::Decode("ステージ स्तर")), "ステージ स्तर");
}

}  // namespace
