/*
 * Drives the skin carousel and its buttons. Each frame measures the slots, picks the nearest to
 * the middle, and once the strip is slow enough pulls it onto that slot and fits the buttons to
 * its skin. The order of the steps matters: the nearest slot is found from distances written just
 * before, and the snap aims at that slot. CenterButton sets `selectedSkin`, which the purchase and
 * grant methods act on. Purchases and random grants run as routines that take the input away at
 * the start and must give it back on each way out, including the screen closing.
 */
#include "progression/skin_shop/scroll_rect_snap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/text/localized_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_text.h"
#include "progression/progress_ports.h"
#include "progression/skin_shop/skin_info.h"
#include "services/ads/external_functions.h"
#include "services/sound/sound_type.h"

namespace moonhop {

namespace {
// Indices into `buttonColorBlocks`. They choose a look alone: a button in the second set of
// colours may still take taps, as when it leads to the coin offer.
constexpr int CLICKABLE = 0;
constexpr int NOT_CLICKABLE = 1;

// Much of this is called every frame, so the object is touched only when its state really changes.
void SetActive(engine::GameObject* object, bool on) {
    if (object && object->ActiveSelf() != on) object->SetActive(on);
}
template <class T>
void SetActive(const engine::Ref<T>& ref, bool on) {
    // An empty reference is skipped, so a screen may leave out optional parts. For a component it
    // is the owning object that is switched.
    if (auto* c = ref.Get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) SetActive(c, on);
        else SetActive(&c->Object(), on);
    }
}

/// A number on a label that may also have shown a term: the term lets go of it.
void ShowNumber(engine::UiText* label, int value) {
    if (!label) return;
    if (auto* term = label->GetComponent<engine::LocalizedText>(); term && term->Enabled()) term->SetEnabled(false);
    std::string text = std::to_string(value);
    // Compared first because the centred slot's labels are refreshed every frame.
    if (label->Text() != text) label->SetText(std::move(text));
}

void PlaySound(const ProgressPorts& ports, SoundType type) {
    if (ports) ports.requests->PlaySound(static_cast<int>(type), static_cast<int>(type));
}

float SmootherStep(float p) { return p * p * p * (p * (6 * p - 15) + 10); }
}  // namespace

// ---- start-up ----

void ScrollRectSnap::OnCreate() {
    raycastResults.reserve(8);
    snapSpeed = SNAP_SPEED_INIT;
}

void ScrollRectSnap::OnStart() { StartUp(); }

void ScrollRectSnap::StartUp() {
    // Added to its screen before the slots are wired: the work waits for the slots.
    if (started || skinInfos.empty()) return;
    // Both OnStart and OnEnable come here; the flag lets the work run once, whichever is first
    // with the slots wired.
    started = true;
    // Sized by `skinInfos` but filled by index over `buttons`, so the two lists must match slot
    // for slot.
    distance.assign(skinInfos.size(), 0);
    candidates.reserve(skinInfos.size());
    if (buttons.size() >= 2) {
        auto* r0 = buttons[0]->GetComponent<engine::RectTransform>();
        auto* r1 = buttons[1]->GetComponent<engine::RectTransform>();
        // The gap between the first two slots stands for all of them, cut to whole units, so the
        // slots must be evenly spaced. With a gap of 300, slot 4 is centred when the strip is at x
        // = -1200.
        if (r0 && r1) buttonDistance = static_cast<int>(std::fabs(r1->AnchoredPosition().x - r0->AnchoredPosition().x));
    }
    normalSkinsCount = 0;
    for (auto& info : skinInfos) normalSkinsCount += info->IsSpecial() ? 0 : 1;
    PurchasableCheck();
    UpdatePrice();
    for (auto& block : buttonColorBlocks) {
        block.normalColor = engine::ColorBlock::Rgba8(230, 230, 230, 200);
        block.highlightedColor = engine::ColorBlock::Rgba8(255, 255, 255, 128);
        block.pressedColor = engine::ColorBlock::Rgba8(200, 200, 200, 255);
        block.disabledColor = engine::ColorBlock::Rgba8(200, 200, 200, 128);
        block.colorMultiplier = 1;
        block.fadeDuration = 0.1f;
    }
}

