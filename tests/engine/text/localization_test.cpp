/*
 * Checks translations from the parsing of CSV text through lookup, fallback and parameters to the
 * components that show them. Most cases share the one Localization instance, which the fixture
 * clears and loads with a small table before each test, so no language choice or term carries
 * over. A log capture counts reports, because several problems must be reported once however often
 * they occur. The last test binds probes to terms and changes the language to see which of them
 * are written again.
 */
#include "engine/text/localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/text/localized_text.h"
#include "engine/text/text_target.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using engine::Localization;

// The English JUMP_info is quoted because it contains a comma, and it has {VALUE} twice to test
// repeated replacement. Gap leaves Spanish and Arabic empty to exercise the fallback.
constexpr const char* TABLE =
    "Key,ENGLISH,SPANISH,ARABIC\n"
    "InGame_stage,Stage,Nivel,المرحلة\n"
    "JUMP_info,\"Jump {VALUE} times, {VALUE}!\",Salta {VALUE} veces,اقفز {VALUE} مرة\n"
    "Gap,Only English,,\n";

using moonhop::testing::LogCapture;

class LocalizationTest : public ::testing::Test {
protected:
    // The log member is constructed before SetUp runs, so it already listens while the table
    // loads.
    void SetUp() override {
        loc.Clear();
        ASSERT_TRUE(loc.LoadTableText(TABLE, "test.csv"));
    }
    void TearDown() override { loc.Clear(); }
    Localization& loc = Localization::Instance();
    LogCapture log;
};

TEST_F(LocalizationTest, TranslatesInTheLanguageChosenByName) {
    EXPECT_EQ(loc.CurrentLanguage(), "ENGLISH") << "a fresh table starts in its first language";
    EXPECT_EQ(loc.Translate("InGame_stage"), "Stage");
    EXPECT_TRUE(loc.SetCurrentLanguage("SPANISH"));
    EXPECT_EQ(loc.Translate("InGame_stage"), "Nivel");
    // TranslateIn reads another language without choosing it: the current one is still SPANISH
    // further down.
    EXPECT_EQ(loc.TranslateIn("ARABIC", "InGame_stage"), "المرحلة");

    EXPECT_FALSE(loc.SetCurrentLanguage("KLINGON"));
    // Asked twice on purpose: both calls fail, but the name is logged only once.
    EXPECT_FALSE(loc.SetCurrentLanguage("KLINGON"));
    EXPECT_EQ(loc.CurrentLanguage(), "SPANISH") << "an unknown name changes nothing";
    EXPECT_EQ(log.Count("KLINGON"), 1);
}

TEST_F(LocalizationTest, FillsTheValueParameterEverywhereItAppears) {
    EXPECT_EQ(loc.Translate("JUMP_info", {{"VALUE", "100"}}), "Jump 100 times, 100!");
    loc.SetCurrentLanguage("ARABIC");
    EXPECT_EQ(loc.Translate("JUMP_info", {{"VALUE", "3"}}), "اقفز 3 مرة");
    EXPECT_EQ(loc.Translate("JUMP_info"), "اقفز {VALUE} مرة") << "no value given: the placeholder stays";
    // Traced: {A} has no parameter and is copied as it is, {B} becomes x, and "{C" never closes,
    // so it is copied too, giving "{A}x {C".
    EXPECT_EQ(engine::ApplyTermParams("{A}{B} {C", {{"B", "x"}}), "{A}x {C") << "unknown names and open braces stay";
}

TEST_F(LocalizationTest, AMissingTermShowsItsKeyAndIsReportedOnce) {
    EXPECT_EQ(loc.Translate("No_such_term"), "No_such_term");
    // Parameters make no difference to a missing term: the key comes back, and the earlier report
    // is not repeated.
    EXPECT_EQ(loc.Translate("No_such_term", {{"VALUE", "1"}}), "No_such_term");
    EXPECT_EQ(log.Count("No_such_term"), 1);
    EXPECT_FALSE(loc.HasTerm("No_such_term"));

    loc.SetCurrentLanguage("SPANISH");
    EXPECT_EQ(loc.Translate("Gap"), "Only English") << "an empty text falls back to the first language";
    EXPECT_EQ(log.Count("Gap"), 1);
}

