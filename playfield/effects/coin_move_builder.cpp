/*
 * Builds the pool templates for the flying icons and the canvas element that runs the flight. The
 * icons go by the same pool keys that CoinMoveEffect::Move asks for, so a key changed on one side
 * only would leave Move without icons.
 */
#include "playfield/effects/coin_move_builder.h"

#include <memory>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "platform/canvas_order.h"
#include "playfield/builders/piece_parts.h"
#include "playfield/effects/coin_move_effect.h"
#include "playfield/pools/pool_keys.h"

namespace moonhop {

namespace {
constexpr engine::Vec2 ICON_SIZE{72, 72};  // canvas units

engine::Template IconTemplate(const char* key, const char* art) {
    std::shared_ptr<engine::Sprite> sprite = piece_parts::LoadPieceSprite(art);
    // The sprite is loaded once, when the template is made, and the shared pointer in the capture
    // keeps it alive for each icon built later.
    return {key, [sprite](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>().SetSizeDelta(ICON_SIZE);
                auto& image = root.AddComponent<engine::Image>();
                image.SetSprite(sprite);
                image.SetColor(CoinMoveEffect::WHITE_ZEROALPHA);
                image.SetRaycastTarget(false);
            }};
}
}  // namespace

std::vector<engine::Template> CoinMoveIconTemplates() {
    return {IconTemplate(pool_keys::UI_COIN, "coin"), IconTemplate(pool_keys::UI_JEWEL, "jewel")};
}

CoinMoveEffect& BuildCoinMoveEffect() {
    auto& canvas = engine::ui::CreateCanvas("UICanvas_CoinMove");
    canvas.sortingOrder = canvas_order::COIN_FLIGHT;
    auto& root = engine::ui::CreateElement("CoinMoveEffect", &canvas.Object());
    // Icons become children of this element and are anchored to its middle, so it is stretched to
    // its parent rather than left at a default size.
    root.GetComponent<engine::RectTransform>()->StretchToParent();
    return root.AddComponent<CoinMoveEffect>();
}

}  // namespace moonhop
