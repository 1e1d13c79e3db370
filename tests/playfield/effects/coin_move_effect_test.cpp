/*
 * Exercises the effect that flies currency icons from a screen point to a HUD counter and rolls
 * that counter up. The fixture assembles camera, pools, canvas and effect, then waits for the
 * pools to be built. A test credits the game manager, calls Move, and steps frames while it
 * watches the counter text, the active icons and IsMoving. IsMoving is asked of the class, not of
 * an instance, so a flight that failed to clear it would also block later bonuses; several tests
 * check the ways a flight can end or fail to start.
 */
#include "playfield/effects/coin_move_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_fixture.h"
#include "playfield/builders/course_pieces.h"
#include "playfield/effects/coin_move_builder.h"
#include "playfield/pools/object_pool_manager.h"
#include "playfield/pools/pool_keys.h"

namespace moonhop::testing {
namespace {

using engine::Vec3;

/// The effect on its canvas, with counters whose markers sit at the top corners, the icon and
/// burst pools, and the game manager holding the currencies.
class CoinMoveScene : public GameManagerScene {
protected:
    CoinMoveEffect* effect = nullptr;
    ObjectPoolManager* pools = nullptr;
    engine::UiText* coinText = nullptr;
    engine::UiText* jewelText = nullptr;
    const Vec3 start{540, 1200, 0};  // screen pixels, y down

