/*
 * Builds the interface pieces that screens are assembled from, in layers. Panel makes the rounded
 * shape, SilentButton makes it pressable, ShapeButton adds the sound and the action, and
 * WordButton and CloseButton put a face on it. Text goes through ValueLabel, which attaches a
 * LabelFitter that owns the design size; later size changes therefore have to go through
 * SetLabelSize, or StopFitting has to come first.
 */
#include "frontend/kit/screen_kit.h"

#include <algorithm>
#include <utility>

#include "engine/assets/asset_archive.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/label_fitter.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/safe_area_fitter.h"
#include "game/game_manager/game_manager.h"

namespace moonhop::screen_kit {

namespace {
constexpr const char* IMAGES_ARCHIVE = "assetbundle/images";
constexpr float CLOSE_BUTTON_SIZE = 132;
constexpr engine::Vec2 CROSS_BAR{70, 14};
constexpr engine::Vec2 BAR_INSET{10, 10};
constexpr float BADGE_SIZE = 44;
constexpr float COUNTER_ICON = 72;
// Tall enough for the tallest script's line (Arabic marks above and below); label boxes
// are invisible and take no touches, so the extra height costs nothing.
constexpr float LINE_HEIGHT = 2.2f;

// The pressed tint of every button: a clear darkening that reads on every colour.
engine::ColorBlock ButtonColors() {
    engine::ColorBlock block;
    block.highlightedColor = {1, 1, 1, 1};
    block.pressedColor = {0.78f, 0.78f, 0.82f, 1};
    block.disabledColor = {0.62f, 0.62f, 0.66f, 0.55f};
    return block;
}
}  // namespace

// Gives null when the archive does not open, so callers must accept a missing sprite. A new Art
// value needs its own case here, or it falls through to the null at the end.
std::shared_ptr<engine::Sprite> SpriteOf(Art art) {
    auto archive = engine::AssetArchive::Open(IMAGES_ARCHIVE);
    if (!archive) return nullptr;
    switch (art) {
        case Art::Coin: return archive->LoadSprite("coin");
        case Art::Jewel: return archive->LoadSprite("jewel");
        case Art::Circle: return archive->LoadSprite("circle");
        case Art::Box: return archive->LoadSprite("box");
        case Art::Trophy: return archive->LoadSprite("trophy");
    }
    return nullptr;
}

// Only for elements that carry a RectTransform: the pointer is dereferenced without a check.
engine::RectTransform& RectOf(engine::GameObject& object) { return *object.GetComponent<engine::RectTransform>(); }

// Anchor and pivot get the same point, so the element's own edge or corner is what the offset
// places. With {0.5, 1} and {0, -30}, the middle of its top edge sits 30 units below the parent's
// top.
void Pin(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 offset) {
    auto& rect = RectOf(object);
    rect.SetAnchor(anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
}

engine::GameObject& ScreenRoot(const std::string& name, engine::GameObject& canvas) {
    auto& root = engine::ui::CreateElement(name, &canvas);
    RectOf(root).StretchToParent();
    return root;
}

engine::GameObject& SafeArea(engine::GameObject& parent) {
    auto& area = engine::ui::CreateElement("SafeArea", &parent);
    RectOf(area).StretchToParent();
    // The fitter needs a Canvas above this element; until it finds one, the full stretch set above
    // stays in place.
    area.AddComponent<SafeAreaFitter>();
    return area;
}

engine::GameObject& Dim(engine::GameObject& parent) {
    auto& dim = engine::ui::CreateImage("Dim", &parent, colors::DIM);
    RectOf(dim.Object()).StretchToParent();
    return dim.Object();
}

RoundedRect& Panel(const std::string& name, engine::GameObject* parent, engine::Color color, engine::Vec2 size,
                   engine::Vec2 position, float radius) {
    auto& object = engine::ui::CreateElement(name, parent, size, position);
    auto& shape = object.AddComponent<RoundedRect>();
    shape.SetColor(color);
    shape.radius = radius;
    shape.SetRaycastTarget(false);  // decoration; buttons turn it back on
    return shape;
}

// A single-line label that shrinks to its box. The box height is raised to at least 2.2 times the
// font size: size 40 in a box 60 high gets 88, so the result can be taller than the caller asked
// for.
engine::UiText& ValueLabel(engine::GameObject* parent, const std::string& name, float fontSize, engine::Vec2 box,
                           engine::Vec2 position, engine::Color color) {
    // A line of text stands taller than its font size; the box keeps room for it.
    box.y = std::max(box.y, fontSize * LINE_HEIGHT);
    auto& object = engine::ui::CreateElement(name, parent, box, position);
    auto& label = object.AddComponent<engine::UiText>();
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.wrap = false;
    // The fitter scales from designSize, not from the label's current font size, so the two must
    // start out equal.
    object.AddComponent<LabelFitter>().designSize = fontSize;
    return label;
}

// The term key also becomes the object's name, so changing a term changes what a lookup by name
// finds.
engine::UiText& TermLabel(engine::GameObject* parent, const std::string& term, float fontSize, engine::Vec2 box,
                          engine::Vec2 position, engine::Color color) {
    auto& label = ValueLabel(parent, term, fontSize, box, position, color);
    label.SetTerm(term);
    return label;
}

// Sets the size in both places, because an active fitter would return to the old designSize at its
// next fit. Refit is needed as well: text and width are unchanged, so the fitter would otherwise
// skip the new size. With fitting stopped, the direct SetFontSize is the one that counts.
void SetLabelSize(engine::UiText& label, float size) {
    label.SetFontSize(size);
    if (auto* fitter = label.GetComponent<LabelFitter>()) {
        fitter->designSize = size;
        fitter->Refit();
    }
}

// Null pointers are not skipped; each entry must be an element with a RectTransform.
void FollowReading(std::initializer_list<engine::GameObject*> objects) {
    for (engine::GameObject* object : objects) RectOf(*object).SetFollowsReadingDirection(true);
}

// The fitter is disabled, not removed, so a shrink it has already made stays until the size is set
// again.
void StopFitting(engine::UiText& label) {
    if (auto* fitter = label.GetComponent<LabelFitter>()) fitter->SetEnabled(false);
}

engine::Button& SilentButton(const std::string& name, engine::GameObject* parent, engine::Color color,
                             engine::Vec2 size, engine::Vec2 position) {
    // Buttons lower than twice CORNER_RADIUS get half their height as radius and so have fully
    // round ends.
    auto& shape = Panel(name, parent, color, size, position, std::min(CORNER_RADIUS, size.y * 0.5f));
    shape.SetRaycastTarget(true);
    auto& button = shape.Object().AddComponent<engine::Button>();
    button.SetTargetGraphic(&shape);
    button.SetColors(ButtonColors());
    return button;
}

engine::UiText& WordLabel(engine::Button& button, engine::Color color, engine::Vec2 size, const std::string& term) {
    // An exact comparison: a colour merely close to PRIMARY gets the light text.
    bool light = color == colors::PRIMARY;
    return TermLabel(&button.Object(), term, BUTTON_TEXT_SIZE, {size.x - 2 * LABEL_PADDING, size.y - 16}, {},
                     light ? colors::TEXT_DARK : colors::TEXT_LIGHT);
}

engine::Button& ShapeButton(GameManager& gm, const std::string& name, engine::GameObject* parent, engine::Color color,
                            engine::Vec2 size, engine::Vec2 position, bool isClose, std::function<void()> onClick) {
    auto& button = SilentButton(name, parent, color, size, position);
    // The listener holds gm by reference, so the game manager must outlive the button. The sound
    // plays even without an action; the check is there because calling an empty std::function
    // throws.
    button.AddListener([&gm, isClose, action = std::move(onClick)] {
        gm.PlayButtonSound(isClose);
        if (action) action();
    });
    return button;
}

engine::Button& WordButton(GameManager& gm, const std::string& name, engine::GameObject* parent, engine::Color color,
                           engine::Vec2 size, engine::Vec2 position, const std::string& term, bool isClose,
                           std::function<void()> onClick, engine::UiText** label) {
    auto& button = ShapeButton(gm, name, parent, color, size, position, isClose, std::move(onClick));
    auto& text = WordLabel(button, color, size, term);
    // Optional output for callers that change the text later; null skips it.
    if (label) *label = &text;
    return button;
}

engine::Button& CloseButton(GameManager& gm, engine::GameObject* parent, engine::Vec2 position,
                            std::function<void()> onClick) {
    engine::Vec2 size{CLOSE_BUTTON_SIZE, CLOSE_BUTTON_SIZE};
    auto& button = ShapeButton(gm, "CloseButton", parent, colors::NEUTRAL, size, position, true, std::move(onClick));
    // SilentButton rounds by at most CORNER_RADIUS; 66, half of the 132 side, turns the square
    // into a disc.
    button.Object().GetComponent<RoundedRect>()->radius = CLOSE_BUTTON_SIZE * 0.5f;
    // Two bars turned 45 degrees either way form the cross. As Panels they take no touches, so a
    // tap on them still reaches the button.
    for (float angle : {45.0f, -45.0f}) {
        auto& bar = Panel("Cross", &button.Object(), colors::TEXT_LIGHT, CROSS_BAR, {}, CROSS_BAR.y * 0.5f);
        bar.Object().transform().SetLocalRotation(angle);
    }
    return button;
}

engine::Image& ProgressBar(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                           engine::Vec2 position) {
    auto& track = Panel(name, parent, colors::BAR_TRACK, size, position, size.y * 0.5f);
    // The fill has square corners, so it gives up a further half height in width to stay inside
    // the track's round ends. A 400 x 60 bar leaves 400 - 20 - 30 = 350 by 40.
    engine::Vec2 inner{size.x - 2 * BAR_INSET.x - size.y * 0.5f, size.y - 2 * BAR_INSET.y};
    auto& fill = engine::ui::CreateImage("Fill", &track.Object(), colors::BAR_FILL, inner);
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillOrigin = engine::FillOrigin::Left;
    // Starts empty; the caller moves the bar through the returned image.
    fill.SetFillAmount(0);
    fill.SetRaycastTarget(false);
    return fill;
}

engine::UiText& Counter(const std::string& name, engine::GameObject* parent, Art icon, engine::Color iconColor,
                        engine::Vec2 size, engine::Vec2 position, engine::Image** iconImage) {
    auto& pill = Panel(name, parent, colors::HUD_PILL, size, position, size.y * 0.5f);
    auto& image = engine::ui::CreateImage("Icon", &pill.Object(), iconColor, {COUNTER_ICON, COUNTER_ICON},
                                          {-size.x * 0.5f + size.y * 0.5f + 4, 0});
    image.SetSprite(SpriteOf(icon));
    image.SetRaycastTarget(false);
    // Positions count from the pill's centre. For a 300 x 90 pill the icon sits at -150 + 45 + 4 =
    // -101. The text starts 98 from the left edge, is 300 - 98 - 24 = 178 wide and is centred at
    // 37, which leaves 24 free on the right.
    float textLeft = size.y + 8;
    auto& value = ValueLabel(&pill.Object(), "Value", COUNTER_SIZE, {size.x - textLeft - 24, size.y - 10},
                             {(textLeft - 24) * 0.5f, 0});
    value.SetAlignment(engine::TextAnchor::Right);
    value.SetText("0");
    // Icon and value are switched together; with only one following, they could land on the same
    // side.
    FollowReading({&image.Object(), &value.Object()});
    if (iconImage) *iconImage = &image;
    return value;
}

engine::GameObject& Badge(engine::GameObject& button) {
    auto& dot = Panel("Badge", &button, colors::ALERT, {BADGE_SIZE, BADGE_SIZE}, {}, BADGE_SIZE * 0.5f);
    auto& rect = RectOf(dot.Object());
    rect.SetAnchor({1, 1});
    rect.SetPivot({0.5f, 0.5f});
    // The pivot is the dot's centre, unlike with Pin. The centre lies 44 * 0.35 = 15.4 inside the
    // corner on both axes, so with a half size of 22 the dot overhangs the button by 6.6.
    rect.SetAnchoredPosition({-BADGE_SIZE * 0.35f, -BADGE_SIZE * 0.35f});
    // Hidden at first; the caller activates the returned object when there is something to flag.
    dot.Object().SetActive(false);
    return dot.Object();
}

}  // namespace moonhop::screen_kit
