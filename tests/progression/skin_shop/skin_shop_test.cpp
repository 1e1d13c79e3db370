// The skin shop on the real game scene: prices, the snapping carousel, buying through the
// confirmation, the random pick and the random grant. Set MOONHOP_SCREENSHOT_DIR to save
// the shop's screens.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/text/localization.h"
#include "skin_shop_fixture.h"

namespace moonhop::testing {
namespace {

TEST_F(SkinShopTest, Screenshots) {
    if (!std::getenv("MOONHOP_SCREENSHOT_DIR")) GTEST_SKIP() << "set MOONHOP_SCREENSHOT_DIR to save the shop";
    Progress(500, 250, {0, 1, 101}, 1);
    OpenShop();
    Snapshot("shop_worn");
    CentreSlot(2);
    Frames(20);
    Snapshot("shop_normal");
    CentreSlot(shop->SlotOf(102));
    Frames(40);
    Snapshot("shop_special");
    Tap(Root(UIState::SKIN).FindDescendant("BuyButton")[0]);
    Frames(10);
    Snapshot("shop_confirm");
}

}  // namespace
}  // namespace moonhop::testing