TEST_F(LocalizationTest, BrokenTablesAreReportedWithTheFileAndEntry) {
    EXPECT_FALSE(loc.LoadTableText("Key,ENGLISH,SPANISH\nA,a\nA,b,c\n", "bad.csv"));
    EXPECT_EQ(log.Count("bad.csv:2: term \"A\" has 1 texts for 2 languages"), 1);
    EXPECT_EQ(log.Count("bad.csv:3: term \"A\" is listed twice"), 1);
    EXPECT_EQ(loc.Translate("A"), "a") << "what parsed is kept";

    // The first header cell must be "Key"; any other name refuses the whole table.
    EXPECT_FALSE(loc.LoadTableText("Name,ENGLISH\n", "header.csv"));
    EXPECT_EQ(log.Count("header.csv"), 1);
    // A header with no language column: its terms would have no text to read at all.
    EXPECT_FALSE(loc.LoadTableText("Key\nA\nLanguageName\n", "keys_only.csv"));
    EXPECT_EQ(log.Count("keys_only.csv"), 1);
    moonhop::testing::TempDir dir;
    EXPECT_FALSE(loc.LoadTable(dir / "absent.csv"));
    // The term from bad.csv has outlived all three refused loads: the wrong header, the keys
    // without languages and the absent file.
    EXPECT_EQ(loc.Translate("A"), "a") << "a table that cannot be read leaves the old one";
}

TEST(LocalizationTable, TheShippedTableHasEveryLanguageAndTheGameTerms) {
    Localization& loc = Localization::Instance();
    ASSERT_TRUE(loc.LoadTable(MOONHOP_BIN_DIR "/i18n/terms.csv"));
    // The order is compared as well: the first language is the one a fresh table starts in and the
    // one empty texts fall back to.
    std::vector<std::string> want = {"ENGLISH", "SPANISH", "RUSSIAN", "KOREAN", "JAPANESE", "FRENCH",    "PORTUGUESE",
                                     "GERMAN",  "ITALIAN", "HINDI",   "ARABIC", "TURKISH",  "S_CHINESE", "T_CHINESE"};
    EXPECT_EQ(loc.Languages(), want);
    for (const char* term : {"InGame_stage", "TapAndHold", "ChooseDirection", "SwipeDown", "Release", "JUMP", "BOOST",
                             "CLEAR", "COMPLETE", "JUMP_info", "BOOST_info", "CLEAR_info", "Limit_RewardedAd"}) {
        EXPECT_TRUE(loc.HasTerm(term)) << term;
    }
    for (const auto& language : want) {
        // A translation that lost its placeholder would show no number and raise no error, so each
        // language is checked.
        EXPECT_NE(loc.TranslateIn(language, "JUMP_info").find("{VALUE}"), std::string::npos) << language;
    }
    // This test does not use the fixture, so it has to empty the shared instance itself.
    loc.Clear();
}

// A text component stand-in: records what the binding wrote.
class TextProbe : public engine::Component, public engine::TextTarget {
public:
    void SetText(std::string value) override {
        text = std::move(value);
        ++writes;
    }
    const std::string& Text() const override { return text; }
    std::string text;
    // Counts each call, even one with the same text, so a needless rewrite can be told from none.
    int writes = 0;
};

TEST_F(LocalizationTest, BoundTextsFollowEveryLanguageChange) {
    engine::Engine engine;
    auto& stage = engine::GameObject::Create("stage");
    auto& stageText = stage.AddComponent<TextProbe>();
    stage.AddComponent<engine::LocalizedText>().SetTerm("InGame_stage");
    auto& bubble = engine::GameObject::Create("bubble");
    auto& bubbleText = bubble.AddComponent<TextProbe>();
    auto& bubbleTerm = bubble.AddComponent<engine::LocalizedText>();
    bubbleTerm.SetTerm("JUMP_info");
    bubbleTerm.SetParameter("VALUE", "20");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(stageText.text, "Stage");
    EXPECT_EQ(bubbleText.text, "Jump 20 times, 20!");

    // No frame runs between the change and the checks: active bindings must write their text
    // within the call.
    loc.SetCurrentLanguage("SPANISH");
    EXPECT_EQ(stageText.text, "Nivel");
    EXPECT_EQ(bubbleText.text, "Salta 20 veces");

    bubble.SetActive(false);
    loc.SetCurrentLanguage("ARABIC");
    EXPECT_EQ(bubbleText.text, "Salta 20 veces") << "an inactive text is left alone";
    bubble.SetActive(true);
    EXPECT_EQ(bubbleText.text, "اقفز 20 مرة") << "and catches up when it shows again";
    EXPECT_EQ(stageText.text, "المرحلة");

    int writes = stageText.writes;
    loc.SetCurrentLanguage("ARABIC");
    EXPECT_EQ(stageText.writes, writes) << "choosing the current language again is no change";
    // The frame after Destroy lets the removal go through; from here on stageText must not be
    // read, so only the bubble is checked.
    engine::Destroy(&stage);
    engine.Frame(1.0 / 60);
    loc.SetCurrentLanguage("ENGLISH");  // must not reach the destroyed binding
    EXPECT_EQ(bubbleText.text, "Jump 20 times, 20!");
}

}  // namespace
