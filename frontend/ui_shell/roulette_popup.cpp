// The reward wheel's layout: a dimmed screen, the title, a six-sector plate with a slot on
// each sector, the hub, and the fixed pointer at the top. Numbers are canvas units of the
// 1080x1920 reference. The slots' prizes come from the tuning file.
#include "frontend/ui_shell/roulette_popup.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/ui_shell/built_in_resources.h"
#include "frontend/ui_shell/ui_manager.h"
#include "game/game_manager/game_roles.h"
#include "platform/canvas_order.h"
#include "progression/progress_ports.h"
#include "progression/roulette/ui_roulette.h"
#include "progression/roulette/ui_roulette_slot.h"

namespace moonhop {

namespace {
using engine::GameObject;
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

// Builds the reward wheel's popup and hands its moving parts to a UIRoulette component on the
// root. Sectors and slots are children of the plate and turn with it, while the rim, hub, pointer
// and winner mark belong to the panel and stay still. Both the drawn prize and the slot's reward
// fields come from the same tuning entry. The canvas is created by a separate function, and
// registration only stores the builder.
constexpr Vec2 PANEL{1000, 1300};
constexpr float TITLE_Y = 500;
constexpr float WHEEL = 860;
// A diameter, like the other disc sizes: 20 units of rim show around the plate.
constexpr float RIM = 900;
constexpr float WHEEL_Y = -60;
constexpr float SLOT_RADIUS = 270;
constexpr Vec2 SLOT{200, 220};
constexpr Vec2 ICON{110, 110};
constexpr float ICON_Y = 30;
constexpr float AMOUNT_Y = -60;
constexpr float HUB = 150;
constexpr float POINTER = 90;
constexpr float MARK = 170;
constexpr engine::Color SECTOR_COLORS[2] = {{0.16f, 0.22f, 0.46f, 1}, {0.24f, 0.33f, 0.62f, 1}};

engine::Image& Disc(const char* name, GameObject& parent, engine::Color color, float size, Vec2 position = {}) {
    auto& disc = engine::ui::CreateImage(name, &parent, color, {size, size}, position);
    disc.SetSprite(kit::SpriteOf(kit::Art::Circle));
    disc.SetRaycastTarget(false);
    return disc;
}

/// Slot i's sector spans 60i + 30 to 60i + 90 degrees clockwise from the top, so the plate
/// turned by an angle in that range counter-clockwise brings the slot under the pointer.
float SectorStart(int i) { return UIRoulette::SECTOR * static_cast<float>(i) + UIRoulette::SECTOR * 0.5f; }

// Draws a full disc filled to one sixth, starting at the top and running clockwise, then turns it
// to its place. Sector 0 is turned by -30 degrees and covers 30 to 90 clockwise. The two colours
// alternate, and with an even number of sectors the last and first differ too.
void Sector(GameObject& plate, int i) {
    auto& wedge = Disc(("Sector" + std::to_string(i)).c_str(), plate, SECTOR_COLORS[i % 2], WHEEL);
    wedge.type = engine::ImageType::Filled;
    wedge.fillMethod = engine::FillMethod::Radial360;
    wedge.fillOrigin = engine::FillOrigin::Top;
    wedge.fillClockwise = true;
    wedge.SetFillAmount(1.0f / UIRoulette::SLOT_COUNT);
    wedge.Object().transform().SetLocalRotation(-SectorStart(i));
}

UIRouletteSlot& Slot(GameObject& plate, int i) {
    float middle = SectorStart(i) + UIRoulette::SECTOR * 0.5f;
    float rad = middle * engine::DEG2RAD;
    // Sine gives x and cosine gives y because the angle runs clockwise from the top. Slot 0 has
    // its middle at 60 degrees and lands near {234, 135}; slot 5 has it at 360 and starts under
    // the pointer at {0, 270}.
    Vec2 at{SLOT_RADIUS * std::sin(rad), SLOT_RADIUS * std::cos(rad)};
    auto& slotObject = engine::ui::CreateElement("Slot" + std::to_string(i), &plate, SLOT, at);
    slotObject.transform().SetLocalRotation(-middle);  // upright when it stands under the pointer
    auto& slot = slotObject.AddComponent<UIRouletteSlot>();
    // Read once while the popup is built, so the tuning must be loaded by then and its wheel needs
    // an entry for each slot.
    const Tuning::WheelSlot& prize = Tuning::Current().wheel[static_cast<size_t>(i)];
    slot.m_IsJewel = prize.isJewel;
    slot.m_RewardAmount = prize.amount;
    // The first child is the slot's picture: the pulse scales it, the winner mark replaces it.
    auto& picture = engine::ui::CreateElement("Image", &slotObject, SLOT);
    auto& icon =
        engine::ui::CreateImage("Icon", &picture, prize.isJewel ? colors::JEWEL : colors::COIN, ICON, {0, ICON_Y});
    icon.SetSprite(kit::SpriteOf(prize.isJewel ? kit::Art::Jewel : kit::Art::Coin));
    icon.SetRaycastTarget(false);
    auto& amount = kit::ValueLabel(&picture, "Amount", kit::COUNTER_SIZE, {SLOT.x, 0}, {0, AMOUNT_Y});
    amount.SetText(std::to_string(prize.amount));
    return slot;
}

GameObject& Pointer(GameObject& panel) {
    // Centred on the top edge of the rim: -60 + 450 = 390 in the panel.
    auto& pointer = engine::ui::CreateElement("RoulettePointer", &panel, {POINTER, POINTER}, {0, WHEEL_Y + RIM * 0.5f});
    auto& tip =
        engine::ui::CreateImage("Tip", &pointer, colors::ALERT, {POINTER * 0.7f, POINTER * 0.7f}, {0, -POINTER * 0.3f});
    // Turns the square into a diamond whose lower corner points at the plate; the round head,
    // added next, covers its upper part.
    tip.Object().transform().SetLocalRotation(45);
    tip.SetRaycastTarget(false);
    Disc("Head", pointer, colors::ALERT, POINTER, {0, POINTER * 0.1f});
    return pointer;
}

// Three nested discs of 170, 122.4 and 68 units form a ring with a bright centre. The inner two
// are children of the first, so switching that one off hides the whole mark.
GameObject& WinnerMark(GameObject& panel) {
    auto& mark = Disc("SelectedSign", panel, colors::POSITIVE, MARK);
    Disc("Inner", mark.Object(), colors::PANEL, MARK * 0.72f);
    Disc("Glow", mark.Object(), colors::PRIMARY, MARK * 0.4f);
    mark.Object().SetActive(false);
    return mark.Object();
}

void BuildPopup(GameObject& root) {
    root.AddComponent<engine::RectTransform>().StretchToParent();
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    kit::Dim(root);  // nothing beneath takes a touch while the wheel turns
    auto& panel = engine::ui::CreateElement("RoulettePanel", &root, PANEL);
    kit::TermLabel(&panel, "Roulette_title", kit::TITLE_SIZE, {PANEL.x - 80, 0}, {0, TITLE_Y}, colors::PRIMARY);
    Disc("Rim", panel, colors::PRIMARY, RIM, {0, WHEEL_Y});
    auto& plate = engine::ui::CreateElement("RoulettePlate", &panel, {WHEEL, WHEEL}, {0, WHEEL_Y});

    auto& roulette = root.AddComponent<UIRoulette>();
    roulette.ports = game::Ports();
    roulette.m_PanelCanvasGroup.Reset(&group);
    roulette.m_RoulettePanel.Reset(&panel);
    roulette.m_RoulettePlate.Reset(&plate);
    for (int i = 0; i < UIRoulette::SLOT_COUNT; ++i) Sector(plate, i);
    // Runs after all sectors exist, so slots draw above every wedge. The list order matters: entry
    // i is the slot standing on sector i.
    for (int i = 0; i < UIRoulette::SLOT_COUNT; ++i) roulette.m_Slots.emplace_back(&Slot(plate, i));
    // Added after the plate to cover the point where the wedges meet; the pointer and the winner
    // mark follow and draw above it.
    Disc("Hub", panel, colors::PRIMARY, HUB, {0, WHEEL_Y});
    roulette.m_RoulettePointer.Reset(&Pointer(panel));
    roulette.m_SelectedSign.Reset(&WinnerMark(panel));
    roulette.playBonusRewardEffect = [](bool isJewel, int count) {
        UIManager::PlayBonusRewardEffect(std::nullopt, isJewel, count);
    };
}
}  // namespace

void RegisterRoulettePopup() { BuiltInResources::Register({UIManager::ROULETTE, BuildPopup}); }

// Returns an empty canvas object for the caller to put the popup in; its sorting order decides how
// it stacks against the other canvases.
GameObject& BuildRouletteCanvas() {
    auto& canvas = engine::ui::CreateCanvas(UIManager::ROULETTE_CANVAS);
    canvas.sortingOrder = canvas_order::ROULETTE;
    return canvas.Object();
}

}  // namespace moonhop