void ScrollRectSnap::OnEnable() {
    // The first showing comes before the first frame: the start-up work goes first.
    StartUp();
    if (!started) return;
    // Lets UpdateWatchAdButton ask for an ad again on each showing.
    m_IsLoadingAds = false;
    // Skins may have been gained elsewhere (the daily reward, a cloud copy) since last time.
    for (auto& info : skinInfos) info->UpdateSkinColor();
    PurchasableCheck();
    // SlotOf gives -1 for a worn skin that has no slot here; the carousel then opens on the first
    // one.
    int slot = ports ? std::max(0, SlotOf(ports.skins->SkinIdx())) : 0;
    if (auto* strip = panel.Get()) {
        strip->SetAnchoredPosition({-static_cast<float>(slot * buttonDistance), strip->AnchoredPosition().y});
    }
    // InitiateBuyRandomButton below reads this before any frame has measured the slots.
    minButtonNum = slot;
    UpdateProgressBar();
    UpdatePrice();
    InitiateBuyRandomButton();
}

void ScrollRectSnap::OnDisable() {
    minDistance = 0;
    perc = 0;
    dragging = false;
    isButtonCentered = false;
    minButtonNum = 0;
    prevMinButtonNum = 0;
    isButtonOnUI = true;
    // With no selection the purchase methods refuse, until CenterButton chooses a skin on the next
    // showing. The name slot below is reset so that the name is set again too.
    selectedSkin = nullptr;
    shownNameSlot = -1;
    if (auto* b = buyButton.Get()) b->SetInteractable(false);
    if (auto* strip = panel.Get()) strip->SetAnchoredPosition({0, 0});
    // A routine cut short by the screen closing must not leave the input off.
    if (isRandomPurchasing) ReleaseCarousel();
    StopAllRoutines();
}

// Slots stand in carousel order, which need not follow the skins' own indices, so the match has to
// be searched for.
int ScrollRectSnap::SlotOf(int skinIdx) const {
    for (size_t i = 0; i < skinInfos.size(); ++i) {
        if (skinInfos[i]->skin.skinIdx == skinIdx) return static_cast<int>(i);
    }
    return -1;
}

// Unchecked: the index must be valid and the slot alive.
SkinInfo& ScrollRectSnap::Slot(int i) const { return *skinInfos[static_cast<size_t>(i)].Get(); }

int ScrollRectSnap::OwnedCount() const { return ports ? static_cast<int>(ports.skins->CurrSkinData().size()) : 0; }

// Brings the slots' purchased marks in line with the inventory and closes random buying once no
// normal skin is left. Special skins do not keep it open. The flag is only ever turned on here,
// and without ports no skin counts as owned.
void ScrollRectSnap::PurchasableCheck() {
    bool normalLeft = false;
    for (auto& info : skinInfos) {
        if (ports && ports.skins->IsInInventory(info->skin)) info->SetIsPurchased(true);
        else if (!info->IsSpecial()) normalLeft = true;
    }
    if (!normalLeft) {
        m_IsNormalSkinReachedMax = true;
        if (auto* b = buyRandomButton.Get()) b->SetInteractable(false);
    }
}

void ScrollRectSnap::UpdatePrice() {
    int owned = OwnedCount();
    if (owned < GetAllSkinCount()) {
        // The price grows with every skin owned, special ones included, and owning one gives the
        // minimum. With a minimum of 100, a step of 50 and 4 skins owned it is 250; a multiplier
        // of 2 makes the chosen-skin price 500. `price` itself stays the random pick's price.
        price = Tuning::Current().minimumPrice + Tuning::Current().priceStep * (owned - 1);
        ShowNumber(buyRandomPriceTMP.Get(), price);
        ShowNumber(priceTMP.Get(), price * Tuning::Current().normalPriceMultiplier);
    } else {
        ShowMaxOnRandomPrice();
    }
}

void ScrollRectSnap::ShowMaxOnRandomPrice() {
    auto* label = buyRandomPriceTMP.Get();
    if (!label) return;
    label->SetFontSize(MAX_LABEL_FONT_SIZE);
    label->SetAlignment(engine::TextAnchor::Left);
    // ShowNumber switches the term off, so it has to be on again before the label can show one.
    if (auto* term = label->GetComponent<engine::LocalizedText>()) term->SetEnabled(true);
    label->SetTerm(MAX_TERM);
}

