// The main menu's two goal buttons above the bottom row: the daily mission (its icon, name,
// progress and description bubble) and the achievements.
#include "engine/assets/asset_archive.h"
#include "engine/core/object.h"
#include "engine/text/localized_text.h"
#include "engine/ui/back_closable.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/screens/screen_builders.h"
#include "progression/achievements/show_achievement_button.h"
#include "progression/daily_missions/daily_mission_button.h"

namespace moonhop {

namespace {
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

// Offsets run from the tile's centre with y upwards, so the height of 220 gives 110 each way: the
// icon spans 92 to -4, the name -8 to -60 and the count -62 to -106. The rows are 2 to 4 units
// apart, so a taller box means moving its neighbours.
constexpr Vec2 GOAL_BUTTON{300, 220};
constexpr Vec2 ICON_BOX{96, 96};
constexpr float ICON_Y = 44;
constexpr Vec2 NAME_BOX{270, 52};
constexpr float NAME_Y = -34;
constexpr Vec2 BAR{170, 26};
// The bar spans -135 to 35 across and the count 42 to 142, which leaves 7 units between them
// inside the tile's half width of 150.
constexpr Vec2 BAR_AT{-50, -84};
constexpr Vec2 COUNT_BOX{100, 44};  // beside the bar: "100/100" at its longest
constexpr Vec2 COUNT_AT{92, -84};
constexpr float COUNT_SIZE = 30;
// One line: the tile places it in the room above itself when it shows it.
constexpr Vec2 BUBBLE{560, 96};
constexpr const char* MISSION_ICONS[] = {"mission_jump", "mission_boost", "mission_clear", "mission_complete"};

// Gives null when the image archive can't be opened; the button is still built, with an empty
// picture.
std::shared_ptr<engine::Sprite> Picture(const char* name) {
    auto images = engine::AssetArchive::Open("assetbundle/images");
    return images ? images->LoadSprite(name) : nullptr;
}

engine::Image& Icon(engine::GameObject& parent, const char* sprite) {
    auto& icon = engine::ui::CreateImage("Icon", &parent, engine::Color::White(), ICON_BOX, {0, ICON_Y});
    icon.SetSprite(Picture(sprite));
    icon.SetRaycastTarget(false);
    return icon;
}
}  // namespace

void BuildDailyMissionButton(GameManager& gm, engine::GameObject& parent, Vec2 position) {
    // The click handler stays empty here because it needs the DailyMissionButton component, which
    // is made from the finished parts further down.
    auto& button = kit::ShapeButton(gm, "DailyMissionButton", &parent, colors::PANEL, GOAL_BUTTON, position, false, {});
    engine::GameObject& object = button.Object();
    DailyMissionButton::Parts parts;
    parts.canvasGroup.Reset(&object.AddComponent<engine::CanvasGroup>());
    parts.UICam.Reset(parent.GetComponentInParent<engine::Canvas>());
    parts.m_Display.Reset(&Icon(object, MISSION_ICONS[0]));
    // The parts' array sets the length, so MISSION_ICONS must hold at least that many names.
    for (size_t i = 0; i < parts.m_DailyMissionImages.size(); ++i)
        parts.m_DailyMissionImages[i] = Picture(MISSION_ICONS[i]);
    auto& fill = kit::ProgressBar("Progress", &object, BAR, BAR_AT);
    auto& count = kit::ValueLabel(&object, "Count", COUNT_SIZE, COUNT_BOX, COUNT_AT, colors::TEXT_MUTED);
    // ProgressBar returns the inner fill, so its parent is passed to arrange the whole bar with
    // the count.
    kit::FollowReading({fill.Object().Parent(), &count.Object()});
    parts.m_Progress.Reset(&fill);
    parts.m_ProgressText.Reset(&count);
    auto& name = kit::TermLabel(&object, "DailyMission_tile_JUMP", kit::BODY_SIZE, NAME_BOX, {0, NAME_Y});
    parts.m_DisplayName.Reset(name.GetComponent<engine::LocalizedText>());
    auto& bubble = kit::Panel("DescBubble", &object, colors::PANEL_INSET, BUBBLE, {});
    auto& desc = kit::TermLabel(&bubble.Object(), "JUMP_info", kit::BODY_SIZE, {BUBBLE.x - 40, BUBBLE.y - 16});
    parts.m_DescTr.Reset(&bubble.Object());
    parts.m_DescText.Reset(&desc);
    parts.m_DescLocalText.Reset(desc.GetComponent<engine::LocalizedText>());
    // The parts are moved away here, so each must be filled in before this line. The callbacks
    // below keep a plain reference to the component, which sits on the same object as the button.
    auto& mission = object.AddComponent<DailyMissionButton>(std::move(parts));
    bubble.Object().AddComponent<engine::BackClosable>([&mission] { mission.HideDescription(); });
    button.AddListener([&mission] { mission.OnClickButton(); });
}

void BuildAchievementButton(GameManager& gm, engine::GameObject& parent, Vec2 position) {
    auto& button = kit::ShapeButton(gm, "AchievementButton", &parent, colors::PANEL, GOAL_BUTTON, position, false,
                                    [] { ShowAchievementButton::OnClick(); });
    Icon(button.Object(), "trophy");
    // With no progress row beneath it, the name sits 20 lower than on the mission tile, spanning
    // -28 to -80.
    kit::TermLabel(&button.Object(), "Menu_achievements", kit::BODY_SIZE, NAME_BOX, {0, NAME_Y - 20});
    button.Object().AddComponent<ShowAchievementButton>(button.Object().AddComponent<engine::CanvasGroup>());
}

}  // namespace moonhop
