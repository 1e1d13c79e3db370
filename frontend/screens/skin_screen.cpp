// The frame of the skin screen: title and collection count, the strip the carousel moves
// (with the centre slot's lock), the main select/buy button with its price, the random buy
// and the close control. The carousel itself fills the strip.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/screens/frog_portrait.h"
#include "frontend/screens/rounded_rect.h"
#include "frontend/screens/screen_builders.h"
#include "frontend/screens/screen_kit.h"
#include "game/game_manager/game_manager.h"
#include "progression/skin_shop/scroll_rect_snap.h"

namespace moonhop {

namespace {
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

constexpr float EDGE_MARGIN = 36;
constexpr Vec2 TITLE_BOX{700, 120};
constexpr Vec2 COUNT_PILL{300, 96};
constexpr Vec2 COUNT_BOX{260, 80};
constexpr Vec2 STRIP{1080, 560};
constexpr float STRIP_Y = 220;
constexpr float CENTRE_SLOT = 400;
constexpr float SIDE_SLOT = 200;
constexpr float SLOT_SPACING = 380;
constexpr Vec2 LOCK{120, 140};
constexpr int PREVIEW_SKINS[] = {1, 0, 2};
constexpr Vec2 SELECT_BUTTON{560, 190};
constexpr float SELECT_Y = -230;
constexpr Vec2 PRICE_BOX{260, 80};
constexpr Vec2 RANDOM_BUTTON{560, 150};
constexpr float RANDOM_Y = -440;
constexpr Vec2 RANDOM_LABEL_BOX{300, 70};
constexpr Vec2 RANDOM_PRICE_BOX{180, 70};

void BuildHeader(GameManager& gm, engine::GameObject& safe) {
    auto& title = kit::TermLabel(&safe, "Menu_skins", kit::TITLE_SIZE, TITLE_BOX);
    kit::Pin(title.Object(), {0.5f, 1}, {0, -EDGE_MARGIN - 10});
    auto& pill = kit::Panel("SkinCount", &safe, colors::HUD_PILL, COUNT_PILL, {}, COUNT_PILL.y * 0.5f);
    kit::Pin(pill.Object(), {0.5f, 1}, {0, -EDGE_MARGIN - 200});
    gm.skinCountText.emplace_back(&kit::ValueLabel(&pill.Object(), "SkinCountText", kit::COUNTER_SIZE, COUNT_BOX));
    auto& close = kit::CloseButton(gm, &safe, {}, [&gm] { gm.CancelUI(); });
    kit::Pin(close.Object(), {1, 1}, {-EDGE_MARGIN, -EDGE_MARGIN});
}

void BuildStrip(GameManager& gm, engine::GameObject& root) {
    auto& strip = kit::Panel("Strip", &root, colors::PANEL_INSET, STRIP, {0, STRIP_Y}, 0);
    auto& panel = engine::ui::CreateElement("Panel", &strip.Object(), STRIP);
    for (int i = -1; i <= 1; ++i) {
        float size = i == 0 ? CENTRE_SLOT : SIDE_SLOT;
        auto& slot = kit::Panel("Slot" + std::to_string(i + 1), &panel, colors::PANEL, {size, size},
                                {SLOT_SPACING * static_cast<float>(i), 0}, size * 0.5f);
        // Until the carousel fills the strip, the slots show the starter skin and its neighbours.
        BuildFrogPortrait(slot.Object(), PREVIEW_SKINS[i + 1], size);
    }
    auto& lock = kit::Panel("Lock", &strip.Object(), colors::NEUTRAL, LOCK, {}, 24);
    lock.Object().SetActive(false);  // the carousel shows it on a skin not owned
    gm.scroll = &strip.Object().AddComponent<ScrollRectSnap>();
}

void BuildButtons(GameManager& gm, engine::GameObject& root) {
    engine::UiText* select = nullptr;
    auto& main = kit::WordButton(gm, "BuyButton", &root, colors::PRIMARY, SELECT_BUTTON, {0, SELECT_Y},
                                 "Skins_selectButton", false, {}, &select);
    kit::StopFitting(*select);  // its size is set per language
    gm.selectText.Reset(select);
    // The price the main button shows instead of its label for a skin not owned.
    auto& price = kit::Counter("Price", &main.Object(), kit::Art::Coin, colors::COIN, PRICE_BOX, {});
    price.Object().Parent()->SetActive(false);
    auto& random = kit::ShapeButton(gm, "BuyRandomButton", &root, colors::SECONDARY, RANDOM_BUTTON, {0, RANDOM_Y},
                                    false, {});
    kit::TermLabel(&random.Object(), "Skins_random", kit::BUTTON_TEXT_SIZE, RANDOM_LABEL_BOX, {-110, 0});
    auto& randomPrice = kit::ValueLabel(&random.Object(), "BuyRandomPrice", kit::COUNTER_SIZE, RANDOM_PRICE_BOX,
                                        {160, 0}, colors::COIN);
    randomPrice.SetText("50");
    // Shown in place of the random buy once every normal skin is owned.
    auto& max = kit::TermLabel(&root, "Inventory_MAX", kit::BUTTON_TEXT_SIZE, {RANDOM_BUTTON.x, RANDOM_BUTTON.y},
                               {0, RANDOM_Y}, colors::TEXT_MUTED);
    max.Object().SetActive(false);
}
}  // namespace

engine::GameObject& BuildSkinScreen(GameManager& gm, engine::GameObject& canvas) {
    auto& root = kit::ScreenRoot("SkinUI", canvas);
    kit::Dim(root);
    auto& safe = kit::SafeArea(root);
    BuildStrip(gm, root);
    BuildButtons(gm, root);
    BuildHeader(gm, safe);
    return root;
}

}  // namespace moonhop
