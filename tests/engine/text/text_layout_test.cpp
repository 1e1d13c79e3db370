/*
 * Checks the way of a text from string to pixels: TextLayout::Build splits it into lines and runs,
 * RasterizeText draws the layout, and TextImage decides when drawing again is needed. Fonts come
 * from the shared FontLibrary and the language from the shared Localization, so the fixture puts
 * both back after each test. Most expectations compare one measurement with another instead of
 * with fixed pixel counts; wrap widths, for instance, are fractions of the text's own one-line
 * width.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/font_library.h"
#include "engine/text/localization.h"
#include "engine/text/text_image.h"
#include "engine/text/text_raster.h"
#include "support/temp_dir.h"

namespace {

using engine::FontFamily;
using engine::TextLayout;
using engine::TextStyle;

constexpr const char* FONTS = MOONHOP_BIN_DIR "/fonts";

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FontLibrary::Instance().SetFolder(FONTS); }
    void TearDown() override {
        // Some tests point the library at a temporary folder that is deleted when they end, so the
        // shipped fonts are set again here.
        engine::FontLibrary::Instance().SetFolder(FONTS);
        engine::Localization::Instance().Clear();
    }
    // A wrap of 0 means no wrapping, which is how the tests measure a text's full width on one
    // line.
    static TextStyle Style(float size = 40, float wrap = 0) {
        TextStyle s;
        s.fontSize = size;
        s.wrapWidth = wrap;
        return s;
    }
    // Columns of the pixels holding any ink.
    static std::pair<int, int> InkColumns(const engine::TextPixels& px) {
        // These starting values make an image without ink return first greater than last.
        int first = px.width, last = -1;
        for (int y = 0; y < px.height; ++y) {
            for (int x = 0; x < px.width; ++x) {
                // Only pixels more than about half opaque count, so faint edges of glyphs do not
                // widen the result.
                if (px.AlphaAt(x, y) > 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }
};

TEST_F(TextLayoutTest, MeasuredWidthGrowsWithTheTextAndTheFontSize) {
    float previous = 0;
    for (const char* text : {"J", "Jump", "Jump higher", "Jump higher and higher"}) {
        TextLayout layout = TextLayout::Build(text, Style());
        EXPECT_GT(layout.Width(), previous) << text;
        EXPECT_EQ(layout.Lines().size(), 1u);
        previous = layout.Width();
    }
    TextLayout small = TextLayout::Build("Release", Style(20));
    TextLayout big = TextLayout::Build("Release", Style(80));
    // Sizes 80 and 20 should give a ratio of 4; the slack is there because widths need not scale
    // exactly.
    EXPECT_NEAR(big.Width() / small.Width(), 4.0f, 0.3f);
    EXPECT_GT(big.Height(), 3 * small.Height());
    EXPECT_EQ(TextLayout::Build("", Style()).Height(), 0);
}

// Widths are kept from one layout to the next; fonts replaced under the same names give
// widths of their own, never the old fonts' kept ones.
TEST_F(TextLayoutTest, AWidthKeptFromAnEarlierLayoutFollowsTheFontsInUse) {
    const float first = TextLayout::Build("Stage 12", Style()).Width();
    // The second build may use the kept width and must give exactly the same number.
    EXPECT_EQ(TextLayout::Build("Stage 12", Style()).Width(), first);
    moonhop::testing::TempDir dir;
    // The Devanagari font's Latin letters stand in for the Latin font's: other shapes, other widths.
    std::filesystem::copy_file(std::filesystem::path(FONTS) / "NotoSansDevanagari-Regular.ttf",
                               dir / "NotoSans-Regular.ttf");
    // This folder offers another font under the same file name, so a width kept by name alone
    // would wrongly be reused.
    engine::FontLibrary::Instance().SetFolder(dir.Path());
    const float other = TextLayout::Build("Stage 12", Style()).Width();
    engine::FontLibrary::Instance().SetFolder(FONTS);
    EXPECT_NE(other, first);
    // Going back checks the other direction: the replacement's widths must not stick to the
    // shipped font.
    EXPECT_EQ(TextLayout::Build("Stage 12", Style()).Width(), first);
}

TEST_F(TextLayoutTest, WrapsOnSpacesWithinTheWidth) {
    const char* text = "Tap and hold to charge the jump, then release";
    TextLayout one = TextLayout::Build(text, Style());
    // Two lines of this width hold about 2 / 2.5, or 80%, of the text, so at least three are
    // needed.
    float wrap = one.Width() / 2.5f;
    TextLayout wrapped = TextLayout::Build(text, Style(40, wrap));
    EXPECT_GE(wrapped.Lines().size(), 3u);
    // Each line is followed by one space, so the result must be the original plus a final space. A
    // break inside a word, a lost character or a space kept at a break would all show up as a
    // difference.
    std::string joined;
    for (const auto& line : wrapped.Lines()) {
        EXPECT_LE(line.width, wrap) << "every line fits";
        EXPECT_GT(line.width, 0);
        for (const auto& run : line.runs) joined += run.text;
        joined += ' ';
    }
    EXPECT_EQ(joined, std::string(text) + " ") << "breaks fall on spaces, and the spaces at the breaks are dropped";
    // The box is as wide as the wrap width asked for, not as the widest line.
    EXPECT_FLOAT_EQ(wrapped.BoxWidth(), wrap);
    EXPECT_GT(wrapped.Height(), 2.5f * one.Height());

    TextStyle loose = Style(40, wrap);
    loose.lineSpacing = 1.5f;
    EXPECT_GT(TextLayout::Build(text, loose).Height(), wrapped.Height() * 1.3f);
    // The two line breaks in a row make the third line an empty one, which still counts.
    EXPECT_EQ(TextLayout::Build("one\ntwo\n\nfour", Style()).Lines().size(), 4u) << "line breaks, blank lines kept";
}

TEST_F(TextLayoutTest, CjkTextWrapsBetweenCharactersButNotBeforeClosingMarks) {
    const char* text = "現在見られる動画はありません。しばらくしてからもう一度お試しください。";
    TextLayout one = TextLayout::Build(text, Style());
    // The text has no spaces to break on. Three lines hold at most 3 / 3.2, about 94% of it, so
    // there must be a fourth.
    float wrap = one.Width() / 3.2f;
    TextLayout wrapped = TextLayout::Build(text, Style(40, wrap));
    ASSERT_GE(wrapped.Lines().size(), 4u);
    for (const auto& line : wrapped.Lines()) {
        EXPECT_LE(line.width, wrap);
        ASSERT_FALSE(line.runs.empty());
        // rfind with position 0 can match only at the very start, so a result other than 0 means
        // the line does not begin with the mark.
        EXPECT_NE(line.runs.front().text.rfind("。", 0), 0u) << "a line never starts with a full stop";
    }
}

// "ゲームを終了します / か？" and "コインが足りません / か？" left a particle and its mark alone
// on a line. For each width that makes the question two lines, no line starts with the closing
// particle, and the last line is never a sliver of the first.
TEST_F(TextLayoutTest, JapaneseLinesKeepTheirClosingParticleAndLeaveNoOrphan) {
    // Runs are stored from left to right, so joining them gives the reading order for Japanese,
    // though it would not for Arabic.
    auto lineText = [](const engine::LaidLine& line) {
        std::string text;
        for (const auto& run : line.runs) text += run.text;
        return text;
    };
    for (const char* question : {"ゲームを終了しますか？", "コインが足りませんか？"}) {
        const float full = TextLayout::Build(question, Style()).Width();
        // Every share is above one half, so two lines can hold the question. At 0.97 almost all of
        // it fits on the first line, which is where simple filling would leave the smallest rest.
        for (float share : {0.55f, 0.7f, 0.8f, 0.9f, 0.97f}) {
            TextLayout wrapped = TextLayout::Build(question, Style(40, full * share));
            ASSERT_EQ(wrapped.Lines().size(), 2u) << question << " at " << share;
            const std::string last = lineText(wrapped.Lines()[1]);
            EXPECT_NE(last.rfind("か", 0), 0u) << question << " at " << share << ": " << last;
            EXPECT_GE(wrapped.Lines()[1].width, 0.3f * wrapped.Lines()[0].width) << question << " at " << share;
        }
    }
    // A particle inside a sentence may still start a line, and one that fits stays one line.
    EXPECT_EQ(TextLayout::Build("ゲームを終了しますか？", Style(40, 2000)).Lines().size(), 1u);
}

// A short last line is balanced away in every script, never by adding a line.
TEST_F(TextLayoutTest, AShortLastLineIsBalancedWithTheOthers) {
    const char* text = "Watch a video to keep climbing up";
    const float full = TextLayout::Build(text, Style()).Width();
    // Filling the first line as far as possible would leave roughly a tenth of the text for the
    // second.
    TextLayout greedyWouldOrphan = TextLayout::Build(text, Style(40, full * 0.9f));
    ASSERT_EQ(greedyWouldOrphan.Lines().size(), 2u);
    // The last line must exceed 0.3 * 0.9 = 27% of the full width, which takes moving words down
    // from the first line.
    EXPECT_GT(greedyWouldOrphan.Lines()[1].width, 0.3f * full * 0.9f);
    for (const auto& line : greedyWouldOrphan.Lines()) EXPECT_LE(line.width, full * 0.9f);
}

TEST_F(TextLayoutTest, ArabicWithDigitsIsLaidRightToLeftWithTheNumberLeftOfTheWord) {
    TextLayout layout = TextLayout::Build("المرحلة 12", Style());
    ASSERT_EQ(layout.Lines().size(), 1u);
    // Runs are in the order seen on screen, from the left: the number is typed last but comes
    // first. The space between them belongs to the Arabic run.
    const auto& runs = layout.Lines()[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "12");
    EXPECT_FALSE(runs[0].rightToLeft);
    EXPECT_EQ(runs[1].text, "المرحلة ");
    EXPECT_TRUE(runs[1].rightToLeft);
    EXPECT_EQ(runs[1].family, FontFamily::Arabic);
    EXPECT_FLOAT_EQ(runs[1].x, runs[0].width) << "runs sit side by side";
    EXPECT_EQ(layout.MissingGlyphs(), 0);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    TextStyle style = Style(40, 600);
    style.alignH = engine::TextAlignH::Right;
    TextLayout right = TextLayout::Build("Release", style);
    auto px = engine::RasterizeText(right);
    // The image covers the whole 600 wide box and not just the word, so the ink's columns show the
    // alignment.
    EXPECT_EQ(px.width, 600);
    auto [first, last] = InkColumns(px);
    EXPECT_GT(first, 400) << "right-aligned ink hugs the right edge";
    EXPECT_GE(last, 590);

    style.alignH = engine::TextAlignH::Center;
    TextLayout centre = TextLayout::Build("Release", style);
    EXPECT_NEAR(centre.LineOffset(centre.Lines()[0]), (600 - centre.Width()) / 2, 1.0f);
}

TEST_F(TextLayoutTest, EveryShippedTermHasAGlyphForEveryCharacter) {
    auto& loc = engine::Localization::Instance();
    ASSERT_TRUE(loc.LoadTable(MOONHOP_BIN_DIR "/i18n/terms.csv"));
    for (const char* term : {"LanguageName", "InGame_stage", "TapAndHold", "ChooseDirection", "SwipeDown", "Release",
                             "JUMP", "BOOST", "CLEAR", "COMPLETE", "JUMP_info", "Limit_RewardedAd"}) {
        for (const auto& language : loc.Languages()) {
            TextStyle style = Style(32);
            // The current language never changes in this loop, so the style has to name the
            // language each text is written in.
            style.language = language;
            std::string text = loc.TranslateIn(language, term);
            TextLayout layout = TextLayout::Build(text, style);
            EXPECT_EQ(layout.MissingGlyphs(), 0) << term << " in " << language << ": " << text;
            EXPECT_GT(layout.Width(), 0) << term << " in " << language;
        }
    }
}

TEST_F(TextLayoutTest, RasterHasInkWhereTheTextIs) {
    for (const char* text : {"Tap and hold", "انقر مع الاستمرار", "दबाकर रखें", "按住不放", "길게 누르세요"}) {
        TextLayout layout = TextLayout::Build(text, Style());
        auto px = engine::RasterizeText(layout);
        ASSERT_FALSE(px.Empty()) << text;
        // A fractional width is rounded up so that the last column is not cut off: 100.2 would
        // need 101 pixels.
        EXPECT_EQ(px.width, static_cast<int>(std::ceil(layout.Width())));
        auto [first, last] = InkColumns(px);
        // Ink must reach both the first and the last quarter, for right-to-left text too; runs
        // drawn on top of each other or shifted aside would leave one of them empty.
        EXPECT_LT(first, px.width / 4) << text;
        EXPECT_GT(last, px.width * 3 / 4) << text;
    }
}

// Update returns true when it drew, and each drawing raises the version by one, so the version at
// the end proves the number of redraws.
TEST_F(TextLayoutTest, TheImageIsRedrawnOnlyWhenTextStyleOrFaceChange) {
    engine::TextImage image;
    TextStyle style = Style();
    EXPECT_TRUE(image.Update("Stage 7", style));
    uint32_t version = image.Version();
    for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(image.Update("Stage 7", style));
    EXPECT_EQ(image.Version(), version) << "unchanged text is not drawn again";

    EXPECT_TRUE(image.Update("Stage 8", style));
    style.alignV = engine::TextAlignV::Bottom;
    style.alignH = engine::TextAlignH::Right;
    // Two alignment fields have changed, yet the pixels of a single line stay the same, so no
    // redraw is due.
    EXPECT_FALSE(image.Update("Stage 8", style)) << "one line: alignment only places the box";
    EXPECT_TRUE(image.Update("Stage\n8", style)) << "several lines: alignment places lines in the box";
    style.alignH = engine::TextAlignH::Left;
    EXPECT_TRUE(image.Update("Stage\n8", style));
    style.fontSize = 48;
    EXPECT_TRUE(image.Update("Stage 8", style));
    EXPECT_FALSE(image.Update("Stage 8", style));

    auto& loc = engine::Localization::Instance();
    // Loading the table makes JAPANESE, its first language, the current one. The style names no
    // language, so the face follows that choice.
    loc.LoadTableText("Key,JAPANESE,KOREAN\nA,a,b\n", "faces.csv");
    EXPECT_TRUE(image.Update("关卡", style));
    loc.SetCurrentLanguage("KOREAN");
    EXPECT_TRUE(image.Update("关卡", style)) << "a new language may draw the same characters with another face";
    EXPECT_EQ(image.Layout().Face(), engine::CjkFace::Korean);
    // The six redraws since the first: "Stage 8", the two-line text, its left alignment, size 48,
    // the Chinese characters, and the switch to Korean.
    EXPECT_EQ(image.Version(), version + 6);
}

TEST_F(TextLayoutTest, AMissingFontIsReportedOnceAndTheTextFallsBack) {
    moonhop::testing::TempDir dir;
    std::filesystem::copy_file(std::filesystem::path(FONTS) / "NotoSans-Regular.ttf", dir / "NotoSans-Regular.ttf");
    // Reports made once are remembered beyond a single test, so that memory is cleared before
    // counting.
    engine::log::ResetOnce();
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous one must be back in place before this
    // test returns.
    auto previous = engine::log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    engine::FontLibrary::Instance().SetFolder(dir.Path());

    TextLayout arabic = TextLayout::Build("المرحلة 12", Style());
    // A second text that needs the same absent font must not lead to a second report.
    TextLayout again = TextLayout::Build("مرحلة", Style());
    EXPECT_GT(arabic.MissingGlyphs(), 0) << "the Arabic letters have no font now";
    EXPECT_EQ(arabic.Lines()[0].runs.back().family, FontFamily::Sans) << "drawn with the font that exists";
    EXPECT_GT(arabic.Width(), 0);
    EXPECT_FALSE(engine::RasterizeText(again).Empty());

    // This folder does not exist, so even the fallback font is gone.
    engine::FontLibrary::Instance().SetFolder(dir / "nowhere");
    TextLayout nothing = TextLayout::Build("Stage 1", Style());
    EXPECT_EQ(nothing.Width(), 0) << "no font at all: an empty text, not a crash";
    EXPECT_TRUE(engine::RasterizeText(nothing).Empty());
    engine::log::SetSink(std::move(previous));

    const std::string arabicFile = (dir / "NotoSansArabic-Regular.ttf").string();
    const std::string sansFile = (dir / "nowhere" / "NotoSans-Regular.ttf").string();
    int arabicReports = 0, sansReports = 0;
    for (const auto& l : lines) {
        // Each comparison adds 0 or 1, so the sum is the number of log lines naming that file. The
        // space after the path makes the match end where the file name ends.
        arabicReports += l.find(arabicFile + " ") != std::string::npos;
        sansReports += l.find(sansFile + " ") != std::string::npos;
    }
    EXPECT_EQ(arabicReports, 1);
    EXPECT_EQ(sansReports, 1);
}

}  // namespace