void ScrollRectSnap::UpdateProgressBar() {
    int owned = OwnedCount();
    int total = GetAllSkinCount();
    if (auto* bar = skinProgressBar.Get())
        bar->SetFillAmount(total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0);
    if (auto* text = skinProgressBar_Text.Get()) text->SetText(std::to_string(owned) + "/" + std::to_string(total));
    if (ports) ports.skins->UpdateSkinCount();
}

bool ScrollRectSnap::IsNotificationAvailable() {
    if (!ports) return false;
    bool allOwned = true;
    for (auto& info : skinInfos) allOwned = allOwned && ports.skins->IsInInventory(info->skin);
    // `price` may date from before the last skin was gained, so it is worked out again before the
    // comparison. The test is against the random pick's price, the one without the multiplier.
    UpdatePrice();
    return !allOwned && ports.wallet->CurrCoin() >= price;
}

// Turning it off also stops every step in OnUpdate, so the carousel stands still behind a message
// or another screen until a call with true.
void ScrollRectSnap::ToggleRectFaster(bool isOn) {
    if (auto* view = rectFaster.Get()) view->SetEnabled(isOn);
    SetActive(blockingPanel, !isOn);
    m_ShouldScrollStop = !isOn;
}

// ---- every frame ----

void ScrollRectSnap::OnUpdate() {
    if (m_ShouldScrollStop || !started) return;
    UpdateScales();
    UpdateNearest();
    UpdateDescription();
    UpdateDragState();
    Snap();
    UpdateWatchAdButton();
}

float ScrollRectSnap::SlotDistance(int i) const {
    auto* slot = buttons[static_cast<size_t>(i)]->GetComponent<engine::RectTransform>();
    auto* mark = center.Get();
    auto* canvas = Object().GetComponentInParent<engine::Canvas>();
    // A missing part reads as distance 0, that is, as a slot in the middle.
    if (!slot || !mark || !canvas) return 0;
    // Measured on the screen and brought back to canvas units, whatever the canvas's mode.
    float pixels =
        std::fabs(canvas->WorldToScreen(slot->WorldCenter()).x - canvas->WorldToScreen(mark->WorldCenter()).x);
    // Dividing by the scale factor removes the screen's resolution: 300 pixels at a factor of 2
    // are 150 canvas units.
    return pixels / canvas->ScaleFactor() / CANVAS_UNITS_PER_WORLD_UNIT;
}

void ScrollRectSnap::UpdateScales() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Hidden slots are measured as well, otherwise one that went out of range could not come
        // back.
        float d = SlotDistance(static_cast<int>(i));
        distance[i] = d;
        engine::GameObject* slot = buttons[i].Get();
        if (d > ACTIVATE_OFFSET_X) {
            SetActive(slot, false);
            continue;
        }
        SetActive(slot, true);
        float scale = 1;
        if (d <= SCALE_UP_DIST) {
            perc = d / SCALE_UP_DIST;
            // Runs from the full size in the middle down to 1 at the edge of the zone. With a
            // maximum of 1.5, a slot halfway out is drawn at 1.25.
            scale = SCALE_UP_MAX + (1 - SCALE_UP_MAX) * perc;
        } else {
            skinInfos[i]->SetLayerOnTopOrDown(false);
        }
        engine::Vec3 s{scale, scale, scale};
        if (slot->transform().LocalScale() != s) slot->transform().SetLocalScale(s);
    }
}

// The work after the search is done once per change of slot, which also makes the scroll sound a
// tick for each slot passed.
void ScrollRectSnap::UpdateNearest() {
    minDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < distance.size(); ++i) {
        // On a tie the later slot counts.
        if (distance[i] <= minDistance) {
            minDistance = distance[i];
            minButtonNum = static_cast<int>(i);
        }
    }
    if (minButtonNum == prevMinButtonNum) return;
    // The old selection no longer matches the middle; clearing it blocks a purchase until
    // CenterButton selects the new skin.
    selectedSkin = nullptr;
    prevMinButtonNum = minButtonNum;
    if (Slot(minButtonNum).IsSpecial()) {
        ShowNumber(priceTMP.Get(), Tuning::Current().specialSkinPrice);
        SetCurrencyIcons(true);
        SetActive(buyRandomButton, false);
    } else {
        // Also puts the coin price back on the label, which a special slot overwrites with its
        // own.
        UpdatePrice();
        SetCurrencyIcons(false);
        SetActive(buyRandomButton, !m_IsNormalSkinReachedMax);
    }
    PlaySound(ports, SoundType::SKIN_SCROLL);
}

