// The skin shop on the real game scene: prices, the snapping carousel, buying through the
// confirmation, the random pick and the random grant. Set MOONHOP_SCREENSHOT_DIR to save
// the shop's screens.
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "engine/net/reachability.h"
#include "engine/text/localization.h"
#include "frontend/ui_shell/ui_manager.h"
#include "platform/fake/fake_ads_kit.h"
#include "skin_shop_fixture.h"

namespace moonhop::testing {
namespace {

// Slots and skin numbers agree only for normal skins. Of the 28 slots the first 22 hold numbers 0
// to 21, and the specials, numbered from 100, follow from slot 22; tests that need a special skin
// therefore go through SlotOf.
TEST_F(SkinShopTest, SlotsFollowTheSkinDataNormalByNumberThenSpecialAscending) {
    ASSERT_EQ(shop->GetAllSkinCount(), 28);
    int previousSpecial = -1;
    for (int slot = 0; slot < shop->GetAllSkinCount(); ++slot) {
        const SkinData& skin = shop->skinInfos[static_cast<size_t>(slot)]->skin;
        if (!skin.hasCustomTrail) {
            EXPECT_EQ(skin.skinIdx, slot);
        } else {
            EXPECT_GT(skin.skinIdx, previousSpecial);
            previousSpecial = skin.skinIdx;
        }
    }
    EXPECT_EQ(shop->SlotOf(100), 22);
}

TEST_F(SkinShopTest, PricesRiseWithEverySkinOwned) {
    // One skin owned gives 50 for the random pick and 100 for a chosen skin; with two owned the
    // prices are 100 and 200. Both depend on how many skins are owned, not on which slot is
    // centred.
    Progress(1000, 0, {0});
    OpenShop();
    CentreSlot(3);
    EXPECT_EQ(shop->buyRandomPriceTMP->Text(), "50");
    EXPECT_EQ(shop->priceTMP->Text(), "100");
    EXPECT_EQ(shop->confirmPriceTMP->Text(), "100");
    gm->GetNewSkin(shop->skinInfos[5]->skin, 0);
    CentreSlot(4);
    EXPECT_EQ(shop->buyRandomPriceTMP->Text(), "100");
    EXPECT_EQ(shop->priceTMP->Text(), "200");
    CentreSlot(shop->SlotOf(104));
    EXPECT_EQ(shop->priceTMP->Text(), "200") << "a special skin costs 200 jewels whatever is owned";
    // Entry 1 of coinImgs is the jewel picture, so the currency shown must change together with
    // the price.
    EXPECT_EQ(shop->buyButtonCoinImg->GetSprite(), shop->coinImgs[1].sprite);
    EXPECT_FALSE(shop->buyRandomButton->Object().ActiveSelf()) << "no random buy while a special skin is centred";
}

TEST_F(SkinShopTest, TheCarouselSnapsToTheNearestSlotAndATieGoesToTheLaterOne) {
    Progress(0, 0, {0});
    OpenShop();
    // At 1.4 slot widths slot 1 is 0.4 away and slot 2 is 0.6 away, so the strip must come back to
    // slot 1.
    shop->panel->SetAnchoredPosition({-1.4f * static_cast<float>(shop->ButtonDistance()), 0});
    Frames(60);
    EXPECT_EQ(shop->MinButtonNum(), 1);
    EXPECT_FLOAT_EQ(shop->panel->AnchoredPosition().x, -static_cast<float>(shop->ButtonDistance()));
    EXPECT_EQ(shop->SelectedSkin(), &shop->skinInfos[1]->skin);
    shop->panel->SetAnchoredPosition({-2.5f * static_cast<float>(shop->ButtonDistance()), 0});
    // One frame only: the distances are refreshed, but the strip must not yet have moved off the
    // midpoint, or there would be no tie left to judge.
    Frames(1);
    EXPECT_FLOAT_EQ(shop->Distance(2), shop->Distance(3));
    EXPECT_EQ(shop->MinButtonNum(), 3);
}

TEST_F(SkinShopTest, OpeningCentresTheWornSkinEvenASpecialOne) {
    Progress(0, 0, {0, 103}, 103);
    OpenShop();
    int slot = shop->SlotOf(103);
    EXPECT_EQ(shop->MinButtonNum(), slot);
    // The panel moves left by one button distance per slot, so the offset of a centred slot is
    // minus slot times distance. Skin 103 sits in slot 25.
    EXPECT_FLOAT_EQ(shop->panel->AnchoredPosition().x, -static_cast<float>(slot * shop->ButtonDistance()));
    EXPECT_TRUE(shop->selectedImg->ActiveSelf());
    EXPECT_FALSE(shop->buyButton->Object().ActiveSelf());
    EXPECT_EQ(shop->skinName->Text(), engine::Localization::Instance().Translate("Skin_name_103"));
}

TEST_F(SkinShopTest, ASpecialSkinNeedsTwoHundredJewelsAndIsBoughtThroughTheConfirmation) {
    // One jewel short of the price. Unlike a coin shortage, which keeps the button live and leads
    // to the coin offer, a jewel shortage disables it, so the tap must not open anything.
    Progress(0, 199, {0});
    OpenShop();
    int slot = shop->SlotOf(102);
    CentreSlot(slot);
    EXPECT_FALSE(shop->buyButton->Interactable());
    Tap(shop->buyButton->Object());
    EXPECT_FALSE(gm->OverlayMessage(moonhop::ScreenMessage::SKIN_PURCHASE)->ActiveSelf());

    // Loaded while the shop is still open; the slot is centred again so that frames run and the
    // button picks up the new balance.
    Progress(0, 200, {0});
    CentreSlot(slot);
    ASSERT_TRUE(shop->buyButton->Interactable());
    Tap(shop->buyButton->Object());
    ASSERT_TRUE(gm->OverlayMessage(moonhop::ScreenMessage::SKIN_PURCHASE)->ActiveSelf());
    EXPECT_TRUE(shop->ShouldScrollStop()) << "the carousel waits under the confirmation";
    EXPECT_EQ(shop->confirmCoinImg->GetSprite(), shop->coinImgs[1].sprite);
    Tap(Overlay("ConfirmButton"));
    EXPECT_FALSE(gm->OverlayMessage(moonhop::ScreenMessage::SKIN_PURCHASE)->ActiveSelf());
    // The carousel is released as soon as the confirmation closes, while the purchase itself may
    // still need frames; hence the wait before the inventory is read.
    EXPECT_FALSE(shop->ShouldScrollStop());
    ASSERT_TRUE(WaitForShop());
    EXPECT_TRUE(gm->IsInInventory(102));
    EXPECT_EQ(gm->CurrJewel(), 0);
    EXPECT_TRUE(shop->skinInfos[static_cast<size_t>(slot)]->specialDisplay->IsActivated());
    // Exactly one purchase event guards against a double charge, which the balance alone would not
    // explain.
    EXPECT_EQ(Count("\"what\":\"purchase\",\"skinIdx\":102,\"price\":200,\"currency\":\"JEWEL\""), 1) << trace;
}

TEST_F(SkinShopTest, DecliningTheConfirmationBuysNothingAndFreesTheCarousel) {
    // With one skin owned the price is 100, so 300 coins are enough and only the refusal can stop
    // the purchase.
    Progress(300, 0, {0});
    OpenShop();
    CentreSlot(4);
    Tap(shop->buyButton->Object());
    ASSERT_TRUE(gm->OverlayMessage(moonhop::ScreenMessage::SKIN_PURCHASE)->ActiveSelf());
    Tap(Overlay("CancelButton"));
    Frames(2);
    EXPECT_FALSE(shop->ShouldScrollStop());
    EXPECT_FALSE(shop->blockingPanel->ActiveSelf());
    EXPECT_EQ(gm->CurrCoin(), 300);
    EXPECT_FALSE(gm->IsInInventory(4));
}

TEST_F(SkinShopTest, TooFewCoinsOpenTheCoinOfferAndClosingItResumes) {
    // One coin below the price of 100. The button stays live because its tap has another use here:
    // it opens the coin offer.
    Progress(99, 0, {0});
    OpenShop();
    CentreSlot(6);
    EXPECT_TRUE(shop->buyButton->Interactable());
    Tap(shop->buyButton->Object());
    EXPECT_EQ(gm->CurrUIState(), UIState::BUYCOINS);
    EXPECT_TRUE(shop->ShouldScrollStop());
    EXPECT_EQ(gm->CurrCoin(), 99);
    // Returning to the skin screen is what lifts the stop; without it the carousel would stay
    // frozen after the offer closes.
    gm->ShowUI(UIState::SKIN);
    EXPECT_FALSE(shop->ShouldScrollStop());
}

TEST_F(SkinShopTest, ARandomPurchaseGlidesToANormalSkinNotOwnedAndHidesTheBadgesAtOnce) {
    Progress(150, 0, {0, 7});  // the random pick costs 100: 50 left will not pay the next
    gm->ShowUI(UIState::MAINMENU);
    ASSERT_TRUE(gm->notifications[0]->ActiveSelf());
    OpenShop();
    shop->RandomPurchase();
    // Checked before any frame has run: the badge has to go with the call itself, not when the
    // glide ends.
    EXPECT_FALSE(gm->notifications[0]->ActiveSelf());
    EXPECT_TRUE(shop->IsRandomPurchasing());
    // The baseline is taken after the purchase has begun, so only ticks from the glide count
    // towards the comparison below.
    int ticks = Count("SKIN_SCROLL");
    ASSERT_TRUE(WaitForShop());
    EXPECT_EQ(gm->CurrCoin(), 50);
    ASSERT_EQ(gm->CurrSkinData().size(), 3u);
    // New skins are appended, so the last entry is the one just gained. The reference is used only
    // while the inventory stays unchanged.
    const SkinData& gained = gm->CurrSkinData().back();
    EXPECT_FALSE(gained.hasCustomTrail);
    EXPECT_NE(gained.skinIdx, 7);
    EXPECT_EQ(shop->SelectedSkin()->skinIdx, gained.skinIdx);
    EXPECT_GT(Count("SKIN_SCROLL"), ticks) << "the glide ticks past the slots";
    // The glide must leave the speed at its initial value and the blocking panel hidden, or the
    // next manual scroll would behave differently.
    EXPECT_EQ(shop->SnapSpeed(), ScrollRectSnap::SNAP_SPEED_INIT);
    EXPECT_FALSE(shop->blockingPanel->ActiveSelf());
}

TEST_F(SkinShopTest, EveryNormalSkinOwnedRemovesTheRandomBuyWhileSpecialsAreForSale) {
    Progress(5000, 0, AllSkins(false));
    OpenShop();
    CentreSlot(3);
    EXPECT_TRUE(shop->IsNormalSkinReachedMax());
    EXPECT_FALSE(shop->buyRandomButton->Object().ActiveSelf());
    EXPECT_TRUE(shop->IsNotificationAvailable()) << "specials are left and the coins reach the price";
    // Called directly, since the button is hidden. With no normal skin left the pick has to end
    // without taking a coin.
    shop->RandomPurchase();
    ASSERT_TRUE(WaitForShop());
    EXPECT_EQ(gm->CurrCoin(), 5000);
}

TEST_F(SkinShopTest, EverySkinOwnedShowsTheFullInventoryAndNoBadge) {
    Progress(99999, 999, AllSkins(true));
    // Asked before the shop is opened, so the answer must come from the loaded progress and not
    // from the state of the screen. Plenty of coins and jewels rule out the balance as the reason.
    EXPECT_FALSE(shop->IsNotificationAvailable());
    OpenShop();
    EXPECT_EQ(shop->buyRandomPriceTMP->Text(), engine::Localization::Instance().Translate("Inventory_MAX"));
    EXPECT_EQ(shop->buyRandomPriceTMP->FontSize(), ScrollRectSnap::MAX_LABEL_FONT_SIZE);
}

struct GrantCase {
    const char* name;
    bool special;
    bool everyOfKindOwned;
};

// Runs the grant for both kinds of skin, each with some left and with none left. The four cases
// share one body, and everyOfKindOwned selects which half of the expectations applies.
class SkinShopGrant : public SkinShopTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(SkinShopGrant, TheRandomGrantGivesASkinOfTheKindOrNothing) {
    const GrantCase& c = GetParam();
    std::vector<int> owned = {0};
    // Skin 0 stays in the special list because it is the worn one. That list leaves normal skins
    // free, which proves that a special grant does not fall back to the other kind.
    if (c.everyOfKindOwned) owned = c.special ? std::vector<int>{0, 100, 101, 102, 103, 104, 105} : AllSkins(false);
    Progress(0, 0, owned);
    UIManager::GrantRandomSkin(c.special);
    Frames(3);
    // The grant opens the skin screen by itself; the test never calls OpenShop.
    ASSERT_EQ(gm->CurrUIState(), UIState::SKIN);
    ASSERT_TRUE(WaitForShop());
    if (c.everyOfKindOwned) {
        EXPECT_EQ(gm->CurrSkinData().size(), owned.size());
        EXPECT_EQ(shop->buyRandomPriceTMP->Text(), engine::Localization::Instance().Translate("Inventory_MAX"));
        // True only in the normal case, where every normal skin is owned; in the special case just
        // skin 0 is.
        EXPECT_EQ(shop->IsNormalSkinReachedMax(), !c.special);
    } else {
        ASSERT_EQ(gm->CurrSkinData().size(), owned.size() + 1);
        EXPECT_EQ(gm->CurrSkinData().back().hasCustomTrail, c.special);
        EXPECT_EQ(Count("\"what\":\"grant\",\"skinIdx\":" + std::to_string(gm->CurrSkinData().back().skinIdx)), 1);
    }
    // A grant is free, so the balance stays at zero whether or not a skin was given.
    EXPECT_EQ(gm->CurrCoin(), 0);
}

// The generator puts the case name into the test name, which googletest requires to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, SkinShopGrant,
                         ::testing::Values(GrantCase{"Normal", false, false}, GrantCase{"Special", true, false},
                                           GrantCase{"NoSpecialLeft", true, true},
                                           GrantCase{"NoNormalLeft", false, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Shopping needs the balance in sight, kept up with every change; a special skin hides the
// random buy and the offer under it moves up into its place; the select label reads at the
// size of every other button; and the offer's tap clicks once.
TEST_F(SkinShopTest, TheShopShowsTheBalanceLeavesNoGapAndClicksOnce) {
    FakeAdsKit ads;  // a rewarded ad ready, so the offer shows
    ads.fillOnLoad = true;
    engine::Reachability::Set(true);
    Progress(120, 7, {0});
    OpenShop();
    auto value = [this](const char* counter) {
        return Root(UIState::SKIN).FindDescendant(counter)->Find("Value")->GetComponent<engine::UiText>()->Text();
    };
    EXPECT_EQ(value("ShopCoinCounter"), "120");
    EXPECT_EQ(value("ShopJewelCounter"), "7");
    // No frame runs between this call and the check, so the counter must be updated by the change
    // itself: 7 + 5 = 12.
    gm->GetJewel(5);
    EXPECT_EQ(value("ShopJewelCounter"), "12") << "at once, not when the screen next opens";

    engine::GameObject& random = Button("BuyRandomButton").Object();
    engine::GameObject& watch = Button("WatchAdsButton").Object();
    // Reads the upper edge from the world corners, so the two buttons can be compared whatever
    // their parents or anchors are.
    auto top = [this](engine::GameObject& o) {
        Vec2 corners[4];
        o.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return corners[1].y;
    };
    Frames(2);
    ASSERT_TRUE(random.ActiveSelf());
    // Kept as a number while the button is still shown, because after the switch to a special skin
    // it marks the place the offer must move into.
    const float randomTop = top(random);
    EXPECT_LT(top(watch), randomTop - random.GetComponent<engine::RectTransform>()->Size().y);
    CentreSlot(shop->SlotOf(102));
    Frames(2);
    ASSERT_FALSE(random.ActiveSelf()) << "a special skin has no random buy";
    EXPECT_NEAR(top(watch), randomTop, 0.5f);

    const auto* selected = shop->selectedImg->FindDescendant("Skins_selected")->GetComponent<engine::UiText>();
    EXPECT_FLOAT_EQ(shop->selectTMP->FontSize(), selected->FontSize());

    // Earlier clicks are in the trace too, so the test compares the difference across a single
    // tap.
    const int clicks = Count("\"clip\":\"BUTTON_");
    Tap(watch);
    EXPECT_EQ(Count("\"clip\":\"BUTTON_") - clicks, 1) << trace;
}

TEST_F(SkinShopTest, SelectingAnOwnedSkinPutsItOnTheFrog) {
    Progress(0, 0, {0, 5});
    OpenShop();
    CentreSlot(5);
    ASSERT_TRUE(shop->selectTMP->Object().ActiveSelf());
    // The same button serves buying and wearing: on an owned skin its tap selects at once, with no
    // confirmation.
    Tap(shop->buyButton->Object());
    EXPECT_EQ(gm->SkinIdx(), 5);
    EXPECT_TRUE(shop->selectedImg->ActiveSelf());
}

TEST_F(SkinShopTest, ASecondFingerDuringADragIsIgnored) {
    Progress(0, 0, {0});
    OpenShop();
    Vec2 start{540, 700};
    // The first finger travels 100 to the left, from 540 to 440, and the first 40 are spent on the
    // threshold. The second starts in the middle of that drag and covers 900 to 60.
    Play(Finger(1, "began", start) + Finger(2, "moved", {500, 700}) + Finger(3, "moved", {440, 700}) +
             Finger(4, "began", {900, 700}, 1) + Finger(5, "moved", {100, 700}, 1) + Finger(6, "moved", {60, 700}, 1),
         7);
    ASSERT_TRUE(shop->IsDragging());
    // Only the first finger moved the strip, by its 60 units past the drag threshold; the
    // second one's 840 did nothing.
    EXPECT_NEAR(shop->panel->AnchoredPosition().x, -60, 1);
    // The ignored finger lifts first, and the drag ends with the one that owns it. An offset of 60
    // is far less than half a slot, so 60 frames bring the strip back to 0.
    Play(Finger(1, "ended", {60, 700}, 1) + Finger(2, "ended", {440, 700}), 60);
    EXPECT_FALSE(shop->IsDragging());
    EXPECT_EQ(shop->panel->AnchoredPosition().x, 0) << "released near slot 0, it snaps back there";
}

// The carousel's distances are canvas units over 100: the same slot scales the same on a
// phone and on a tablet, whose canvas is wider but as tall.
class SkinShopShapes : public SkinShopTest, public ::testing::WithParamInterface<Vec2> {
protected:
    // The screen size must reach the base constructor, before the scene is set up. GetParam is
    // static, so it can be read this early.
    SkinShopShapes() : SkinShopTest(GetParam()) {}
};

TEST_P(SkinShopShapes, TheSameOffsetScalesAndHidesTheSameSlots) {
    Progress(0, 0, {0});
    OpenShop();
    shop->ToggleRectFaster(true);
    shop->panel->SetAnchoredPosition({-150, 0});  // slot 0 one and a half world units left of the middle
    Frames(1);
    EXPECT_NEAR(shop->Distance(0), 1.5f, 0.01f);
    EXPECT_NEAR(shop->Distance(1), 2.3f, 0.01f);
    // Scale falls linearly with distance, 2 - d / 2.5: 1.5 units give 1.4 and 2.3 units give 1.08.
    // Slots are 3.8 units apart, so slots 3 and 4 lie at 9.9 and 13.7, on either side of the
    // hiding limit.
    EXPECT_NEAR(shop->buttons[0]->transform().LocalScale().x, 2 - 1.5f / 2.5f, 0.01f);
    EXPECT_NEAR(shop->buttons[1]->transform().LocalScale().x, 2 - 2.3f / 2.5f, 0.01f);
    EXPECT_TRUE(shop->buttons[3]->ActiveSelf()) << "9.9 units away";
    EXPECT_FALSE(shop->buttons[4]->ActiveSelf()) << "13.7 units away";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, SkinShopShapes, ::testing::Values(Vec2{1080, 1920}, Vec2{1536, 2048}),
                         [](const auto& testInfo) {
                             // Both widths are whole numbers that a float holds exactly, so the
                             // equality is reliable.
                             return testInfo.param.x == 1080 ? std::string("Phone") : std::string("Tablet");
                         });

TEST_F(SkinShopTest, Screenshots) {
    if (!std::getenv("MOONHOP_SCREENSHOT_DIR")) GTEST_SKIP() << "set MOONHOP_SCREENSHOT_DIR to save the shop";
    // The progress covers each picture: skin 1 is worn, slot 2 and skin 102 are not owned, and 250
    // jewels cover the 200 that the confirmation needs.
    Progress(500, 250, {0, 1, 101}, 1);
    OpenShop();
    Snapshot("shop_worn");
    CentreSlot(2);
    Frames(20);
    Snapshot("shop_normal");
    CentreSlot(shop->SlotOf(102));
    Frames(40);
    Snapshot("shop_special");
    // FindDescendant returns a pointer, and the index 0 merely dereferences it.
    Tap(Root(UIState::SKIN).FindDescendant("BuyButton")[0]);
    Frames(10);
    Snapshot("shop_confirm");
}

}  // namespace
}  // namespace moonhop::testing