    void SetUp() override {
        GameManagerScene::SetUp();
        auto& cam = engine::GameObject::Create("MainCamera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        pools = &engine::GameObject::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
        BuildPools(true);
        auto& hud = engine::ui::CreateCanvas("HUD").Object();
        coinText = &Counter(hud, "Coins", {0, 1}, {100, -60}, CoinMoveEffect::UI_COIN_POS);
        jewelText = &Counter(hud, "Jewels", {1, 1}, {-100, -60}, CoinMoveEffect::UI_JEWEL_POS);
        effect = &BuildCoinMoveEffect();
        effect->coinText.Reset(coinText);
        effect->jewelText.Reset(jewelText);
        gm->LoadPlayerData();
        // The cap of 300 frames turns pools that never finish into a failed assertion instead of
        // an endless loop.
        for (int i = 0; i < 300 && !pools->IsBuilt(); ++i) Frames(1);  // one copy a frame
        ASSERT_TRUE(pools->IsBuilt());
    }

    // Virtual so that a derived fixture can leave the icon pools out; SetUp calls it before the
    // effect is built.
    virtual void BuildPools(bool withIcons) {
        pools->poolList = CourseEffectTemplates();
        if (withIcons) {
            for (auto& icon : CoinMoveIconTemplates()) pools->poolList.push_back(std::move(icon));
        }
    }

    static engine::UiText& Counter(engine::GameObject& canvas, const char* name, engine::Vec2 anchor,
                                   engine::Vec2 position, const char* markerTag) {
        auto& box = engine::ui::CreateElement(name, &canvas, {200, 80});
        box.GetComponent<engine::RectTransform>()->SetAnchor(anchor);
        box.GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
        box.SetTag(markerTag);
        auto& text = box.AddComponent<engine::UiText>();
        // The placeholder is not a number, so a test can tell a counter that was never written
        // from one that shows 0.
        text.SetText("-");
        return text;
    }

    // Counts the active direct children of the effect, which is where the icons sit while they
    // fly.
    int Flying() const {
        int n = 0;
        for (auto* child : effect->Object().Children()) n += child->ActiveSelf() ? 1 : 0;
        return n;
    }

    /// Runs until the effect ends (at most `limit` frames); the counter's values as they changed.
    std::vector<std::string> RunRecording(engine::UiText& text, int limit = 240) {
        // Entry 0 is the text at the time of the call, so the first value written by the roll is
        // entry 1. Only changes between frames are kept, so two equal neighbours never occur.
        std::vector<std::string> seen{text.Text()};
        for (int i = 0; i < limit && CoinMoveEffect::IsMoving(); ++i) {
            Frames(1);
            if (text.Text() != seen.back()) seen.push_back(text.Text());
        }
        Frames(10);  // the roll ends shortly after the last landing
        if (text.Text() != seen.back()) seen.push_back(text.Text());
        return seen;
    }
};

// The roll starts at the amount held after crediting minus the bonus, but not below zero, and ends
// one bonus higher. With 25 + 200 held and a bonus of 200 it runs from 25 to 225; with 0 + 20 held
// and a bonus of 50 the start would be -30, so it runs from 0 to 50.
struct FlyCase {
    const char* name;
    bool isJewel;
    int creditedBefore;  // held before the bonus
    int credited;        // credited by the caller before raising the effect
    int bonus;
    int icons;
    int rollFrom, rollTo;
};

class CoinMoveCounts : public CoinMoveScene, public ::testing::WithParamInterface<FlyCase> {};

TEST_P(CoinMoveCounts, IconsFlyAndTheCounterRollsFromTheOldAmountToTheNew) {
    const FlyCase& c = GetParam();
    auto credit = [&](int n) {
        if (c.isJewel) gm->GetJewel(n);
        else gm->GetCoinWithoutUpdatingText(n);
    };
    credit(c.creditedBefore);
    credit(c.credited);
    engine::UiText& text = c.isJewel ? *jewelText : *coinText;

    effect->Move(start, c.isJewel, c.bonus);
    EXPECT_TRUE(CoinMoveEffect::IsMoving());
    EXPECT_EQ(Flying(), c.icons);
    Frames(1);
    EXPECT_EQ(text.Text(), "-") << "the counter waits for the first icon to land";

    std::vector<std::string> seen = RunRecording(text);
    EXPECT_FALSE(CoinMoveEffect::IsMoving());
    // Must be fatal, since the next line reads entry 1.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[1], std::to_string(c.rollFrom));
    EXPECT_EQ(seen.back(), std::to_string(c.rollTo));
    // Starts at 2 because entry 0 is the "-" placeholder, on which std::stoi would throw.
    for (size_t i = 2; i < seen.size(); ++i) EXPECT_GT(std::stoi(seen[i]), std::stoi(seen[i - 1])) << "rolls up";
    EXPECT_EQ(Flying(), 0) << "every icon went back to its pool";
    // The folder holds every copy of the pool, so equal sizes mean that none is still out.
    EXPECT_EQ(pools->FindPool(c.isJewel ? pool_keys::UI_JEWEL : pool_keys::UI_COIN)->unusedList.size(),
              pools->GetFolder(c.isJewel ? pool_keys::UI_JEWEL : pool_keys::UI_COIN)->Children().size());
}

INSTANTIATE_TEST_SUITE_P(Bonuses, CoinMoveCounts,
                         ::testing::Values(FlyCase{"ThreeJewelsOnTen", true, 10, 3, 3, 3, 10, 13},
                                           FlyCase{"TwoHundredCoinsFlyThirtyIcons", false, 25, 200, 200, 30, 25, 225},
                                           FlyCase{"BonusAboveTheAmountHeld", false, 0, 20, 50, 30, 0, 50}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CoinMoveScene, IconsLandOnTheirCounterAndPlayOnRealTimeWhileTheGameIsStopped) {
    gm->GetJewel(3);
    engine::Time::SetTimeScale(0);
    // Linear easing over one second makes distance proportional to time, which the 95 % check
    // relies on: 78 frames at 60 a second are 1.30 s, less the 0.35 s pop leaves 0.95 s of flight.
    // The 5 % still to go fits the 10 % tolerance.
    effect->ease_1 = engine::Ease::Linear;
    effect->duration_move = 1.0f;
    effect->Move(start, true, 3);
    engine::GameObject* icon = effect->Object().Children().front();
    auto* rect = icon->GetComponent<engine::RectTransform>();
    auto* canvas = effect->Object().GetComponentInParent<engine::Canvas>();
    // Converts screen pixels to the effect's local space, so that they can be compared with an
    // icon's anchored position.
    auto local = [&](engine::Vec2 screen) {
        return effect->transform().InverseTransformPoint(canvas->ScreenToWorld(screen));
    };
    engine::Vec2 from = local({start.x, start.y});
    engine::Vec2 target = local(effect->destPos[1]);
    auto length = [](engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); };
    // 95 % through the flight (after the 0.35 s pop) the first icon is almost on the jewel counter.
    Frames(78);
    ASSERT_TRUE(icon->ActiveSelf());
    EXPECT_LT(length(rect->AnchoredPosition() - target), 0.1f * length(target - from));
    EXPECT_GT(effect->destPos[1].x, effect->destPos[0].x) << "jewels land top right, coins top left";
    Frames(10);
    EXPECT_FALSE(CoinMoveEffect::IsMoving()) << "a stopped game does not hold the effect";
    EXPECT_EQ(jewelText->Text(), "3");
}

TEST_F(CoinMoveScene, ASecondBonusInFlightShowsNothingMore) {
    gm->GetJewel(3);
    effect->Move(start, true, 3);
    gm->GetCoinWithoutUpdatingText(50);
    effect->Move(start, false, 50);
    // Still the three jewels: the second Move added no coin icons to the flight.
    EXPECT_EQ(Flying(), 3);
    RunRecording(*jewelText);
    EXPECT_EQ(coinText->Text(), "-") << "its currency was credited; only its picture is skipped";
}

TEST_F(CoinMoveScene, ACountBelowOneNeverLeavesTheEffectBlocked) {
    for (int count : {0, -5}) {
        effect->Move(start, false, count);
        EXPECT_FALSE(CoinMoveEffect::IsMoving()) << count;
        EXPECT_EQ(Flying(), 0);
    }
    gm->GetCoinWithoutUpdatingText(2);
    effect->Move(start, false, 2);
    EXPECT_TRUE(CoinMoveEffect::IsMoving()) << "the next bonus plays";
    RunRecording(*coinText);
    EXPECT_EQ(coinText->Text(), "2");
}

class CoinMoveWithoutIconPools : public CoinMoveScene {
protected:
    // Ignores its argument, because the inherited SetUp always passes true.
    void BuildPools(bool) override { CoinMoveScene::BuildPools(false); }
};

TEST_F(CoinMoveWithoutIconPools, MissingPoolsPlayNothingAndBlockNothing) {
    gm->GetJewel(3);
    effect->Move(start, true, 3);
    EXPECT_FALSE(CoinMoveEffect::IsMoving());
    EXPECT_EQ(Flying(), 0);
}

TEST_F(CoinMoveScene, DestroyingTheEffectMidFlightClearsTheLock) {
    gm->GetJewel(3);
    effect->Move(start, true, 3);
    // A few frames put the icons in the air, so the effect is destroyed with its flight unfinished
    // and cannot clear the lock by landing.
    Frames(5);
    engine::Destroy(&effect->Object());
    Frames(1);
    EXPECT_FALSE(CoinMoveEffect::IsMoving());
}

}  // namespace
}  // namespace moonhop::testing