// Ownership and the worn skin can change while a slot stays centred, so they are checked every
// frame; the name is set only when the slot changes. Without ports every skin shows as not owned.
void ScrollRectSnap::UpdateDescription() {
    SkinInfo& info = Slot(minButtonNum);
    if (auto* name = skinName.Get(); name && shownNameSlot != minButtonNum) {
        shownNameSlot = minButtonNum;
        name->SetTerm(SKIN_NAME + std::to_string(info.skin.skinIdx));
    }
    bool owned = ports && ports.skins->IsInInventory(info.skin);
    bool worn = owned && ports.skins->SkinIdx() == info.skin.skinIdx;
    SetActive(selectedImg, worn);
    SetActive(buyButton, !worn);
    if (worn) return;
    SetActive(selectTMP, owned);
    SetPriceShown(!owned);
}

void ScrollRectSnap::SetPriceShown(bool shown) {
    // Switches the label's parent, so whatever shares that parent with the price goes with it.
    if (auto* label = priceTMP.Get()) SetActive(label->Object().Parent(), shown);
}

bool ScrollRectSnap::IsPointerOverControl(engine::Vec2 screenPoint) {
    raycastResults.clear();
    engine::EventSystem::RaycastAll(screenPoint, raycastResults);
    // Only a single hit on the shallow background counts as free space. No hit at all, or several
    // stacked ones, is treated as a control.
    if (raycastResults.size() != 1) return true;
    const engine::RaycastResult& hit = raycastResults[0];
    return !(hit.gameObject && hit.gameObject->Name() == BG_NAME && hit.depth < 2);
}

void ScrollRectSnap::SetScrollOn(bool on) {
    if (auto* view = rectFaster.Get(); view && view->Enabled() != on) view->SetEnabled(on);
}

// Decides whether a touch scrolls the strip or belongs to a control. The choice is made while no
// drag is on, so a drag begun on the background keeps scrolling when the finger passes over a
// button. With no finger down the last touch position is tested.
void ScrollRectSnap::UpdateDragState() {
    int fingers = engine::Input::TouchCount();
    if (fingers > 0) pointerPosition = engine::Input::GetTouch(0).position;
    bool overControl = IsPointerOverControl(pointerPosition);
    if (overControl) {
        if (!dragging) {
            isButtonOnUI = true;
            SetScrollOn(false);
        }
    } else if (!isRandomPurchasing) {
        SetScrollOn(true);
        isButtonOnUI = false;
    }
    // The finger that held a control is gone, so the next touch finds scrolling on again.
    if (isButtonOnUI && fingers == 0 && !isRandomPurchasing) SetScrollOn(true);
    if (isRandomPurchasing || fingers >= 2 || fingers == 0) {
        if (fingers == 0) dragging = false;
        return;
    }
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        dragging = true;
        isButtonCentered = false;
        // A drag from free space takes the buy button out of use; CenterButton settles its state
        // again once the strip is slow.
        if (!isButtonOnUI) {
            if (auto* b = buyButton.Get()) b->SetInteractable(false);
        }
    } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        dragging = false;
    }
}

