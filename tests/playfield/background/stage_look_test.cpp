/*
 * Checks how a stage's look reaches the screen and how the table behind it is loaded. The scene
 * tests build the camera rig, replace its table with the one parsed from the shipped asset, pick a
 * look directly or by entering READY on a stage, and read the result back from the camera, masks,
 * clouds and plants. The plain table tests need no scene: they measure the shipped colours and
 * feed damaged copies of the same JSON to the parser.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "playfield/camera/camera_rig_fixture.h"

namespace moonhop {
namespace {

nlohmann::json ShippedJson() {
    std::ifstream in(std::string(MOONHOP_SOURCE_DIR) + "/assets/data/stage_looks.json");
    // Exceptions are switched off here, so an unopened or malformed file gives a discarded value
    // that is left for FromJson to judge.
    return nlohmann::json::parse(in, nullptr, false);
}

StageLookTable ShippedTable() {
    std::string error;
    auto table = StageLookTable::FromJson(ShippedJson(), &error);
    EXPECT_TRUE(table) << error;
    // Falling back to the default table lets a caller carry on after the failed expectation
    // instead of dereferencing an empty result.
    return table ? *table : StageLookTable::Default();
}

float Luminance(engine::Color c) {
    // Undoes the sRGB curve before weighting: straight near black, a power curve above, so 0.5
    // becomes about 0.214.
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

class StageLookScene : public testing::CameraRigScene {
protected:
    void SetUp() override {
        CameraRigScene::SetUp();
        // The rig must exist first, because rig.look is set by BuildRig.
        BuildRig({1080, 1920});
        rig.look->SetTable(ShippedTable());
    }
    std::vector<engine::SpriteRenderer*> Plants() const {
        std::vector<engine::SpriteRenderer*> all;
        for (auto& group : rig.look->plantGroups) group->GetComponentsInChildren<engine::SpriteRenderer>(all, true);
        return all;
    }
};

TEST_F(StageLookScene, AppliesEveryTableOfTheLook) {
    const StageLookTable& t = rig.look->Table();
    // These checks assert because the loop below indexes look 11, mask 1 and cloud 1.
    ASSERT_EQ(t.Count(), 12);
    ASSERT_EQ(rig.look->gradientMasks.size(), 2u);
    ASSERT_EQ(rig.look->clouds.size(), 2u);
    ASSERT_GE(Plants().size(), 6u);  // the inactive sets too
    for (int idx : {0, 5, 11}) {
        SCOPED_TRACE("look " + std::to_string(idx));
        rig.look->SetStageColor(idx);
        const auto i = static_cast<size_t>(idx);
        EXPECT_EQ(camera->clearColor, t.bgColors[i]);
        auto& up = *rig.look->gradientMasks[0].Get();
        auto& down = *rig.look->gradientMasks[1].Get();
        EXPECT_EQ(up.color, t.gmColors_up[i]);
        EXPECT_EQ(down.color, t.gmColors_down[i]);
        // One preset packs both masks: x and y are the upper one's height and vertical scale, z
        // and w the lower one's.
        EXPECT_FLOAT_EQ(up.transform().LocalPosition().y, t.offsetPreset[i].x);
        EXPECT_FLOAT_EQ(up.transform().LocalScale().y, t.offsetPreset[i].y);
        EXPECT_FLOAT_EQ(down.transform().LocalPosition().y, t.offsetPreset[i].z);
        EXPECT_FLOAT_EQ(down.transform().LocalScale().y, t.offsetPreset[i].w);
        EXPECT_FLOAT_EQ(up.transform().LocalScale().x, 1.0f);  // only the vertical scale is the look's
        EXPECT_EQ(rig.look->clouds[0]->color, t.cloudColors_body[i]);
        EXPECT_EQ(rig.look->clouds[1]->color, t.cloudColors_edge[i]);
        for (auto* plant : Plants()) EXPECT_EQ(plant->color, t.lotusColors[i]);
    }
}

TEST_F(StageLookScene, StagesMapToLooksThroughTheGameManager) {
    const StageLookTable& t = rig.look->Table();
    struct Case {
        int stage, look;
    };
    // Five stages share a look: (5 - 1) / 5 gives 0, (6 - 1) / 5 gives 1, (60 - 1) / 5 gives 11,
    // and stage 61 reaches 12, which wraps to 0.
    for (const Case& c : {Case{5, 0}, Case{6, 1}, Case{60, 11}, Case{61, 0}}) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        // Passing through DEFAULT makes each case enter READY afresh with its new stage number.
        gm->SetState(PlayerState::DEFAULT);
        gm->Progress().SetCurrStage(c.stage);
        gm->SetState(PlayerState::READY);
        EXPECT_EQ(rig.look->CurrentLook(), c.look);
        EXPECT_EQ(camera->clearColor, t.bgColors[static_cast<size_t>(c.look)]);
    }
    // If these two colours were equal, the background check could not tell stage 5's look from
    // stage 6's.
    EXPECT_NE(t.bgColors[0], t.bgColors[1]);
}

TEST_F(StageLookScene, AnIndexBeyondTheTableWrapsRound) {
    rig.look->SetStageColor(13);
    EXPECT_EQ(rig.look->CurrentLook(), 1);
    // A bare C++ remainder would leave -1 negative, so this case pins the wrap to the last look.
    rig.look->SetStageColor(-1);
    EXPECT_EQ(rig.look->CurrentLook(), 11);
    rig.look->SetTable(StageLookTable::Default());
    // Index 7 is valid among twelve looks; getting entry 0 shows the index is fitted to the table
    // now set.
    rig.look->SetStageColor(7);
    EXPECT_EQ(camera->clearColor, StageLookTable::Default().bgColors[0]);
}

TEST(StageLookTable, ShippedLooksDifferAndKeepTheFrogInSight) {
    StageLookTable t = ShippedTable();
    ASSERT_EQ(t.Count(), 12);
    const float frog = Luminance(engine::Color::FromHex("#5cc85a"));
    for (size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE("look " + std::to_string(i));
        for (size_t j = i + 1; j < 12; ++j) EXPECT_NE(t.bgColors[i], t.bgColors[j]) << "look " << j;
        const float sky = Luminance(t.bgColors[i]);
        // The frog's luminance is about 0.443, so a sky passes while its own stays below roughly
        // 0.197.
        EXPECT_GT((frog + 0.05f) / (sky + 0.05f), 2.0f);  // the frog stays clearly lighter than the sky
        EXPECT_GE(t.lotusColors[i].r + t.lotusColors[i].g + t.lotusColors[i].b, 2.2f);  // tints keep plants light
    }
}

TEST(StageLookTable, DamagedTablesAreRefusedWithTheTableAndEntryNamed) {
    const nlohmann::json good = ShippedJson();
    struct Case {
        const char* what;
        nlohmann::json doc;
        const char* mentions;
    };
    nlohmann::json missing = good;
    missing.erase("lotusColors");
    nlohmann::json badColour = good;
    badColour["gmColors_down"][3] = "teal";
    nlohmann::json badPreset = good;
    badPreset["offsetPreset"][2] = {1, 2, 3};
    nlohmann::json shortTable = good;
    shortTable["cloudColors_edge"].erase(11);
    // The expected fragments begin inside the quoted table name, so the closing quote and the
    // wording after it are part of the checked message.
    const Case cases[] = {{"not an object", nlohmann::json::array(), "object"},
                          {"missing table", missing, "lotusColors"},
                          {"bad colour", badColour, "gmColors_down\" entry 3"},
                          {"bad preset", badPreset, "offsetPreset\" entry 2"},
                          {"short table", shortTable, "cloudColors_edge\" has 11"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(StageLookTable::FromJson(c.doc, &error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // The undamaged document must still parse, which ties the refusals above to the damage, and a
    // null error pointer is accepted.
    EXPECT_TRUE(StageLookTable::FromJson(good, nullptr));
}

}  // namespace
}  // namespace moonhop
