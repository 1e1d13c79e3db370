#pragma once
// The skin shop on the real game scene, headless: progress put in place as a loaded copy,
// the skin screen opened, and the carousel driven by frames and real touches.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_text.h"
#include "progression/skin_shop/scroll_rect_snap.h"
#include "progression/skin_shop/skin_info.h"
#include "progression/skin_shop/special_skin_display.h"
#include "support/game_scene_fixture.h"
#include "vocabulary/player_data.h"

namespace moonhop::testing {

class SkinShopTest : public GameSceneTest {
protected:
    explicit SkinShopTest(Vec2 screen = {1080, 1920}) : GameSceneTest(screen) {}

    void SetUp() override {
        GameSceneTest::SetUp();
        if (HasFatalFailure()) return;
        shop = dynamic_cast<ScrollRectSnap*>(gm->scroll);
        ASSERT_NE(shop, nullptr);
    }

    /// Every skin of the shop, or only the normal ones.
    std::vector<int> AllSkins(bool specialToo) const {
        std::vector<int> all;
        for (auto& info : shop->skinInfos) {
            if (specialToo || !info->IsSpecial()) all.push_back(info->skin.skinIdx);
        }
        return all;
    }
    /// Progress with these coins, jewels and skins (by number), wearing `worn`.
    void Progress(int coins, int jewels, const std::vector<int>& skins, int worn = 0) {
        PlayerData progress;
        progress.currStage = 3;
        progress.currCoin = coins;
        progress.currJewel = jewels;
        for (int idx : skins) progress.currSkinData.push_back({idx, "FrogSkin_" + std::to_string(idx), idx >= 100});
        progress.currSkinIdx = worn;
        gm->LoadPlayerData(progress);
    }
    void OpenShop() {
        gm->ShowUI(UIState::SKIN);
        Frames(40);  // the strip settles on the worn skin
    }
    /// Puts slot `slot` in the middle and lets the carousel settle there.
    void CentreSlot(int slot) {
        shop->panel->SetAnchoredPosition({-static_cast<float>(shop->ButtonDistance() * slot), 0});
        Frames(3);
    }
    /// Runs frames until the carousel's purchase or pick is over.
    bool WaitForShop(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && shop->IsRandomPurchasing(); ++i) Frames(1);
        return !shop->IsRandomPurchasing();
    }
    engine::Button& Button(const char* name) {
        return *Root(UIState::SKIN).FindDescendant(name)->GetComponent<engine::Button>();
    }
    engine::GameObject& Overlay(const char* name) { return *gm->UICanvas_screenOverlay->FindDescendant(name); }
    /// The centre of an element on the screen, in pixels.
    Vec2 ScreenCentre(engine::GameObject& object) {
        auto* canvas = object.GetComponentInParent<engine::Canvas>();
        return canvas->WorldToScreen(object.GetComponent<engine::RectTransform>()->WorldCenter());
    }

    ScrollRectSnap* shop = nullptr;
};

}  // namespace moonhop::testing
