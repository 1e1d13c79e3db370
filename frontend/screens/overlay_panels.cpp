// The overlay canvas: four message cards laid over whatever screen is up (the purchase
// confirmation of a skin, the coin offer with its counter box, the quit prompt and the
// alert). Each card brings its own dim layer, so the overlay root left up without a card
// never hides or blocks the screen beneath.
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/screens/screen_builders.h"
#include "frontend/screens/watch_ad_offer.h"
#include "game/game_manager/game_manager.h"
#include "progression/rewarded_ads/ui_watch_rewarded_ad.h"
#include "progression/skin_shop/scroll_rect_snap.h"
#include "services/device/cross_platform_manager.h"
#include "vocabulary/enums.h"

namespace moonhop {

namespace {
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

// Positions run from the card's centre, 430 to each side and 330 up and down. A button at 190
// spans 20 to 360, so the mirrored pair has 40 between them and 70 to the card's edge.
constexpr Vec2 CARD{860, 660};
// Works out to 340, 240: the close control's centre lies 90 in from the right and top edges, and
// follows the card if its size changes.
constexpr Vec2 CLOSE_POSITION{CARD.x * 0.5f - 90, CARD.y * 0.5f - 90};
constexpr Vec2 MESSAGE_BOX{660, 240};
constexpr float MESSAGE_Y = 40;
constexpr Vec2 BUTTON{340, 160};
constexpr float BUTTON_X = 190;
constexpr float BUTTON_Y = -200;
constexpr Vec2 WIDE_BUTTON{620, 160};
constexpr Vec2 PRICE_BOX{280, 100};
constexpr float PURCHASE_MESSAGE_Y = 150;  // above the price
constexpr float PRICE_Y = -10;
constexpr Vec2 COUNTER_BOX{330, 112};
constexpr float EDGE_MARGIN = 36;

/// One message: its panel (dim layer and card) and the button the back key presses on it.
struct Message {
    engine::GameObject* panel = nullptr;
    engine::GameObject* card = nullptr;
    engine::Button* backButton = nullptr;
};

// Builds the shared shell of a message and leaves it hidden, so that showing one is a matter of
// switching its panel on. The back button is still null in the result; each builder below has to
// set it before returning.
Message MessagePanel(const char* name, engine::GameObject& overlay) {
    auto& panel = kit::ScreenRoot(name, overlay);
    kit::Dim(panel);
    auto& card = kit::Panel("Card", &panel, colors::PANEL, CARD);
    panel.SetActive(false);
    return {&panel, &card.Object()};
}

// Wrapping lets a long translation break into lines within the 660 wide box instead of running
// past it.
engine::UiText& MessageText(engine::GameObject& card, const char* term, float y = MESSAGE_Y) {
    auto& text = kit::TermLabel(&card, term, kit::HEADING_SIZE, MESSAGE_BOX, {0, y});
    text.wrap = true;
    return text;
}

// Accepting buys the carousel's centred skin; either way the card closes and the carousel
// it paused moves again.
Message BuildPurchasePanel(GameManager& gm, engine::GameObject& overlay, ScrollRectSnap* carousel) {
    Message message = MessagePanel("SkinPurchasePanel", overlay);
    auto& card = *message.card;
    MessageText(card, "Purchase_question", PURCHASE_MESSAGE_Y);
    engine::Image* coin = nullptr;
    auto& price = kit::Counter("ConfirmPrice", &card, kit::Art::Coin, colors::COIN, PRICE_BOX, {0, PRICE_Y}, &coin);
    // The carousel may be null. The callbacks keep this reference by value and check it again at
    // each press, so without a carousel the card still closes and buying does nothing.
    engine::Ref<ScrollRectSnap> shop(carousel);
    if (auto* s = shop.Get()) {
        // The carousel gets the price label and coin image so that it can fill them in; this
        // builder sets no price itself.
        s->confirmPriceTMP.Reset(&price);
        s->confirmCoinImg.Reset(coin);
    }
    auto close = [&gm, shop] {
        gm.HideScreenMessage();
        if (auto* s = shop.Get()) s->ToggleRectFaster(true);
    };
    auto& confirm = kit::WordButton(gm, "ConfirmButton", &card, colors::PRIMARY, BUTTON, {BUTTON_X, BUTTON_Y},
                                    "Purchase_buy", false, [close, shop] {
                                        // Closing comes before buying, so the HideScreenMessage
                                        // call in close can't take down a message that the
                                        // purchase itself puts up.
                                        close();
                                        if (auto* s = shop.Get()) s->PurchaseBySelect();
                                    });
    auto& cancel = kit::WordButton(gm, "CancelButton", &card, colors::NEUTRAL, BUTTON, {-BUTTON_X, BUTTON_Y},
                                   "Common_cancel", true, close);
    kit::FollowReading({&confirm.Object(), &cancel.Object()});
    // The back key gets the cancel button, so leaving this way also restarts the carousel and
    // never buys.
    message.backButton = &cancel;
    return message;
}

Message BuildCoinOfferPanel(GameManager& gm, engine::GameObject& overlay) {
    Message message = MessagePanel("CoinOfferPanel", overlay);
    auto& card = *message.card;
    MessageText(card, "CoinOffer_question");
    // The tap belongs to the offer, which keeps the daily watch limit and makes the click.
    auto& watch = kit::SilentButton("WatchAdButton", &card, colors::PRIMARY, WIDE_BUTTON, {0, BUTTON_Y + 40});
    kit::WordLabel(watch, colors::PRIMARY, WIDE_BUTTON, "CoinOffer_watch");
    auto& offer = AttachWatchAdOffer(watch, gm.Ports());
    watch.AddListener([&offer] { offer.OnClickButton(); });
    // Unlike the other cards, this one closes by going to the skin screen through ShowUI rather
    // than by hiding the message.
    message.backButton = &kit::CloseButton(gm, &card, CLOSE_POSITION, [&gm] { gm.ShowUI(UIState::SKIN); });
    return message;
}

Message BuildQuitPanel(GameManager& gm, engine::GameObject& overlay) {
    Message message = MessagePanel("QuitPanel", overlay);
    auto& card = *message.card;
    MessageText(card, "Quit_question");
    auto& quit = kit::WordButton(gm, "QuitButton", &card, colors::NEUTRAL, BUTTON, {-BUTTON_X, BUTTON_Y}, "Common_yes",
                                 false, [] {
                                     if (auto* glue = CrossPlatformManager::Instance()) glue->QuitApp();
                                 });
    // Staying takes the primary colour and the right-hand place, and is also the back key's
    // button, so pressing back on the prompt never quits.
    auto& stay = kit::WordButton(gm, "StayButton", &card, colors::PRIMARY, BUTTON, {BUTTON_X, BUTTON_Y}, "Common_no",
                                 true, [&gm] { gm.HideScreenMessage(); });
    kit::FollowReading({&quit.Object(), &stay.Object()});
    message.backButton = &stay;
    return message;
}

// Besides returning the message, this writes the text and both closing controls into built, since
// the caller needs them to word each alert and to choose which control it shows.
Message BuildAlertPanel(GameManager& gm, engine::GameObject& overlay, OverlayPanels& built) {
    Message message = MessagePanel("AlertPanel", overlay);
    auto& card = *message.card;
    // A value label rather than a term label, because the wording is supplied for each alert
    // instead of coming from one fixed term.
    auto& text = kit::ValueLabel(&card, "AlertText", kit::BODY_SIZE * 1.1f, MESSAGE_BOX, {0, MESSAGE_Y});
    text.wrap = true;
    built.alertText = &text;
    auto& worded = kit::WordButton(gm, "AlertCancelButtonText", &card, colors::PRIMARY, WIDE_BUTTON, {0, BUTTON_Y},
                                   "Common_ok", true, [&gm] { gm.HideAlert(); });
    built.alertCancelButtonText = &worded.Object();
    auto& icon = kit::CloseButton(gm, &card, CLOSE_POSITION, [&gm] { gm.HideAlert(); });
    icon.Object().SetName("AlertCancelButtonImage");
    // The worded button is the one shown at first and the icon starts hidden. Both call HideAlert,
    // so the back key's button has the same effect as the worded one.
    icon.Object().SetActive(false);
    built.alertCancelButtonImage = &icon.Object();
    message.backButton = &icon;
    return message;
}

void BuildCounterBox(OverlayPanels& built, engine::GameObject& overlay) {
    auto& box = kit::ScreenRoot("CounterBox", overlay);
    auto& safe = kit::SafeArea(box);
    auto& coins = kit::Counter("CoinCounter", &safe, kit::Art::Coin, colors::COIN, COUNTER_BOX, {});
    // Counter returns its text, so the parent is pinned to move the whole box. The corner is the
    // top left here and the top right for the jewels, which is why the x margin changes sign while
    // y stays negative: both offsets point inwards by 36.
    kit::Pin(*coins.Object().Parent(), {0, 1}, {EDGE_MARGIN, -EDGE_MARGIN});
    auto& jewels = kit::Counter("JewelCounter", &safe, kit::Art::Jewel, colors::JEWEL, COUNTER_BOX, {});
    kit::Pin(*jewels.Object().Parent(), {1, 1}, {-EDGE_MARGIN, -EDGE_MARGIN});
    built.coinText = &coins;
    built.jewelText = &jewels;
    box.SetActive(false);
    built.counterBox = &box;
}
}  // namespace

OverlayPanels BuildOverlayPanels(GameManager& gm, engine::GameObject& overlayCanvas, ScrollRectSnap* shop) {
    OverlayPanels built;
    built.canvas = &overlayCanvas;
    // The order here is the message index used by callers, so a new card must not be slipped in
    // between. Braced elements are evaluated left to right, so the panels are also created in this
    // order, and built must already exist because the alert builder writes into it.
    const std::array<Message, 4> messages{BuildPurchasePanel(gm, overlayCanvas, shop),
                                          BuildCoinOfferPanel(gm, overlayCanvas), BuildQuitPanel(gm, overlayCanvas),
                                          BuildAlertPanel(gm, overlayCanvas, built)};
    for (size_t i = 0; i < messages.size(); ++i) {
        built.messages[i] = messages[i].panel;
        built.messageBackButtons[i] = messages[i].backButton;
    }
    BuildCounterBox(built, overlayCanvas);  // over the coin offer's dim layer
    return built;
}

}  // namespace moonhop
