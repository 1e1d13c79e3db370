/*
 * Builds one screen that exercises the UI toolkit: text in several scripts, corner markers,
 * buttons, fill bars, a draggable strip and a fading panel. BuildUiDemo makes the event system and
 * the canvas, then hands the canvas object to one helper per section. State that changes after
 * building sits mainly in a driver component on that canvas. The button and bar helpers give the
 * driver the tap label and the dial, which it then updates on taps and on frames. The strip and
 * the fade run without it, one from a scroll velocity and the other from an endless tween.
 */
#include <cmath>
#include <string>

#include "engine/anim/tween.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/demos/demos.h"

namespace moonhop {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Layout numbers of the demonstration screen, in reference units (1080 x 1920).
constexpr float MARGIN = 40;
constexpr Vec2 BUTTON_SIZE{300, 120};
constexpr float BAR_WIDTH = 680;
constexpr float SLOT_SIZE = 220;
// Distance from centre to centre, so neighbouring slots keep 260 - 220 = 40 units between them.
constexpr float SLOT_SPACING = 260;
constexpr int SLOT_COUNT = 9;

const Color PANEL{0.16f, 0.22f, 0.42f, 1};
const Color ACCENT{0.98f, 0.78f, 0.25f, 1};
const Color LIGHT{0.92f, 0.94f, 1, 1};

// The component is dereferenced unchecked, so the object must already carry a RectTransform.
engine::RectTransform& RectOf(GameObject& o) { return *o.GetComponent<engine::RectTransform>(); }

engine::UiText& Label(GameObject* parent, const std::string& text, float size, Vec2 box, Vec2 position,
                      Color color = LIGHT) {
    GameObject& o = engine::ui::CreateElement("Text", parent, box, position);
    auto& label = o.AddComponent<engine::UiText>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    return label;
}

/// Drives the moving parts: the dial's fill on real time, the tap counter.
class UiDemoDriver : public engine::Component {
public:
    // Both pointers are borrowed and stay null until the section helpers set them, hence the
    // checks before use.
    engine::Image* dial = nullptr;
    engine::UiText* counter = nullptr;
    int taps = 0;