void ScrollRectSnap::Snap() {
    auto* view = rectFaster.Get();
    auto* strip = panel.Get();
    if (dragging || !strip) return;
    engine::Vec2 v = view ? view->Velocity() : engine::Vec2{};
    // Squared speed against a squared limit, which needs no root. Above it the strip is still
    // coasting and is left alone.
    if (v.x * v.x + v.y * v.y >= LERP_TRIGGER_VELOCITY_SQR) return;
    float target = -static_cast<float>(buttonDistance * minButtonNum);
    float x = strip->AnchoredPosition().x;
    // Closes a share of the remaining gap each frame. At a speed of 5, a frame of 0.1 seconds
    // covers half of it; the cap at 1 keeps a long frame from overshooting the slot.
    x += (target - x) * std::min(1.0f, engine::Time::UnscaledDeltaTime() * snapSpeed);
    if (std::fabs(target - x) < FORCE_TO_BE_FIXED_OFFSET) {
        x = target;
        // What is left of the fling's coasting would nudge the strip off its slot again.
        if (view) view->SetVelocity({});
    }
    if (x != strip->AnchoredPosition().x) strip->SetAnchoredPosition({x, strip->AnchoredPosition().y});
    // Reached on every slow frame, even before the strip has arrived, so the buttons keep up with
    // changes in the wallet.
    CenterButton();
}

void ScrollRectSnap::UpdateWatchAdButton() {
    auto* button = watchAdsButton.Get();
    if (!button) return;
    if (!ExternalFunctions::CheckNetworkState()) {
        SetActive(&button->Object(), false);
        return;
    }
    auto* ads = ExternalFunctions::Instance();
    if (ads && ads->IsRewardedAdLoaded()) {
        m_IsLoadingAds = false;
        SetActive(&button->Object(), true);
        return;
    }
    SetActive(&button->Object(), false);
    // The flag holds this to one request instead of one per frame. It is cleared when an ad is
    // ready or the screen is shown again.
    if (!m_IsLoadingAds && ads) {
        ads->LoadRewardedAd();
        m_IsLoadingAds = true;
    }
}

// ---- the centred skin and its buttons ----

void ScrollRectSnap::CenterButton() {
    auto* main = buyButton.Get();
    if (!ports || !main) return;
    SkinInfo& info = Slot(minButtonNum);
    isButtonCentered = true;
    // UpdateNearest then sees no change for this slot and does not clear the selection made here.
    prevMinButtonNum = minButtonNum;
    // This method runs again and again for the same slot; the comparison keeps the trace to one
    // entry per new selection.
    bool changed = selectedSkin != &info.skin;
    selectedSkin = &info.skin;
    info.SetLayerOnTopOrDown(true);
    main->SetInteractable(false);
    bool clickable = true;
    if (ports.skins->IsInInventory(info.skin)) {
        main->SetInteractable(true);
        SetMainButtonAction(TapAction::Select);
    } else if (info.IsSpecial()) {
        SetCurrencyIcons(true);
        ShowNumber(confirmPriceTMP.Get(), Tuning::Current().specialSkinPrice);
        // Too few jewels switch the button off altogether, while too few coins below leave it on
        // and turn the tap into the coin offer.
        clickable = ports.wallet->CurrJewel() >= Tuning::Current().specialSkinPrice;
        main->SetInteractable(clickable);
        SetMainButtonAction(clickable ? TapAction::Confirm : TapAction::None);
    } else {
        SetCurrencyIcons(false);
        // Choosing a skin costs the multiplied price, where a random pick costs the plain one: 500
        // against 250 with a multiplier of 2.
        int cost = price * Tuning::Current().normalPriceMultiplier;
        ShowNumber(confirmPriceTMP.Get(), cost);
        clickable = ports.wallet->CurrCoin() >= cost;
        main->SetInteractable(true);
        SetMainButtonAction(clickable ? TapAction::Confirm : TapAction::CoinOffer);
    }
    main->SetColors(buttonColorBlocks[clickable ? CLICKABLE : NOT_CLICKABLE]);
    InitiateBuyRandomButton();
    if (changed) {
        engine::trace::Emit("shop", {{"what", "centred"}, {"slot", minButtonNum}, {"skinIdx", info.skin.skinIdx}});
    }
}

void ScrollRectSnap::SetCurrencyIcons(bool jewel) {
    const CurrencyIcon& icon = coinImgs[jewel ? 1 : 0];
    for (auto* image : {buyButtonCoinImg.Get(), confirmCoinImg.Get()}) {
        // The sprite alone tells whether the icon is already right, so the colour is set together
        // with it and not checked by itself.
        if (!image || image->GetSprite() == icon.sprite) continue;
        image->SetSprite(icon.sprite);
        image->SetColor(icon.color);
    }
}

