#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "progression/skin_shop/skin_shop_port.h"
#include "vocabulary/skin_data.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollView;
class UiText;
struct Sprite;
}  // namespace engine

namespace moonhop {

class SkinInfo;

/// The skin shop's carousel: every skin side by side on a strip the player drags; released,
/// it glides until the nearest skin sits in the middle at twice its size. One main button
/// acts on the centred skin (select, buy, or nothing when worn), a second buys a random
/// normal skin, and the same glide plays the random grant other features give skins with.
class ScrollRectSnap : public engine::Component, public SkinShopPort {
public:
    static constexpr float FORCE_TO_BE_FIXED_OFFSET = 4;  // strip units
    static constexpr float ACTIVATE_OFFSET_X = 10;        // world units
    static constexpr float LERP_TRIGGER_VELOCITY_SQR = 1250000;
    static constexpr float SCALE_UP_DIST = 2.5f;  // world units
    static constexpr float SCALE_UP_MAX = 2;
    static constexpr float SNAP_SPEED_INIT = 17;
    static constexpr float SNAP_SPEED_SLOW = 2.5f;
    static constexpr int SPECIAL_FROG_PRICE = 200;
    static constexpr int MINIMUM_PRICE = 50;
    static constexpr int PRICE_MULTIPLIER = 50;
    static constexpr int NORMAL_PRICE_MULTIPLIER = 2;
    static constexpr const char* SELECT_TERM = "Skins_selectButton";
    static constexpr const char* SKIN_NAME = "Skin_name_";
    static constexpr const char* BG_NAME = "Skin";
    static constexpr const char* MAX_TERM = "Inventory_MAX";
    static constexpr float MAX_LABEL_FONT_SIZE = 30;
    /// Canvas units per world unit of the distances above: the reference screen's 1920 units
    /// are the game camera's 19.2, and every screen shape keeps that height, so the carousel
    /// scales and hides its slots at the same places on a phone and on a tablet.
    static constexpr float CANVAS_UNITS_PER_WORLD_UNIT = 100;
    /// Progress per second of a random pick's glide (it lasts 1 / 0.9 s).
    static constexpr float RANDOM_GLIDE_RATE = 0.9f;
    /// Real seconds the gained skin stays on show before the carousel is handed back.
    static constexpr float RANDOM_REVEAL_SECONDS = 1;

    /// A currency's icon: its picture and tint.
    struct CurrencyIcon {
        std::shared_ptr<const engine::Sprite> sprite;
        engine::Color color;
    };

    // ---- scene references ----
    engine::Ref<engine::ScrollView> rectFaster;
    /// The strip of slots; its anchored x is the carousel's offset (0 centres slot 0).
    engine::Ref<engine::RectTransform> panel;
    std::vector<engine::Ref<engine::GameObject>> buttons;
    std::vector<engine::Ref<SkinInfo>> skinInfos;
    engine::Ref<engine::RectTransform> center;
    engine::Ref<engine::Image> skinProgressBar;
    engine::Ref<engine::UiText> skinProgressBar_Text;
    engine::Ref<engine::GameObject> selectedImg;
    std::array<CurrencyIcon, 2> coinImgs;  // 0 coin, 1 jewel
    engine::Ref<engine::Image> buyButtonCoinImg, confirmCoinImg;
    engine::Ref<engine::Button> buyButton, buyRandomButton, watchAdsButton;
    /// `priceTMP` shares a group with the main button's currency icon: the group shows or hides.
    engine::Ref<engine::UiText> selectTMP, priceTMP, confirmPriceTMP, buyRandomPriceTMP, skinName;
    engine::Ref<engine::GameObject> blockingPanel;

    // ---- what the game manager asks ----
    bool IsNotificationAvailable() override;
    int GetAllSkinCount() const override { return static_cast<int>(skinInfos.size()); }
    void ToggleRectFaster(bool isOn) override;
    void GrantRandomSkin(bool isSpecialSkin) override;
    void InitiateBuyRandomButton() override;

