// The skin screen: title and collection bar, the carousel (one slot per skin of the skin
// data, normal skins by number and then the special ones, each with its lock overlay and,
// for a special skin, its sparkle), the skin's name, the main select/buy button with its
// price, the random buy, the watch-an-ad offer and the panel that blocks touches while the
// carousel is busy. The carousel component drives all of it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_particles.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/vertical_stack.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/screens/frog_portrait.h"
#include "frontend/screens/screen_builders.h"
#include "frontend/screens/watch_ad_offer.h"
#include "game/game_manager/game_manager.h"
#include "game/skins/skin_data_asset.h"
#include "playfield/builders/piece_parts.h"
#include "progression/rewarded_ads/ui_watch_rewarded_ad.h"
#include "progression/skin_shop/scroll_rect_snap.h"
#include "progression/skin_shop/skin_info.h"
#include "progression/skin_shop/skin_order.h"
#include "progression/skin_shop/special_skin_display.h"

namespace moonhop {

namespace {
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

constexpr float EDGE_MARGIN = 36;
constexpr Vec2 TITLE_BOX{700, 120};
constexpr Vec2 COLLECTION_BAR{560, 64};
constexpr Vec2 COLLECTION_TEXT_BOX{300, 60};
constexpr float COLLECTION_Y = -200;
constexpr Vec2 VIEW{1080, 560};
constexpr float STRIP_Y = 230;
constexpr float SLOT = 200;  // at scale 1; the centred slot is drawn at twice this
constexpr float SLOT_SPACING = 380;
constexpr float LOCK_UNITS = 100;  // canvas units per unit of the lock's art
constexpr Vec2 NAME_BOX{760, 100};
constexpr float NAME_Y = -110;
constexpr Vec2 MAIN_BUTTON{560, 190};
constexpr float MAIN_Y = -300;
constexpr Vec2 PRICE_BOX{300, 96};
constexpr Vec2 RANDOM_BUTTON{560, 150};
constexpr float LOWER_BUTTONS_TOP = -445;  // the random buy, then the watch-an-ad offer, under it
constexpr float LOWER_BUTTONS_GAP = 40;
constexpr Vec2 RANDOM_LABEL_BOX{280, 70};
constexpr float RANDOM_ICON = 56;
constexpr Vec2 RANDOM_PRICE_BOX{150, 70};
constexpr Vec2 WATCH_BUTTON{560, 130};
constexpr Vec2 BALANCE_BOX{300, 100};
constexpr float BALANCE_X = 175;
constexpr float BALANCE_Y = -300;  // under the collection bar, above the carousel
constexpr engine::Color SPARKLE_WARM{1.0f, 0.92f, 0.55f, 0.7f};
constexpr engine::Color SPARKLE_COOL{0.70f, 0.90f, 1.0f, 0.7f};

engine::Image& ArtImage(const char* name, engine::GameObject& parent, const std::shared_ptr<engine::Sprite>& sprite) {
    auto& image = engine::ui::CreateImage(name, &parent, engine::Color::White(), sprite ? sprite->Size() : Vec2{1, 1});
    image.SetSprite(sprite);
    image.SetRaycastTarget(false);
    if (sprite) image.Rect().SetPivot(sprite->pivot);
    // The lock's clips place its parts themselves, in the art's own units.
    image.Rect().SetDrivenByCanvas(true);
    image.transform().SetLocalPosition({0, 0, 0});
    return image;
}

/// The lock laid over a slot while its skin is gained: closed, it shakes, springs open and
/// fades. Its clips are in the art's units, so it sits in a holder that scales them up.
engine::Animator& BuildLock(engine::GameObject& slot, bool special) {
    auto& holder = engine::ui::CreateElement("LockHolder", &slot, {0, 0});
    holder.transform().SetLocalScale({LOCK_UNITS, LOCK_UNITS, 1});
    auto& lock = engine::ui::CreateElement("Lock", &holder, {1, 1});
    lock.AddComponent<engine::CanvasGroup>();
    ArtImage("body", lock, piece_parts::LoadPieceSprite("lock_body"));
    ArtImage("shackle", lock, piece_parts::LoadPieceSprite("lock_shackle"));
    auto& burst = ArtImage("burst", lock, piece_parts::LoadPieceSprite(special ? "special_sparkle" : "effect_spark"));
    burst.Object().SetActive(false);
    auto& animator = lock.AddComponent<engine::Animator>();
    piece_parts::LoadAnimController(animator, "lock");
    animator.SetUpdateUnscaled(true);  // the shop runs while the game is paused
    return animator;
}

/// The sparkle of a special skin: over the strip, following its slot's place and scale.
void BuildSparkle(engine::GameObject& layer, engine::GameObject& slot, SkinInfo& info) {
    auto& object = engine::ui::CreateElement("Sparkle_" + std::to_string(info.skin.skinIdx), &layer, {SLOT, SLOT});
    auto& from = kit::RectOf(slot);
    auto& rect = kit::RectOf(object);
    rect.SetAnchor(from.AnchorMin());
    rect.SetAnchoredPosition(from.AnchoredPosition());
    auto& particles = object.AddComponent<engine::UiParticles>();
    particles.sprite = piece_parts::LoadPieceSprite("special_sparkle");
    particles.startColor.mode = engine::MinMaxColor::Mode::TwoColors;
    particles.startColor.colorMin = SPARKLE_WARM;
    particles.startColor.colorMax = SPARKLE_COOL;
    auto& display = object.AddComponent<SpecialSkinDisplay>();
    display.slot.Reset(&slot);
    info.specialDisplay.Reset(&display);
}

void BuildSlot(ScrollRectSnap& shop, engine::GameObject& slots, engine::GameObject& sparkles, const SkinData& skin,
               float anchorX, int index) {
    auto& slot = engine::ui::CreateElement("Slot_" + std::to_string(skin.skinIdx), &slots, {SLOT, SLOT});
    auto& rect = kit::RectOf(slot);
    rect.SetAnchor({anchorX, 0.5f});
    rect.SetAnchoredPosition({SLOT_SPACING * static_cast<float>(index), 0});
    kit::Panel("Frame", &slot, colors::PANEL, {SLOT, SLOT}, {}, SLOT * 0.5f);
    auto& portrait = BuildFrogPortrait(slot, skin.skinIdx, SLOT);
    auto& info = slot.AddComponent<SkinInfo>();
    info.ports = shop.ports;
    info.skin = skin;
    std::vector<engine::Graphic*> parts;
    portrait.GetComponentsInChildren(parts);
    for (auto* part : parts) info.skinGraphics.emplace_back(part);
    info.lockAnimator.Reset(&BuildLock(slot, skin.hasCustomTrail));
    if (skin.hasCustomTrail) BuildSparkle(sparkles, slot, info);
    shop.buttons.emplace_back(&slot);
    shop.skinInfos.emplace_back(&info);
}

/// The view the strip is dragged through, the strip and its slots. The strip is as wide as
/// the view plus the slots' spread, with its pivot where slot 0 is: at offset 0 slot 0 sits
/// in the middle, and at the far end the last one, with the edges springing back beyond.
void BuildCarousel(ScrollRectSnap& shop, engine::GameObject& root, engine::GameObject& background) {
    std::vector<SkinData> skins = SkinsInSlotOrder(LoadAllSkinDataAssets());
    auto& view = engine::ui::CreateElement("View", &root, VIEW, {0, STRIP_Y});
    float spread = SLOT_SPACING * static_cast<float>(std::max<size_t>(skins.size(), 1) - 1);
    float width = VIEW.x + spread;
    float pivotX = VIEW.x * 0.5f / width;
    auto& strip = engine::ui::CreateElement("Panel", &view, {width, VIEW.y});
    kit::RectOf(strip).SetPivot({pivotX, 0.5f});
    auto& slots = engine::ui::CreateElement("Slots", &strip, {});
    kit::RectOf(slots).StretchToParent();
    auto& sparkles = engine::ui::CreateElement("Sparkles", &strip, {});
    kit::RectOf(sparkles).StretchToParent();
    for (size_t i = 0; i < skins.size(); ++i) BuildSlot(shop, slots, sparkles, skins[i], pivotX, static_cast<int>(i));
    auto& center = engine::ui::CreateElement("Center", &view, {0, 0});
    auto& scroll = background.AddComponent<engine::ScrollView>();
    scroll.SetContent(&kit::RectOf(strip));
    scroll.SetViewport(&kit::RectOf(view));
    shop.rectFaster.Reset(&scroll);
    shop.panel.Reset(&kit::RectOf(strip));
    shop.center.Reset(&kit::RectOf(center));
}

void BuildHeader(GameManager& gm, ScrollRectSnap& shop, engine::GameObject& safe, SkinScreen& screen) {
    auto& title = kit::TermLabel(&safe, "Menu_skins", kit::TITLE_SIZE, TITLE_BOX);
    kit::Pin(title.Object(), {0.5f, 1}, {0, -EDGE_MARGIN - 10});
    auto& fill = kit::ProgressBar("SkinProgressBar", &safe, COLLECTION_BAR, {});
    auto& bar = *fill.Object().Parent();
    kit::Pin(bar, {0.5f, 1}, {0, COLLECTION_Y});
    auto& count = kit::ValueLabel(&bar, "SkinCountText", kit::BODY_SIZE, COLLECTION_TEXT_BOX);
    shop.skinProgressBar.Reset(&fill);
    shop.skinProgressBar_Text.Reset(&count);
    auto& close = kit::CloseButton(gm, &safe, {}, [&gm] { gm.CancelUI(); });
    kit::Pin(close.Object(), {1, 1}, {-EDGE_MARGIN, -EDGE_MARGIN});
    screen.closeButton = &close;
    screen.skinCountText = &count;
    screen.title = &kit::RectOf(title.Object());
    screen.collectionBar = &kit::RectOf(bar);
}

engine::UiText& BuildMainButton(GameManager& gm, ScrollRectSnap& shop, engine::GameObject& root) {
    engine::UiText* select = nullptr;
    auto& main = kit::WordButton(gm, "BuyButton", &root, colors::PRIMARY, MAIN_BUTTON, {0, MAIN_Y},
                                 ScrollRectSnap::SELECT_TERM, false, {}, &select);
    kit::StopFitting(*select);  // its size is set per language
    engine::Image* coin = nullptr;
    auto& price = kit::Counter("Price", &main.Object(), kit::Art::Coin, colors::COIN, PRICE_BOX, {}, &coin);
    price.Object().Parent()->SetActive(false);
    shop.buyButton.Reset(&main);
    shop.selectTMP.Reset(select);
    shop.priceTMP.Reset(&price);
    shop.buyButtonCoinImg.Reset(coin);
    auto& selected = kit::Panel("SelectedImg", &root, colors::POSITIVE, MAIN_BUTTON, {0, MAIN_Y}, kit::CORNER_RADIUS);
    kit::TermLabel(&selected.Object(), "Skins_selected", kit::BUTTON_TEXT_SIZE,
                   {MAIN_BUTTON.x - 2 * kit::LABEL_PADDING, MAIN_BUTTON.y - 2 * kit::LABEL_PADDING}, {},
                   colors::TEXT_DARK);
    selected.Object().SetActive(false);
    shop.selectedImg.Reset(&selected.Object());
    return *select;
}

/// The coins and jewels to shop with, kept up to date while the screen is up.
class BalanceCounters : public engine::Component {
public:
    engine::Ref<engine::UiText> coins, jewels;