void ScrollRectSnap::RunAction(TapAction action) {
    if (!ports) return;
    switch (action) {
        case TapAction::Select: {
            const SkinData* skin = selectedSkin;
            if (!skin) return;
            ports.skins->SelectSkin(skin->skinIdx, [this] { ActivateSelectImage(); });
            engine::trace::Emit("shop", {{"what", "select"}, {"skinIdx", skin->skinIdx}});
            break;
        }
        // Nothing is paid here: the tap brings up the confirmation and freezes the carousel. The
        // payment is made in PurchaseBySelectRoutine.
        case TapAction::Confirm:
            ports.requests->ShowScreenMessage(ScreenMessage::SKIN_PURCHASE);
            ToggleRectFaster(false);
            break;
        case TapAction::CoinOffer:
            ports.requests->ShowUI(UIState::BUYCOINS);
            ToggleRectFaster(false);
            break;
        case TapAction::None: break;
    }
}

void ScrollRectSnap::SetTapAction(engine::Button* button, TapAction action, TapAction& current,
                                  engine::Button::ListenerId& listener) {
    // Callers come here every frame, so an unchanged action must not register again. Removing the
    // old listener first leaves one per button, and a tap runs one action. `current` and
    // `listener` are the button's own pair of members.
    if (!button || action == current) return;
    button->RemoveListener(listener);
    current = action;
    listener = button->AddListener([this, action] { RunAction(action); });
}

void ScrollRectSnap::SetMainButtonAction(TapAction action) {
    SetTapAction(buyButton.Get(), action, mainAction, mainListener);
}

void ScrollRectSnap::InitiateBuyRandomButton() {
    auto* random = buyRandomButton.Get();
    if (!random || skinInfos.empty()) return;
    if (Slot(minButtonNum).IsSpecial() || m_IsNormalSkinReachedMax) {
        SetActive(&random->Object(), false);
        return;
    }
    SetActive(&random->Object(), true);
    random->SetInteractable(true);
    bool affordable = ports && ports.wallet->CurrCoin() >= price;
    // An affordable pick gets no action here because the buying goes through RandomPurchase, which
    // RunAction does not call. Only the lack of coins is handled as a tap action.
    SetTapAction(random, affordable ? TapAction::None : TapAction::CoinOffer, randomAction, randomListener);
    random->SetColors(buttonColorBlocks[affordable ? CLICKABLE : NOT_CLICKABLE]);
}

void ScrollRectSnap::ActivateSelectImage() {
    SetActive(buyButton, false);
    SetActive(selectedImg, true);
}

// ---- buying and granting ----

void ScrollRectSnap::HoldCarousel() {
    // Set for a purchase of the chosen skin as well as for a random one; it bars a second purchase
    // and keeps UpdateDragState from starting a drag. Each hold needs a ReleaseCarousel, or the UI
    // input stays off.
    isRandomPurchasing = true;
    uiInput.Set(false);
    SetActive(blockingPanel, true);
    SetScrollOn(false);
}

void ScrollRectSnap::ReleaseCarousel() {
    isRandomPurchasing = false;
    // Undoes the speed set by RandomRoutine; harmless after a chosen purchase, which does not
    // change it.
    snapSpeed = SNAP_SPEED_INIT;
    uiInput.Set(true);
    SetActive(blockingPanel, false);
    SetScrollOn(true);
}

// The common end of a purchase or grant, called once the inventory holds the skin. The price goes
// up in here, so a caller must take the amount to charge beforehand.
void ScrollRectSnap::AfterSkinGained() {
    UpdateProgressBar();
    UpdatePrice();
    SetActive(selectedImg, false);
    SetActive(buyButton, true);
    SetActive(selectTMP, true);
    if (auto* label = selectTMP.Get()) label->SetTerm(SELECT_TERM);
    SetPriceShown(false);
    dragging = false;
    if (auto* main = buyButton.Get()) main->SetInteractable(true);
    SetMainButtonAction(TapAction::Select);
}

