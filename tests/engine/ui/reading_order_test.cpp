// The UI layer's layout rules for words and popups: elements that follow the reading order
// mirror in a right-to-left language (and only those), a column closes the gap of a hidden
// control, and a popup is placed inside its bounds clear of other controls.
#include <gtest/gtest.h>

#include <vector>

#include "engine/text/localization.h"
#include "engine/ui/clear_placement.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/vertical_stack.h"
#include "ui_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Each test starts from a three-language table with English current, so the positions it reads
// first are the unmirrored ones that later languages are compared with.
class ReadingOrder : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The table goes in before a language is chosen from it. Arabic is the one right-to-left
        // column; Japanese is there to show that a change of language alone mirrors nothing.
        engine::Localization::Instance().LoadTableText(
            "Key,ENGLISH,ARABIC,JAPANESE\nLanguageName,English,العربية,日本語\n", "languages.csv");
        engine::Localization::Instance().SetCurrentLanguage("ENGLISH");
    }
    // The localization instance is reached statically and outlives the test, so its table and
    // language are cleared here rather than carried into the next one.
    void TearDown() override { engine::Localization::Instance().Clear(); }
    // The rectangle's x is its left edge, hence the half width added. Centres are compared because
    // a reflection swaps the left and right edges, while the centre lands exactly opposite.
    static float CentreX(engine::GameObject& object) {
        return engine::WorldRect(*object.GetComponent<engine::RectTransform>()).x +
               engine::WorldRect(*object.GetComponent<engine::RectTransform>()).width / 2;
    }
};

TEST_F(ReadingOrder, FollowersMirrorInArabicOnlyAndReturnWithTheLanguage) {
    auto& row = engine::ui::CreateElement("Row", &canvas->Object(), {900, 200});
    auto& icon = engine::ui::CreateElement("Icon", &row, {100, 100}, {-370, 0});
    // Held by the row's top-left corner instead of its middle, so mirroring the offset alone would
    // not bring it to the opposite corner.
    auto& corner = engine::ui::CreateElement("Corner", &row, {60, 60});
    auto* cornerRect = corner.GetComponent<engine::RectTransform>();
    cornerRect->SetAnchor({0, 1});
    cornerRect->SetPivot({0, 1});
    cornerRect->SetAnchoredPosition({10, -10});
    // Same size and offset as the icon, so the two differ only in the follow flag.
    auto& moon = engine::ui::CreateElement("Moon", &row, {100, 100}, {-370, 0});  // does not follow
    auto& label = engine::ui::CreateElement("Label", &row, {600, 60}, {60, 0}).AddComponent<engine::UiText>();
    label.SetAlignment(engine::TextAnchor::Left);
    for (auto* object : {&icon, &corner, &label.Object()})
        object->GetComponent<engine::RectTransform>()->SetFollowsReadingDirection(true);
    Frames(1);
    const float middle = CentreX(row);
    const float iconX = CentreX(icon), cornerX = CentreX(corner), labelX = CentreX(label.Object());
    const float moonX = CentreX(moon);
    // An icon already on the middle line would mirror onto itself and prove nothing.
    EXPECT_LT(iconX, middle);

    struct Case {
        const char* language;
        bool mirrored;
    } cases[] = {{"ARABIC", true}, {"JAPANESE", false}, {"ENGLISH", false}};
    // Arabic comes first, so the two languages after it also show that the mirroring is undone.
    for (const Case& c : cases) {
        engine::Localization::Instance().SetCurrentLanguage(c.language);
        Frames(1);
        EXPECT_EQ(engine::Localization::Instance().IsRightToLeft(), c.mirrored) << c.language;
        // Reflection about the row's middle: with the middle at 540, the icon's centre at 170 goes
        // to 910.
        auto expect = [&](float before) { return c.mirrored ? 2 * middle - before : before; };
        EXPECT_NEAR(CentreX(icon), expect(iconX), 0.5f) << c.language;
        EXPECT_NEAR(CentreX(corner), expect(cornerX), 0.5f) << c.language << ": the anchor and pivot mirror too";
        EXPECT_NEAR(CentreX(label.Object()), expect(labelX), 0.5f) << c.language;
        EXPECT_NEAR(CentreX(moon), moonX, 0.5f) << c.language << ": what does not follow the reading stays";
        EXPECT_EQ(label.Rect().IsMirrored(), c.mirrored);
    }
}

TEST_F(ReadingOrder, AColumnClosesTheGapOfAHiddenControl) {
    auto& column = engine::ui::CreateElement("Column", &canvas->Object(), {560, 0});
    auto& stack = column.AddComponent<engine::VerticalStack>();
    stack.spacing = 40;
    auto& first = engine::ui::CreateElement("First", &column, {560, 150});
    auto& second = engine::ui::CreateElement("Second", &column, {560, 130});
    // World y runs up, so the top edge is y plus the height.
    auto top = [](engine::GameObject& o) {
        Rect r = engine::WorldRect(*o.GetComponent<engine::RectTransform>());
        return r.y + r.height;
    };
    Frames(1);
    // Read once and kept: hiding the first control must not shift where the column starts.
    const float columnTop = top(column);
    EXPECT_NEAR(top(first), columnTop, 0.5f);
    // The first control's height and one spacing: 190 units below the column's top. Both must go
    // when the first is hidden.
    EXPECT_NEAR(top(second), columnTop - 150 - 40, 0.5f);
    first.SetActive(false);
    Frames(1);
    EXPECT_NEAR(top(second), columnTop, 0.5f) << "the second moves up into the first's place";
    first.SetActive(true);
    Frames(1);
    EXPECT_NEAR(top(second), columnTop - 150 - 40, 0.5f);
}

TEST(ClearPlacement, TakesTheFirstPlaceInsideTheBoundsThatCoversNoControl) {
    const Rect screen{0, 0, 1080, 1920};
    const Vec2 size{560, 100};
    const std::vector<Rect> controls = {{230, 650, 620, 200}, {620, 310, 300, 220}};  // a button, the tile
    const Vec2 above{900, 590}, below{900, 250};
    // Centres are tried in order. Each is first pushed inside the screen: 900 plus half of 560
    // passes 1080, so x becomes 800. At y 590 the popup spans 540 to 640, between the tile's top
    // at 530 and the button's bottom at 650. At 700 it meets the button and at 400 the tile.
    struct Case {
        const char* name;
        std::vector<Vec2> centres;
        Vec2 expected;
    } cases[] = {
        {"above fits, pushed in from the right edge", {above, below}, {800, 590}},
        {"over a control, so the next one", {{900, 700}, below}, {800, 250}},
        {"nothing fits: the last one, inside", {{900, 700}, {900, 400}}, {800, 400}},
    };
    for (const Case& c : cases) {
        Vec2 at = engine::PlaceClear(size, c.centres, screen, controls);
        EXPECT_NEAR(at.x, c.expected.x, 0.01f) << c.name;
        EXPECT_NEAR(at.y, c.expected.y, 0.01f) << c.name;
    }
    EXPECT_FALSE(engine::Overlaps({0, 0, 10, 10}, {10, 0, 10, 10})) << "a shared edge is no overlap";
    EXPECT_TRUE(engine::Overlaps({0, 0, 10, 10}, {9, 9, 10, 10}));
}

}  // namespace
