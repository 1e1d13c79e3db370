/*
 * Checks how the layered background follows the climb, which plant set it shows and how its layers
 * come into place. Tests drive it directly through Initialize and Scroll, or through the game
 * manager's state changes. Initialize(false) puts the layers in place at once, while
 * Initialize(true) draws a set at random and raises them from 20 below over about a second. Once
 * on, the background takes its progress from the game manager, so a value passed to Scroll by hand
 * holds only until frames run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "playfield/camera/camera_rig_fixture.h"

namespace moonhop {
namespace {

class BackgroundScroll : public testing::CameraRigScene {
protected:
    void SetUp() override {
        CameraRigScene::SetUp();
        BuildRig({1080, 1920});
    }
    /// Indexes of the plant objects on show.
    std::set<size_t> Shown() const {
        std::set<size_t> on;
        for (size_t i = 0; i < rig.scroll->scrollObjectsByType.size(); ++i) {
            if (rig.scroll->scrollObjectsByType[i]->ActiveSelf()) on.insert(i);
        }
        return on;
    }
    float LayerY(size_t i) const { return rig.scroll->scrollObjects[i]->transform().LocalPosition().y; }
};

TEST_F(BackgroundScroll, ProgressSlidesEachLayerByItsOffsetAndSinksTheMoon) {
    rig.scroll->Initialize(false);
    rig.scroll->Scroll(1);
    engine::Vec3 moon = rig.scroll->moon->transform().LocalPosition();
    EXPECT_FLOAT_EQ(moon.x, 0.0f);
    EXPECT_FLOAT_EQ(moon.y, 9.608f);
    EXPECT_FLOAT_EQ(moon.z, 10.0f);
    // At full progress a layer has moved down by its whole offset, hence the minus sign.
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(LayerY(i), -rig.scroll->scrollOffsets[i]);
    EXPECT_LT(rig.scroll->scrollOffsets[0], rig.scroll->scrollOffsets[2]);  // the far hills move least
    rig.scroll->Scroll(0.5f);
    // The moon sinks evenly from 11 to 9.608, so half progress puts it at 10.304.
    EXPECT_FLOAT_EQ(rig.scroll->moon->transform().LocalPosition().y, (11.0f + 9.608f) / 2);
    // while on, each physics step reads the game manager's progress (0 before any climb)
    Frames(2);
    EXPECT_FLOAT_EQ(LayerY(2), 0.0f);
    EXPECT_FLOAT_EQ(rig.scroll->moon->transform().LocalPosition().y, 11.0f);
}

TEST_F(BackgroundScroll, FromTheMenuTheSetFollowsTheLookIndex) {
    struct Case {
        int stage;
        ScrollObject set;
    };
    // The look index modulo 3 picks the set, not the stage number itself, so stages 1, 16 and 61
    // share one.
    const Case cases[] = {{1, ScrollObject::BG_PLANT_A},
                          {6, ScrollObject::BG_PLANT_B},
                          {26, ScrollObject::BG_PLANT_C},
                          {16, ScrollObject::BG_PLANT_A},
                          {61, ScrollObject::BG_PLANT_A}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        // Going back to the menu state in each round hides the last set and makes the next READY
        // take its set from the look index, not from a draw.
        gm->SetState(PlayerState::DEFAULT);
        EXPECT_TRUE(Shown().empty());
        EXPECT_FALSE(rig.scroll->isOn);
        EXPECT_FLOAT_EQ(rig.scroll->cloudBody->transform().LocalPosition().y, -5.9f);
        gm->Progress().SetCurrStage(c.stage);
        gm->SetState(PlayerState::READY);
        // Checks the table against the manager's look index first, so a changed stage mapping is
        // not mistaken for a scroll error.
        ASSERT_EQ(gm->BGIdx() % 3, static_cast<int>(c.set));
        // Plant objects lie in pairs by set: set 0 owns indexes 0 and 1, set 2 owns 4 and 5.
        size_t first = 2 * static_cast<size_t>(c.set);
        EXPECT_EQ(Shown(), (std::set<size_t>{first, first + 1}));
        EXPECT_TRUE(rig.scroll->isOn);
        EXPECT_FLOAT_EQ(rig.scroll->cloudBody->transform().LocalPosition().y, -3.9f);
        for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(LayerY(i), 0.0f);
    }
}

TEST_F(BackgroundScroll, AfterAClearTheSetIsDrawnAtRandomAndTheLayersRiseIntoPlace) {
    // A fixed seed makes the 40 draws repeat from run to run. Even draws from three sets would
    // miss one of them less than once in a million such runs.
    engine::random::SeedAll(7);
    std::set<ScrollObject> seen;
    for (int i = 0; i < 40; ++i) {
        rig.scroll->Initialize(true);
        seen.insert(rig.scroll->CurrentSet());
        EXPECT_EQ(Shown().size(), 2u);
    }
    EXPECT_EQ(seen.size(), 3u);

    rig.scroll->Initialize(true);
    EXPECT_LT(LayerY(0), -19.9f);  // the first step runs at once, from 20 below
    Frames(30);
    // The rise is fastest here, 1.875 times its average, or about 0.6 units a frame, so the
    // tolerance of 1 allows for a single frame of drift.
    EXPECT_NEAR(LayerY(0), -10.0f, 1.0f);  // smootherstep: half-way at half a second
    EXPECT_FLOAT_EQ(LayerY(0), LayerY(2));
    Frames(32);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(LayerY(i), 0.0f);
}

TEST_F(BackgroundScroll, ASecondSetUpDuringTheRiseStopsIt) {
    rig.scroll->Initialize(true);
    // Stops well inside the rise. Were it still running after the next 10 frames, the layers would
    // be near -15.8 and not at 0.
    Frames(10);
    rig.scroll->Initialize(false);
    Frames(10);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(LayerY(i), 0.0f);
}

}  // namespace
}  // namespace moonhop