void ScrollRectSnap::PurchaseNewSkin(int finalPrice) {
    // Tested again at the moment of payment, since the unlock animation has run since the tap.
    if (!ports || !selectedSkin || ports.skins->IsInInventory(*selectedSkin) || ports.wallet->CurrCoin() < finalPrice)
        return;
    PlaySound(ports, SoundType::PURCHASE);
    ports.skins->GetNewSkin(*selectedSkin, finalPrice);
    engine::trace::Emit(
        "shop",
        {{"what", "purchase"}, {"skinIdx", selectedSkin->skinIdx}, {"price", finalPrice}, {"currency", "COIN"}});
    Slot(minButtonNum).UpdateSkinColor();
    // This may have been the last normal skin, in which case the random button closes.
    PurchasableCheck();
    AfterSkinGained();
}

void ScrollRectSnap::PurchaseNewSpecialSkin() {
    // The jewels are checked here too, so no caller can take the balance below zero.
    if (!ports || !selectedSkin || ports.skins->IsInInventory(*selectedSkin) ||
        ports.wallet->CurrJewel() < Tuning::Current().specialSkinPrice)
        return;
    PlaySound(ports, SoundType::PURCHASE);
    ports.skins->GetNewSpecialSkin(*selectedSkin, Tuning::Current().specialSkinPrice);
    engine::trace::Emit("shop", {{"what", "purchase"},
                                 {"skinIdx", selectedSkin->skinIdx},
                                 {"price", Tuning::Current().specialSkinPrice},
                                 {"currency", "JEWEL"}});
    Slot(minButtonNum).UpdateSkinColor();
    AfterSkinGained();
}

// Gives the selected skin without a price, so the wallet is not consulted; a skin already owned is
// left as it is.
void ScrollRectSnap::GrantNewSkin() {
    if (!ports || !selectedSkin || ports.skins->IsInInventory(*selectedSkin)) return;
    PlaySound(ports, SoundType::PURCHASE);
    ports.skins->GrantNewSkin(*selectedSkin);
    engine::trace::Emit("shop", {{"what", "grant"}, {"skinIdx", selectedSkin->skinIdx}});
    Slot(minButtonNum).UpdateSkinColor();
    AfterSkinGained();
}

void ScrollRectSnap::PurchaseBySelect() {
    if (isRandomPurchasing || !selectedSkin) return;
    StartRoutine(PurchaseBySelectRoutine());
}

engine::Routine ScrollRectSnap::PurchaseBySelectRoutine() {
    if (auto* random = buyRandomButton.Get()) random->SetInteractable(false);
    HoldCarousel();
    // Goes on at once if there is no panel, so a screen without one cannot hang here with its
    // input off.
    co_await engine::WaitUntil([this] { return blockingPanel.Get() == nullptr || blockingPanel->ActiveInHierarchy(); });
    co_await engine::NextFrame();
    Slot(minButtonNum).Unlock();
    // The skin is paid for and handed over after the unlock has played out. If the screen closes
    // before that, the routine is stopped and nothing is charged.
    co_await engine::WaitUntil([this] { return Slot(minButtonNum).IsUnlockComplete(); });
    if (Slot(minButtonNum).IsSpecial()) PurchaseNewSpecialSkin();
    else PurchaseNewSkin(price * Tuning::Current().normalPriceMultiplier);
    if (auto* main = buyButton.Get()) {
        SetActive(&main->Object(), true);
        main->SetInteractable(true);
        main->SetColors(buttonColorBlocks[CLICKABLE]);
    }
    SetActive(selectTMP, true);
    SetMainButtonAction(TapAction::Select);
    InitiateBuyRandomButton();
    ReleaseCarousel();
}

void ScrollRectSnap::RandomPurchase() {
    if (!ports || isRandomPurchasing || ports.wallet->CurrCoin() < price) return;
    // The next pick will be out of reach: the badges go at once rather than after the show.
    if (ports.wallet->CurrCoin() - price < price + Tuning::Current().priceStep)
        ports.skins->DeactivateAllNotifications();
    StartRoutine(RandomRoutine(false, false));
}

void ScrollRectSnap::GrantRandomSkin(bool isSpecialSkin) {
    if (isRandomPurchasing || skinInfos.empty()) return;
    StartRoutine(RandomRoutine(true, isSpecialSkin));
}

