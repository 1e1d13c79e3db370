#include <gtest/gtest.h>

#include "engine/text/localization.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_text.h"
#include "ui_fixture.h"

namespace {

constexpr const char* TERMS =
    "Key,ENGLISH,SPANISH\n"
    "Menu_play,Play,Jugar\n";

class UiTextTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto& loc = engine::Localization::Instance();
        ASSERT_TRUE(loc.LoadTableText(TERMS, "terms.csv"));
        loc.SetCurrentLanguage("ENGLISH");
        auto& o = engine::ui::CreateElement("Label", &canvas->Object(), {600, 100});
        text = &o.AddComponent<engine::UiText>();
        text->SetFontSize(48);
    }
    void TearDown() override {
        text->Object().SetActive(false);  // unbinds the term before the table goes
        engine::Localization::Instance().Clear();
    }
    // Draws the canvas; returns the text's quad width in screen pixels (0 when nothing drew).
    float DrawnWidth() {
        canvas->UpdateLayout();
        list.Clear();
        canvas->Draw(list);
        for (const auto& c : list.Commands()) {
            if (c.texture == text->MainTexture() && c.vertexCount == 4) {
                return list.Vertices()[c.firstVertex + 2].position.x - list.Vertices()[c.firstVertex].position.x;
            }
        }
        return 0;
    }
    engine::UiText* text = nullptr;
    engine::UiDrawList list;
};

TEST_F(UiTextTest, ABoundTermFollowsTheLanguage) {
    text->SetTerm("Menu_play");
    Frames(1);
    EXPECT_EQ(text->Text(), "Play");
    EXPECT_GT(DrawnWidth(), 0);
    float english = text->PreferredSize().x;
    EXPECT_GT(english, 0);
    engine::Localization::Instance().SetCurrentLanguage("SPANISH");
    Frames(1);
    EXPECT_EQ(text->Text(), "Jugar");
    EXPECT_GT(text->PreferredSize().x, english);  // the longer word is laid out anew
}

TEST_F(UiTextTest, AnUnchangedTextIsNotRenderedAgain) {
    text->SetText("Coins 120");
    DrawnWidth();
    const engine::Texture* first = text->MainTexture();
    ASSERT_NE(first, nullptr);
    text->SetColor({1, 0, 0, 0.5f});  // colour and alpha are only a tint
    DrawnWidth();
    EXPECT_EQ(text->MainTexture(), first);
    EXPECT_FLOAT_EQ(list.Vertices().back().color.a, 0.5f);
    text->SetText("");
    EXPECT_EQ(DrawnWidth(), 0);
}

TEST_F(UiTextTest, TextIsDrawnAtTheScreensScale) {
    text->SetText("Stage 12");
    text->wrap = false;  // the drawn box is then the line itself
    float reference = DrawnWidth();
    EXPECT_NEAR(text->PreferredSize().x, reference, 2);
    engine::ScreenMetrics tablet;
    tablet.pixels = {1536, 2048};
    engine::DeviceScreen::Set(tablet);
    float wide = DrawnWidth();
    // The canvas grows 2048 / 1920 times; the text follows (rendered anew, not stretched).
    EXPECT_NEAR(wide / reference, 2048.0f / 1920.0f, 0.04f);
    EXPECT_NEAR(text->PreferredSize().x * canvas->ScaleFactor(), wide, 2);
    EXPECT_LT(reference, 600);
}

}  // namespace