    void OnEnable() override {
        Show();
        subscription = WalletPort::BalanceChanged.Subscribe([this] { Show(); });
    }
    void OnDisable() override { WalletPort::BalanceChanged.Unsubscribe(subscription); }

private:
    void Show() {
        auto* progress = GameManager::Instance();
        if (!progress) return;
        if (auto* text = coins.Get()) text->SetText(std::to_string(progress->CurrCoin()));
        if (auto* text = jewels.Get()) text->SetText(std::to_string(progress->CurrJewel()));
    }
    engine::Signal<>::Id subscription = 0;
};

void BuildBalance(engine::GameObject& root, engine::GameObject& safe) {
    auto& balance = root.AddComponent<BalanceCounters>();
    auto& coins = kit::Counter("ShopCoinCounter", &safe, kit::Art::Coin, colors::COIN, BALANCE_BOX, {});
    kit::Pin(*coins.Object().Parent(), {0.5f, 1}, {-BALANCE_X, BALANCE_Y});
    auto& jewels = kit::Counter("ShopJewelCounter", &safe, kit::Art::Jewel, colors::JEWEL, BALANCE_BOX, {});
    kit::Pin(*jewels.Object().Parent(), {0.5f, 1}, {BALANCE_X, BALANCE_Y});
    balance.coins.Reset(&coins);
    balance.jewels.Reset(&jewels);
}

/// The random buy and the watch-an-ad offer in one column: a special skin hides the first,
/// and the offer moves up into its place.
engine::GameObject& BuildLowerButtons(engine::GameObject& root) {
    auto& column = engine::ui::CreateElement("LowerButtons", &root, {RANDOM_BUTTON.x, 0});
    kit::RectOf(column).SetPivot({0.5f, 1});
    kit::RectOf(column).SetAnchoredPosition({0, LOWER_BUTTONS_TOP});
    column.AddComponent<engine::VerticalStack>().spacing = LOWER_BUTTONS_GAP;
    return column;
}

void BuildRandomButton(GameManager& gm, ScrollRectSnap& shop, engine::GameObject& column) {
    engine::Ref<ScrollRectSnap> target(&shop);
    auto& random =
        kit::ShapeButton(gm, "BuyRandomButton", &column, colors::SECONDARY, RANDOM_BUTTON, {}, false, [target] {
            if (auto* s = target.Get()) s->RandomPurchase();
        });
    auto& label = kit::TermLabel(&random.Object(), "Skins_random", kit::BUTTON_TEXT_SIZE, RANDOM_LABEL_BOX, {-120, 0});
    auto& icon = engine::ui::CreateImage("Icon", &random.Object(), colors::COIN, {RANDOM_ICON, RANDOM_ICON}, {70, 0});
    icon.SetSprite(kit::SpriteOf(kit::Art::Coin));
    icon.SetRaycastTarget(false);
    auto& price = kit::ValueLabel(&random.Object(), "BuyRandomPrice", kit::COUNTER_SIZE, RANDOM_PRICE_BOX, {180, 0},
                                  colors::COIN);
    kit::StopFitting(price);  // the carousel sets its size when it shows the full inventory
    kit::FollowReading({&label.Object(), &icon.Object(), &price.Object()});
    shop.buyRandomButton.Reset(&random);
    shop.buyRandomPriceTMP.Reset(&price);
}

void BuildWatchAdButton(ScrollRectSnap& shop, engine::GameObject& column) {
    // Silent: the watch makes the click itself.
    auto& watch = kit::SilentButton("WatchAdsButton", &column, colors::SECONDARY, WATCH_BUTTON, {});
    kit::WordLabel(watch, colors::SECONDARY, WATCH_BUTTON, "CoinOffer_watch");
    // The tap belongs to the offer, which keeps the daily watch limit as the coin offer's does.
    auto& offer = AttachWatchAdOffer(watch, shop.ports);
    watch.AddListener([&offer] { offer.OnClickButton(); });
    watch.Object().SetActive(false);  // shown while a rewarded ad is ready
    shop.watchAdsButton.Reset(&watch);
}

engine::RectTransform& BuildNameLabel(ScrollRectSnap& shop, engine::GameObject& root) {
    auto& name = kit::ValueLabel(&root, "SkinName", kit::HEADING_SIZE, NAME_BOX, {0, NAME_Y});
    shop.skinName.Reset(&name);
    return kit::RectOf(name.Object());
}

/// Over everything, shown while the carousel is paused or busy: it swallows every touch.
void BuildBlockingPanel(ScrollRectSnap& shop, engine::GameObject& root) {
    auto& blocking = engine::ui::CreateImage("BlockingPanel", &root, {0, 0, 0, 0});
    blocking.Rect().StretchToParent();
    blocking.Object().SetActive(false);
    shop.blockingPanel.Reset(&blocking.Object());
}
}  // namespace

SkinScreen BuildSkinScreen(GameManager& gm, engine::GameObject& canvas) {
    SkinScreen screen;
    auto& root = kit::ScreenRoot("SkinUI", canvas);
    screen.root = &root;
    // The dim layer is the carousel's background: a drag that starts anywhere on it scrolls.
    auto& background = kit::Dim(root);
    background.SetName(ScrollRectSnap::BG_NAME);
    auto& shop = root.AddComponent<ScrollRectSnap>();
    shop.ports = gm.Ports();
    shop.coinImgs = {ScrollRectSnap::CurrencyIcon{kit::SpriteOf(kit::Art::Coin), colors::COIN},
                     ScrollRectSnap::CurrencyIcon{kit::SpriteOf(kit::Art::Jewel), colors::JEWEL}};
    auto& safe = kit::SafeArea(root);
    BuildCarousel(shop, root, background);
    screen.skinName = &BuildNameLabel(shop, root);
    screen.selectText = &BuildMainButton(gm, shop, root);
    auto& lowerButtons = BuildLowerButtons(root);
    BuildRandomButton(gm, shop, lowerButtons);
    BuildWatchAdButton(shop, lowerButtons);
    BuildHeader(gm, shop, safe, screen);
    BuildBalance(root, safe);
    BuildBlockingPanel(shop, root);
    screen.shop = &shop;
    return screen;
}

}  // namespace moonhop