    // ---- the shop's own operations ----
    /// The purchase of the centred skin, once the confirmation is accepted.
    void PurchaseBySelect();
    void PurchaseNewSkin(int finalPrice);
    void PurchaseNewSpecialSkin();
    void GrantNewSkin();
    /// Buys a random normal skin not yet owned at the random price.
    void RandomPurchase();
    void ActivateSelectImage();

    // ---- state, for the screens and tests ----
    int Price() const { return price; }
    int MinButtonNum() const { return minButtonNum; }
    const SkinData* SelectedSkin() const { return selectedSkin; }
    bool IsButtonCentered() const { return isButtonCentered; }
    bool IsDragging() const { return dragging; }
    bool IsRandomPurchasing() const { return isRandomPurchasing; }
    bool IsNormalSkinReachedMax() const { return m_IsNormalSkinReachedMax; }
    bool ShouldScrollStop() const { return m_ShouldScrollStop; }
    float Distance(int slot) const { return distance[static_cast<size_t>(slot)]; }
    float SnapSpeed() const { return snapSpeed; }
    int ButtonDistance() const { return buttonDistance; }
    /// The slot that shows `skinIdx`, or -1.
    int SlotOf(int skinIdx) const;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    enum class TapAction { None, Select, Confirm, CoinOffer };

    void StartUp();
    void PurchasableCheck();
    void UpdatePrice();
    void UpdateProgressBar();
    int OwnedCount() const;
    SkinInfo& Slot(int i) const;

    // the per-frame steps
    void UpdateScales();
    void UpdateNearest();
    void UpdateDescription();
    void UpdateDragState();
    void Snap();
    void UpdateWatchAdButton();
    float SlotDistance(int i) const;
    bool IsPointerOverControl(engine::Vec2 screenPoint);

    void CenterButton();
    /// Each refresh replaces the tap action code added before, so a button never runs two.
    void SetTapAction(engine::Button* button, TapAction action, TapAction& current,
                      engine::Button::ListenerId& listener);
    void SetMainButtonAction(TapAction action);
    void RunAction(TapAction action);
    void SetCurrencyIcons(bool jewel);
    void SetPriceShown(bool shown);
    void ShowMaxOnRandomPrice();
    void AfterSkinGained();
    void HoldCarousel();
    void ReleaseCarousel();
    void SetScrollOn(bool on);
    bool GrantableSlots(bool special);

    engine::Routine PurchaseBySelectRoutine();
    engine::Routine RandomRoutine(bool isGrant, bool isSpecialSkin);

    std::vector<float> distance;
    float minDistance = 0;
    int minButtonNum = 0;
    int prevMinButtonNum = 0;
    int buttonDistance = 0;
    bool dragging = false;
    bool isButtonCentered = false;
    bool isButtonOnUI = true;
    float perc = 0;
    float snapSpeed = SNAP_SPEED_INIT;
    const SkinData* selectedSkin = nullptr;
    int normalSkinsCount = 0;
    int price = MINIMUM_PRICE;
    bool m_IsNormalSkinReachedMax = false;
    bool isRandomPurchasing = false;
    bool m_ShouldScrollStop = false;
    bool m_IsLoadingAds = false;
    /// 0 clickable, 1 not clickable.
    std::array<engine::ColorBlock, 2> buttonColorBlocks;

    bool started = false;
    int shownNameSlot = -1;
    TapAction mainAction = TapAction::None, randomAction = TapAction::None;
    engine::Button::ListenerId mainListener{}, randomListener{};
    engine::UiInputSwitch uiInput;
    // the pointer probe, reused every frame
    engine::Vec2 pointerPosition{-1, -1};
    std::vector<engine::RaycastResult> raycastResults;
    // the random pick under way
    std::vector<int> candidates;
    int pickedSlot = 0;
    float glideProgress = 0;
    float glideStart = 0;
    float revealWait = 0;
};

}  // namespace moonhop
