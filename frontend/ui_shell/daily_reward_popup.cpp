// The daily reward popup's layout: a dimmed screen, two fans of light rays behind a card with
// the title, six day cells in two rows and the seventh as a wide cell beneath, the countdown
// and the button. Numbers are canvas units of the 1080x1920 reference.
#include "frontend/ui_shell/daily_reward_popup.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/text/localization.h"
#include "engine/ui/back_closable.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/ui_shell/built_in_resources.h"
#include "frontend/ui_shell/ui_loading_circle.h"
#include "frontend/ui_shell/ui_manager.h"
#include "game/game_manager/game_manager.h"
#include "progression/daily_reward/daily_reward.h"

namespace moonhop {

namespace {
using engine::GameObject;
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

// Builds the daily reward popup as a tree of UI elements and hands the parts that change to a
// DailyReward component on its root. Registration only stores the builder under the popup's name;
// BuildPopup runs when the template is created, adding the dim, the rays and then the card, so
// later siblings draw over earlier ones. It also connects the button, the back action and the
// shell callbacks to the component. The loading circle is built separately, under an overlay the
// caller supplies.
constexpr Vec2 CARD{960, 1400};
constexpr float TITLE_Y = 600;
constexpr Vec2 CELL{280, 300};
constexpr float COLUMN_X = 300;
// Rows are 330 apart for cells 300 high, leaving a gap of 30; columns 300 apart leave 20 between
// cells 280 wide. The three columns together span 880, the width of the wide cell.
constexpr float ROW_Y[2] = {360, 30};
constexpr Vec2 WIDE_CELL{880, 220};
constexpr float WIDE_CELL_Y = -250;
constexpr float DAY_LABEL_Y = 105;
constexpr Vec2 ICON{120, 120};
constexpr float ICON_Y = 5;
constexpr float AMOUNT_Y = -100;
constexpr float WIDE_ICON_X = -250;
// The wide cell's text box is 560 across, so centred here it spans -170 to 390 and clears the
// icon, whose right edge is at -190.
constexpr float WIDE_TEXT_X = 110;
constexpr float COUNTDOWN_Y = -470;
// Measured from the countdown, since the caption is its child: on the card it stands at -470 + 62
// = -408.
constexpr float NEXT_IN_Y = 62;
constexpr Vec2 BUTTON{560, 150};
constexpr float BUTTON_Y = -610;
constexpr float LABEL_SIZE = 44;
constexpr float RAYS_Y = TITLE_Y - 40;
constexpr int RAY_COUNT = 12;
constexpr Vec2 RAY{90, 1700};  // before the rays' open scale
constexpr engine::Color RAY_COLOR{1.0f, 0.86f, 0.48f, 0.09f};
constexpr Vec2 LOADER{140, 140};

/// A drawn check mark: a short and a long stroke.
GameObject& CheckMark(GameObject* parent, const char* name, engine::Color color, float size, Vec2 position) {
    // Both strokes scale with the size and hang on one parent, so the mark can be moved or
    // switched as a unit. At size 130 the strokes are 23.4 thick and 58.5 and 110.5 long; their
    // opposite tilts bring the lower ends together.
    auto& mark = engine::ui::CreateElement(name, parent, {size, size}, position);
    float stroke = size * 0.18f;
    auto& shortStroke =
        engine::ui::CreateImage("Short", &mark, color, {stroke, size * 0.45f}, {-size * 0.2f, -size * 0.08f});
    shortStroke.Object().transform().SetLocalRotation(45);
    auto& longStroke =
        engine::ui::CreateImage("Long", &mark, color, {stroke, size * 0.85f}, {size * 0.14f, size * 0.04f});
    longStroke.Object().transform().SetLocalRotation(-35);
    return mark;
}

// Spreads the bars over half a turn, because a bar through the centre shows on both sides. Twelve
// bars stand 15 degrees apart: fan 0 at 0, 15, 30 and fan 1 at 7.5, 22.5, 37.5. The rays ignore
// touches.
GameObject& LightEffect(GameObject& parent, int index) {
    auto& fan = engine::ui::CreateElement("LightEffect" + std::to_string(index), &parent, {10, 10}, {0, RAYS_Y});
    for (int i = 0; i < RAY_COUNT; ++i) {
        auto& ray = engine::ui::CreateImage("Ray" + std::to_string(i), &fan, RAY_COLOR, RAY);
        ray.SetRaycastTarget(false);
        // The second fan sits between the first one's rays.
        ray.Object().transform().SetLocalRotation(180.0f / RAY_COUNT *
                                                  (static_cast<float>(i) + 0.5f * static_cast<float>(index)));
    }
    fan.transform().SetLocalScale({0, 0, 1});  // opened by the popup's show
    return fan;
}

std::string DayLabel(int day) {
    return engine::Localization::Instance().Translate("DailyReward_day", {{"0", std::to_string(day)}});
}

/// One day: its label, what it gives (icon and amount) and the check mark of a collected day.
void DayCell(DailyReward& popup, GameObject& card, int i) {
    // The index counts from zero and is shared by the reward table and the popup's arrays; only
    // the visible label adds one.
    const DailyReward::Reward& reward = DailyReward::REWARDS[static_cast<size_t>(i)];
    bool wide = i == DailyReward::MAX_REWARD_COUNT - 1;
    // Index 4, day 5, gives column 4 % 3 - 1 = 0 and row 4 / 3 = 1, so it lands at {0, 30}. ROW_Y
    // has two entries, enough for indices 0 to 5; the last day must take the wide branch.
    Vec2 position = wide ? Vec2{0, WIDE_CELL_Y} : Vec2{COLUMN_X * static_cast<float>(i % 3 - 1), ROW_Y[i / 3]};
    auto& cell =
        kit::Panel("Day" + std::to_string(i + 1), &card, colors::PANEL_INSET, wide ? WIDE_CELL : CELL, position)
            .Object();
    // Day 1 stands where reading starts.
    kit::FollowReading({&cell});
    Vec2 size = wide ? WIDE_CELL : CELL;
    auto& day =
        kit::ValueLabel(&cell, "DayText", LABEL_SIZE, {size.x - 20, 0}, {0, wide ? size.y * 0.5f - 38 : DAY_LABEL_Y});
    day.SetText(DayLabel(i + 1));
    popup.m_DayTexts[static_cast<size_t>(i)].Reset(&day);

    // Holds the icon and amount apart from the day label and the check mark, so the reward can be
    // hidden or faded while those stay.
    auto& content = engine::ui::CreateElement("RewardContent", &cell, size);
    Vec2 iconAt = wide ? Vec2{WIDE_ICON_X, -15} : Vec2{0, ICON_Y};
    Vec2 amountAt = wide ? Vec2{WIDE_TEXT_X, -15} : Vec2{0, AMOUNT_Y};
    Vec2 amountBox = wide ? Vec2{560, 0} : Vec2{size.x - 20, 0};
    // Each case has to set this, as the wide cell dereferences it after the switch. Each also
    // names its picture "Icon", which the same line looks up.
    engine::UiText* amount = nullptr;
    switch (reward.kind) {
        case DailyReward::RewardKind::COIN:
        case DailyReward::RewardKind::JEWEL: {
            bool jewel = reward.kind == DailyReward::RewardKind::JEWEL;
            auto& icon = engine::ui::CreateImage("Icon", &content, jewel ? colors::JEWEL : colors::COIN, ICON, iconAt);
            icon.SetSprite(kit::SpriteOf(jewel ? kit::Art::Jewel : kit::Art::Coin));
            icon.SetRaycastTarget(false);
            amount = &kit::ValueLabel(&content, "AmountText", kit::COUNTER_SIZE, amountBox, amountAt);
            amount->SetText(std::to_string(reward.count));
            break;
        }
        case DailyReward::RewardKind::SKIN:
        case DailyReward::RewardKind::SPECIAL_SKIN: {
            bool special = reward.kind == DailyReward::RewardKind::SPECIAL_SKIN;
            auto& icon =
                engine::ui::CreateImage("Icon", &content, special ? colors::ALERT : colors::POSITIVE, ICON, iconAt);
            icon.SetSprite(kit::SpriteOf(kit::Art::Circle));
            icon.SetRaycastTarget(false);
            auto& mark = kit::ValueLabel(&icon.Object(), "Mystery", kit::HEADING_SIZE, ICON);
            mark.SetText("?");
            // A skin reward shows a translated term in place of a number; its count is not read
            // here.
            amount = &kit::TermLabel(&content, special ? "DailyReward_specialSkin" : "DailyReward_randomSkin",
                                     LABEL_SIZE - 6, amountBox, amountAt);
            break;
        }
    }
    // Only the wide cell puts icon and amount side by side; in the other cells they are stacked at
    // x = 0 and have no reading order.
    if (wide) kit::FollowReading({content.Find("Icon"), &amount->Object()});
    popup.m_AmountTexts[static_cast<size_t>(i)].Reset(amount);
    popup.m_RewardContents[static_cast<size_t>(i)].Reset(&content);
    auto& check = CheckMark(&cell, "CheckSign", colors::POSITIVE, 130, wide ? Vec2{0, -15} : Vec2{0, -30});
    check.SetActive(false);
    popup.m_CheckSigns[static_cast<size_t>(i)].Reset(&check);
}

// Falls back to a plain button of the same name, colour, size and place when there is no game
// manager, so the popup can still be built. The caller attaches the press handler in both cases.
engine::Button& RewardButton(GameObject& card) {
    auto* gm = GameManager::Instance();
    if (gm) return kit::ShapeButton(*gm, "RewardButton", &card, colors::PRIMARY, BUTTON, {0, BUTTON_Y}, false, {});
    return engine::ui::CreateButton("RewardButton", &card, colors::PRIMARY, BUTTON, {0, BUTTON_Y});
}

void BuildPopup(GameObject& root) {
    root.AddComponent<engine::RectTransform>().StretchToParent();
    auto& popup = root.AddComponent<DailyReward>();
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // Built invisible, as is the card's own group below. The two groups are separate so that the
    // card can fade on its own; its visible opacity is the product of both.
    group.alpha = 0;
    popup.m_CanvasGroup.Reset(&group);
    kit::Dim(root);  // swallows touches meant for the menu beneath
    popup.m_LightEffects[0].Reset(&LightEffect(root, 0));
    popup.m_LightEffects[1].Reset(&LightEffect(root, 1));

    auto& card = kit::Panel("PopupPanel", &root, colors::PANEL, CARD).Object();
    auto& cardGroup = card.AddComponent<engine::CanvasGroup>();
    cardGroup.alpha = 0;
    popup.m_PopupPanel.Reset(&card);
    popup.m_PopupCanvasGroup.Reset(&cardGroup);
    auto& title =
        kit::TermLabel(&card, "DailyReward_title", kit::TITLE_SIZE, {CARD.x - 80, 0}, {0, TITLE_Y}, colors::PRIMARY);
    title.SetAlpha(0);
    popup.m_PopupTitle.Reset(&title);
    for (int i = 0; i < DailyReward::MAX_REWARD_COUNT; ++i) DayCell(popup, card, i);

    auto& remaining = kit::ValueLabel(&card, "RemainingTime", kit::COUNTER_SIZE, {CARD.x - 80, 0}, {0, COUNTDOWN_Y});
    kit::TermLabel(&remaining.Object(), "DailyReward_nextIn", LABEL_SIZE, {CARD.x - 80, 0}, {0, NEXT_IN_Y},
                   colors::TEXT_MUTED);
    // Hides the caption as well, since that is a child of the countdown.
    remaining.Object().SetActive(false);
    popup.m_RemainingTime.Reset(&remaining);

    engine::Button& button = RewardButton(card);
    // Captures the component by reference, which relies on the button and the component living in
    // the same popup tree.
    button.AddListener([&popup] { popup.OnClickRewardButton(); });
    auto& claim = kit::TermLabel(&button.Object(), "DailyReward_claim", kit::BUTTON_TEXT_SIZE,
                                 {BUTTON.x - 2 * kit::LABEL_PADDING, 0}, {}, colors::TEXT_DARK);
    popup.m_CheckText_Reward.Reset(&claim.Object());
    popup.m_CheckSign_NoReward.Reset(&CheckMark(&button.Object(), "CheckSign_NoReward", colors::TEXT_DARK, 90, {}));

    popup.shell.toggleLoadingCircle = [](bool isOn) { UIManager::ToggleLoadingCircle(isOn); };
    popup.shell.playBonusRewardEffect = [](bool isJewel, int count) {
        UIManager::PlayBonusRewardEffect(std::nullopt, isJewel, count);
    };
    popup.shell.grantRandomSkin = [](bool isSpecialSkin) { UIManager::GrantRandomSkin(isSpecialSkin); };
    // Back presses the popup's one button once it can be pressed.
    root.AddComponent<engine::BackClosable>([&popup] { popup.OnClickRewardButton(); },
                                            [&popup] { return popup.IsInteractable(); });
    popup.shell.playerIsOnTheLobby = [] {
        // Looked up at each call, so a manager created or replaced after the popup was built is
        // seen. With no manager the answer is true; otherwise the player must be in the default
        // state and the main menu must be showing.
        auto* gm = GameManager::Instance();
        return !gm || (gm->_playerState == PlayerState::DEFAULT && gm->CurrUIState() == UIState::MAINMENU);
    };
}
}  // namespace

void RegisterDailyRewardPopup() { BuiltInResources::Register({UIManager::DAILY_REWARD, BuildPopup}); }

void BuildLoadingCircle(GameObject& overlay) {
    auto& root = engine::ui::CreateElement("LoadingCircle", &overlay, LOADER);
    root.AddComponent<engine::CanvasGroup>();
    auto& ring = engine::ui::CreateImage("Progress", &root, colors::TEXT_LIGHT, LOADER);
    ring.SetSprite(kit::SpriteOf(kit::Art::Circle));
    ring.type = engine::ImageType::Filled;
    ring.fillMethod = engine::FillMethod::Radial360;
    // Leaves a quarter of the circle open; a full disc would look the same at every angle and its
    // turning would not show.
    ring.SetFillAmount(0.75f);
    ring.SetRaycastTarget(false);
    root.AddComponent<UILoadingCircle>();
}

}  // namespace moonhop