// Collects the indices of slots of the asked kind not yet marked as purchased. The list is
// refilled on each call, and false means there is nothing to draw from.
bool ScrollRectSnap::GrantableSlots(bool special) {
    candidates.clear();
    for (size_t i = 0; i < skinInfos.size(); ++i) {
        const SkinInfo& info = *skinInfos[i].Get();
        if (!info.IsPurchased() && info.IsSpecial() == special) candidates.push_back(static_cast<int>(i));
    }
    return !candidates.empty();
}

engine::Routine ScrollRectSnap::RandomRoutine(bool isGrant, bool isSpecialSkin) {
    if (auto* random = buyRandomButton.Get()) random->SetInteractable(false);
    // Snap keeps running during the glide and uses this speed until ReleaseCarousel restores the
    // usual one.
    snapSpeed = SNAP_SPEED_SLOW;
    HoldCarousel();
    co_await engine::WaitUntil([this] { return blockingPanel.Get() == nullptr || blockingPanel->ActiveInHierarchy(); });
    co_await engine::NextFrame();
    // A purchase always draws a normal skin; a grant draws the kind it was asked for. The
    // slots are in carousel order, so a special skin's slot is found among the special ones.
    bool special = isGrant && isSpecialSkin;
    if (!GrantableSlots(special)) {
        if (!special) {
            m_IsNormalSkinReachedMax = true;
            if (auto* random = buyRandomButton.Get()) random->SetInteractable(false);
        }
        ShowMaxOnRandomPrice();
        engine::trace::Emit("shop", {{"what", isGrant ? "grant" : "random"}, {"skinIdx", -1}});
        // This early way out must release too, or the screen would stay without input.
        ReleaseCarousel();
        co_return;
    }
    // The draw is over the candidates, not the slots: with candidates 2, 5 and 7, a draw of 1
    // picks slot 5. Each one is equally likely if the generator is uniform.
    pickedSlot =
        candidates[static_cast<size_t>(engine::random::Gameplay().Range(0, static_cast<int>(candidates.size())))];
    minButtonNum = pickedSlot;
    glideProgress = 0;
    glideStart = panel.Get() ? panel->AnchoredPosition().x : 0;
    // The carousel's own steps go on meanwhile: slots scale, and each one passing the middle ticks.
    while (glideProgress < 1) {
        // Real time drives the glide, and the cap makes the last step land exactly on the slot.
        // From x = -300 to slot 4 at a gap of 300, the strip is at -750 halfway through.
        glideProgress = std::min(1.0f, glideProgress + RANDOM_GLIDE_RATE * engine::Time::UnscaledDeltaTime());
        float target = -static_cast<float>(buttonDistance * pickedSlot);
        if (auto* strip = panel.Get())
            strip->SetAnchoredPosition({glideStart + (target - glideStart) * SmootherStep(glideProgress), 0});
        // No frame is given up after the last step, so the selection below is made with the strip
        // already in place.
        if (glideProgress < 1) co_await engine::NextFrame();
    }
    // UpdateNearest has been moving this along with the passing slots, so the picked slot is set
    // again.
    minButtonNum = pickedSlot;
    isButtonCentered = true;
    selectedSkin = &Slot(minButtonNum).skin;
    Slot(minButtonNum).SetLayerOnTopOrDown(true);
    // UpdateNearest clears the selection when the nearest slot changes, and the purchase or grant
    // below does nothing without one.
    co_await engine::WaitUntil([this] { return isButtonCentered && selectedSkin != nullptr; });
    Slot(minButtonNum).Unlock();
    co_await engine::WaitUntil([this] { return Slot(minButtonNum).IsUnlockComplete(); });
    // Charged at the plain price, read before the gain raises it.
    if (isGrant) GrantNewSkin();
    else PurchaseNewSkin(price);
    // The skin is now owned, so this turns the main button into the select button before the
    // pause.
    CenterButton();
    // Holds the carousel on real time so the new skin can be seen before input returns.
    for (revealWait = 0; revealWait < RANDOM_REVEAL_SECONDS; revealWait += engine::Time::UnscaledDeltaTime()) {
        co_await engine::NextFrame();
    }
    if (auto* main = buyButton.Get()) main->SetColors(buttonColorBlocks[CLICKABLE]);
    InitiateBuyRandomButton();
    ReleaseCarousel();
}

}  // namespace moonhop