    void OnUpdate() override {
        float t = static_cast<float>(engine::Time::RealNow());
        // Maps the sine's -1..1 onto a fill of 0..1: half full at t = 0, full where t * 1.5
        // reaches pi / 2.
        if (dial) dial->SetFillAmount(0.5f + 0.5f * std::sin(t * 1.5f));
    }
    void Tapped() {
        ++taps;
        if (counter) counter->SetText("Taps: " + std::to_string(taps));
    }
};

void BuildHeader(GameObject& canvas) {
    auto& title = Label(&canvas, "UI toolkit", 84, {1000, 120}, {0, -MARGIN});
    RectOf(title.Object()).SetAnchor({0.5f, 1});
    RectOf(title.Object()).SetPivot({0.5f, 1});
    // The same words in two more scripts, each shaped with its own font.
    auto& arabic = Label(&canvas, "اضغط على الزر 12", 56, {1000, 90}, {0, -MARGIN - 130});
    RectOf(arabic.Object()).SetAnchor({0.5f, 1});
    RectOf(arabic.Object()).SetPivot({0.5f, 1});
    auto& hindi = Label(&canvas, "बटन दबाएँ", 56, {1000, 90}, {0, -MARGIN - 230});
    RectOf(hindi.Object()).SetAnchor({0.5f, 1});
    RectOf(hindi.Object()).SetPivot({0.5f, 1});
}

void BuildCorners(GameObject& canvas) {
    // One marker in each corner: on every screen shape all four must be fully visible.
    const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (Vec2 c : corners) {
        auto& mark = engine::ui::CreateImage("Corner", &canvas, ACCENT, {60, 60});
        // Using the corner as both anchor and pivot pins the mark's own corner to the canvas's.
        // The offset then points inward on each axis: (1, 1) gives (-16, -16) and (0, 1) gives
        // (16, -16).
        RectOf(mark.Object()).SetAnchor(c);
        RectOf(mark.Object()).SetPivot(c);
        RectOf(mark.Object()).SetAnchoredPosition({c.x > 0 ? -16.0f : 16.0f, c.y > 0 ? -16.0f : 16.0f});
    }
}

void BuildButtons(GameObject& canvas, UiDemoDriver& driver) {
    GameObject& row = engine::ui::CreateElement("Buttons", &canvas, {1000, 300}, {0, 420});
    // Centres 330 apart with buttons 300 wide leave gaps of 30.
    auto& play = engine::ui::CreateButton("Play", &row, ACCENT, BUTTON_SIZE, {-330, 40});
    Label(&play.Object(), "Play", 52, BUTTON_SIZE, {}, Color(0.15f, 0.1f, 0.05f));
    // The listener holds the driver by reference, so the driver has to live as long as the button
    // can be clicked.
    play.AddListener([&driver] { driver.Tapped(); });
    auto& shop = engine::ui::CreateButton("Shop", &row, Color(0.45f, 0.85f, 0.55f), BUTTON_SIZE, {0, 40});
    Label(&shop.Object(), "Shop", 52, BUTTON_SIZE, {}, Color(0.05f, 0.15f, 0.05f));
    shop.AddListener([&driver] { driver.Tapped(); });
    auto& locked = engine::ui::CreateButton("Locked", &row, ACCENT, BUTTON_SIZE, {330, 40});
    Label(&locked.Object(), "Locked", 52, BUTTON_SIZE, {}, Color(0.15f, 0.1f, 0.05f));
    locked.SetInteractable(false);  // shows its disabled colours
    driver.counter = &Label(&row, "Taps: 0", 44, {600, 70}, {0, -90});
}

void BuildBars(GameObject& canvas, UiDemoDriver& driver) {
    GameObject& panel = engine::ui::CreateImage("Bars", &canvas, PANEL, {1000, 300}, {0, 100}).Object();
    Label(&panel, "Stage progress", 40, {BAR_WIDTH, 60}, {0, 100});
    engine::ui::CreateImage("Track", &panel, Color(0.05f, 0.07f, 0.15f), {BAR_WIDTH, 44}, {-110, 30});
    // Same size and place as the track, so at 0.65 it covers 442 of the 680 units and the other
    // 238 show the track.
    auto& fill = engine::ui::CreateImage("Fill", &panel, ACCENT, {BAR_WIDTH, 44}, {-110, 30});
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.SetFillAmount(0.65f);
    // Fixed text, not read from the fill: change it together with the 0.65 above.
    Label(&panel, "65%", 40, {200, 60}, {-110, -50});
    engine::ui::CreateImage("DialBack", &panel, Color(0.05f, 0.07f, 0.15f), {150, 150}, {380, 0});
    auto& dial = engine::ui::CreateImage("Dial", &panel, Color(0.45f, 0.85f, 1), {150, 150}, {380, 0});
    dial.type = engine::ImageType::Filled;
    dial.fillMethod = engine::FillMethod::Radial360;
    dial.fillOrigin = engine::FillOrigin::Top;
    // No fill amount is set here; the driver's first update supplies it.
    driver.dial = &dial;
}

void BuildStrip(GameObject& canvas) {
    auto& view = engine::ui::CreateImage("Carousel", &canvas, Color(0, 0, 0, 0.25f), {1080, 300}, {0, -260});
    RectOf(view.Object()).SetAnchors({0, 0.5f}, {1, 0.5f});
    // With the anchors stretched across the parent, a width delta of 0 means exactly the parent's
    // width, replacing the 1080 given at creation; the height stays 300.
    RectOf(view.Object()).SetSizeDelta({0, 300});
    auto& scroll = view.Object().AddComponent<engine::ScrollView>();
    float width = SLOT_SPACING * SLOT_COUNT;
    GameObject& strip = engine::ui::CreateElement("Strip", &view.Object(), {width, 300});
    scroll.SetContent(&RectOf(strip));
    for (int i = 0; i < SLOT_COUNT; ++i) {
        // Runs from 0 to 8/9 and never reaches 1, so the last slot does not repeat the first one's
        // colour. The channels are sines about a third of a turn apart, each scaled into 0..1.
        float hue = static_cast<float>(i) / SLOT_COUNT;
        Color c{0.5f + 0.5f * std::sin(hue * 6.28f), 0.5f + 0.5f * std::sin(hue * 6.28f + 2.1f),
                0.5f + 0.5f * std::sin(hue * 6.28f + 4.2f)};
        // Centres the row on the strip's middle. With a width of 2340, slot 0 lands at -1170 + 130
        // = -1040, slot 4 at 0 and slot 8 at 1040.
        float x = -width / 2 + SLOT_SPACING * (static_cast<float>(i) + 0.5f);
        auto& slot = engine::ui::CreateButton("Slot", &strip, c, {SLOT_SIZE, SLOT_SIZE}, {x, 0});
        Label(&slot.Object(), std::to_string(i + 1), 64, {SLOT_SIZE, SLOT_SIZE}, {}, Color(0.05f, 0.05f, 0.1f));
    }
    // A flick already under way, so a still frame shows the strip mid-coast.
    scroll.SetVelocity({-1400, 0});
    Label(&canvas, "Drag the strip", 40, {600, 60}, {0, -450});
}

void BuildFadingPanel(GameObject& canvas) {
    GameObject& panel = engine::ui::CreateImage("Fading", &canvas, PANEL, {1000, 260}, {0, -640}).Object();
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    Label(&panel, "A canvas group fading", 48, {900, 80}, {0, 50});
    Label(&panel, "Панель исчезает и появляется", 40, {900, 70}, {0, -40});
    auto* g = &group;
    // Each leg lasts 1.5, so fading to 0.15 and back takes 3. The loop has no end and the lambdas
    // keep a bare pointer to the group, so the link to the panel that owns the group must stay.
    engine::tween::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.15f, 1.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true)
        .SetLink(&panel);
}

}  // namespace

void BuildUiDemo(engine::Scene&) {
    engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    engine::Canvas& canvas = engine::ui::CreateCanvas("UICanvas_ScreenOverlay");
    // Has to exist before BuildButtons and BuildBars, which store pointers in it and capture it in
    // listeners.
    auto& driver = canvas.Object().AddComponent<UiDemoDriver>();
    GameObject& root = canvas.Object();
    BuildHeader(root);
    BuildCorners(root);
    BuildButtons(root, driver);
    BuildBars(root, driver);
    BuildStrip(root);
    BuildFadingPanel(root);
}

}  // namespace moonhop
