/*
 * Checks a skeleton made of named slots, each a child object showing one picture. Skins change the
 * pictures, a tint multiplies the colour of each slot, the setup pose puts slots back, and an
 * animator's tracks can drive both tint and pictures. Most tests read attachment names and colours
 * directly; the last one draws to a small target and reads pixels. Tests that change the global
 * sprite lookup or log sink put the previous one back.
 */
#include "engine/anim/skeleton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/sprite_lookup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/render_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace {

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Skeleton;
using engine::SkeletonData;

// Loads the shared example. A failure is recorded with its message, and null is returned.
std::shared_ptr<const SkeletonData> ExampleFrog() {
    std::string error;
    auto data = SkeletonData::FromFile(
        std::filesystem::path(MOONHOP_SOURCE_DIR) / "assets/anim/example_frog_skeleton.json", &error);
    EXPECT_TRUE(data) << error;
    return data;
}

// Installs a sprite lookup of solid squares for the test's lifetime.
class SolidSprites {
public:
    // The name is both the sprite's own and the key the lookup searches by; adding a name again
    // replaces the earlier sprite.
    void Add(const std::string& name, Color color, int pixels) {
        auto sprite = engine::Sprite::FromTexture(engine::Texture::Solid(pixels, pixels, color, name));
        sprite->name = name;
        sprites[name] = sprite;
    }
    // The lookup holds this object's address and searches the map at the time of each call, so
    // sprites may be added after construction, but the object must stay where it is.
    SolidSprites() {
        previous = engine::SetSpriteLookup([this](std::string_view n) -> std::shared_ptr<engine::Sprite> {
            // The map is keyed by std::string with the default ordering, which cannot search by
            // string_view, hence the copy.
            auto it = sprites.find(std::string(n));
            return it == sprites.end() ? nullptr : it->second;
        });
    }
    // Without this the global lookup would go on pointing at a destroyed object.
    ~SolidSprites() { engine::SetSpriteLookup(previous); }
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;

private:
    engine::SpriteLookup previous;
};

TEST(Skeleton, SkinsSwapTheAttachmentsTheyNameAndTheSetupPoseRestoresTheRest) {
    Engine engine;
    auto& frog = GameObject::Create("frog");
    auto& skeleton = frog.AddComponent<Skeleton>(ExampleFrog());
    ASSERT_EQ(skeleton.SlotCount(), 4);
    EXPECT_EQ(frog.Child(0)->Name(), "legs") << "slots are children in draw order";
    EXPECT_EQ(skeleton.Attachment("body"), "frog_body");
    EXPECT_EQ(skeleton.Attachment("hat"), "");

    ASSERT_TRUE(skeleton.SetSkin("frog_00"));
    EXPECT_EQ(skeleton.Attachment("body"), "frog_00_body");
    EXPECT_EQ(skeleton.Attachment("legs"), "frog_00_legs");
    EXPECT_EQ(skeleton.Attachment("eyes"), "frog_eyes");

    // This skin names body and eyes but not legs, so the legs keep what the previous skin gave
    // them until the setup pose is restored.
    ASSERT_TRUE(skeleton.SetSkin("frog_12"));
    EXPECT_EQ(skeleton.Attachment("body"), "frog_12_body");
    EXPECT_EQ(skeleton.Attachment("eyes"), "frog_12_eyes");
    EXPECT_EQ(skeleton.Attachment("legs"), "frog_00_legs") << "a slot the new skin does not name keeps its picture";
    skeleton.FindSlot("eyes")->transform().SetLocalRotation(30);
    // Resets the slots and then applies the current skin again: legs return to the default
    // picture, not to frog_00's, while body stays frog_12's. The rotation set by hand is undone
    // too.
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.Attachment("legs"), "frog_legs");
    EXPECT_EQ(skeleton.Attachment("body"), "frog_12_body");
    EXPECT_FLOAT_EQ(skeleton.FindSlot("eyes")->transform().LocalRotation(), 0);
    EXPECT_FLOAT_EQ(skeleton.FindSlot("eyes")->transform().LocalPosition().y, 0.35f);

    engine::log::ResetOnce();
    // Swallows the message the unknown skin is expected to cause; SetSink returns the old sink,
    // which goes back right after.
    auto quiet = engine::log::SetSink([](engine::LogLevel, std::string_view) {});
    EXPECT_FALSE(skeleton.SetSkin("frog_99"));
    engine::log::SetSink(quiet);
    // A refused skin changes nothing, neither the current name nor a picture.
    EXPECT_EQ(skeleton.SkinName(), "frog_12");
    EXPECT_EQ(skeleton.Attachment("body"), "frog_12_body");
}

TEST(Skeleton, TheTintReachesEverySlotOverItsOwnColour) {
    Engine engine;
    SolidSprites sprites;
    // Only the body has a sprite to find. The loop below still expects a renderer with the right
    // colour on every slot.
    sprites.Add("frog_body", Color::White(), 4);
    auto& plant = GameObject::Create("plant");
    auto& skeleton = plant.AddComponent<Skeleton>(ExampleFrog());
    skeleton.FindSlot("eyes")->SetColor({1, 0.5f, 1, 1});
    const Color lotus{0.2f, 0.6f, 0.4f, 0.8f};
    skeleton.SetColor(lotus);
    for (int i = 0; i < skeleton.SlotCount(); ++i) {
        auto* slot = skeleton.Slot(i);
        auto* renderer = slot->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->color, slot->GetColor() * lotus) << slot->Object().Name();
    }
    EXPECT_FLOAT_EQ(skeleton.FindSlot("eyes")->DrawColor().g, 0.3f);
    EXPECT_EQ(skeleton.FindSlot("body")->GetComponent<engine::SpriteRenderer>()->sprite, sprites.sprites["frog_body"]);
    // The eyes' own colour goes back to white, so what they draw is the tint alone.
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.FindSlot("eyes")->DrawColor(), lotus) << "the setup pose resets slot colours, not the tint";
}

TEST(Skeleton, AClipCanTintTheWholeSkeletonAndSwapOneAttachment) {
    Engine engine;
    auto& frog = GameObject::Create("frog");
    auto& skeleton = frog.AddComponent<Skeleton>(ExampleFrog());
    // The alpha track has no path, so it acts on the animator's own object and reaches the
    // skeleton's tint. The sprite track's path leads to the eyes slot and changes its attachment.
    auto controller = engine::AnimatorController::FromText(R"({
        "clips": [{"name": "blink", "length": 1, "tracks": [
            {"property": "alpha", "keys": [{"t": 0, "value": 1}, {"t": 1, "value": 0}]},
            {"path": "eyes", "property": "sprite", "keys": [{"t": 0, "value": "eyes_open"}, {"t": 0.5, "value": "eyes_shut"}]}]}],
        "states": [{"name": "blink", "clip": "blink"}]})",
                                                           "blink.json");
    ASSERT_TRUE(controller);
    frog.AddComponent<engine::Animator>(controller);
    engine.Frame(0.25);
    EXPECT_FLOAT_EQ(skeleton.GetColor().a, 0.75f);
    EXPECT_EQ(skeleton.Attachment("eyes"), "eyes_open");
    // Now at 0.5 s, exactly on the second sprite key, which already counts as reached. Alpha has
    // fallen from 1 to 0.5, and the legs show it although no track names them.
    engine.Frame(0.25);
    EXPECT_EQ(skeleton.Attachment("eyes"), "eyes_shut");
    EXPECT_FLOAT_EQ(skeleton.FindSlot("legs")->DrawColor().a, 0.5f);
}

TEST(Skeleton, BadSkeletonDataIsReportedByFileAndEntry) {
    struct Case {
        const char* json;
        const char* problem;
    };
    const Case cases[] = {
        {"[", "not valid JSON"},
        {R"({"slots": []})", "at least one slot"},
        {R"({"slots": [{"name": "a"}, {"name": "a"}]})", "slot \"a\" is defined twice"},
        {R"({"slots": [{"name": "a", "position": [1]}]})", "slot 0 (\"a\") position: must be a list"},
        {R"({"slots": [{"name": "a"}], "skins": [{"name": "s", "attachments": {"b": "x"}}]})",
         "skin \"s\": unknown slot \"b\""},
        {R"({"slots": [{"name": "a"}], "skins": [{"name": "s", "attachments": {"a": 1}}]})", "must be a sprite name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Clears the memory of messages already given, so that one reported earlier is still
        // counted here.
        engine::log::ResetOnce();
        int messages = 0;
        // The sink refers to this turn's counter, so the old one has to be put back before the
        // turn ends.
        auto previous = engine::log::SetSink([&](engine::LogLevel, std::string_view) { ++messages; });
        std::string error;
        EXPECT_FALSE(SkeletonData::FromText(c.json, "plant.json", &error));
        engine::log::SetSink(previous);
        EXPECT_NE(error.find("plant.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        EXPECT_EQ(messages, 1);
    }
}

TEST(Skeleton, SlotsAreDrawnInOrderWithTheirSkinAndTint) {
    moonhop::testing::RenderFixture fixture(200, 200);
    ASSERT_TRUE(fixture.opened);
    fixture.camera->orthographicSize = 1;  // 100 pixels per world unit
    SolidSprites sprites;
    // Each skin has eyes of its own colour but a red body, so the centre pixel shows the skin
    // change and the body pixel only the tint.
    sprites.Add("frog_body", Color{1, 0, 0, 1}, 100);
    sprites.Add("frog_eyes", Color{0, 0, 1, 1}, 30);
    sprites.Add("frog_12_eyes", Color{0, 1, 0, 1}, 30);
    sprites.Add("frog_12_body", Color{1, 0, 0, 1}, 100);
    auto& frog = GameObject::Create("frog");
    auto& skeleton = frog.AddComponent<Skeleton>(ExampleFrog());
    // Moves the eyes from their setup height to the middle of the body, under the centre pixel.
    skeleton.FindSlot("eyes")->transform().SetLocalPosition({0, 0, 0});
    fixture.Frame();
    fixture.Draw();
    using moonhop::testing::ColorNear;
    // The body spans 50 to 150 and the eyes 85 to 115 across the middle row. So 100 hits the eyes,
    // 135 the body alone and 170 the background.
    EXPECT_TRUE(ColorNear(fixture.Pixel(100, 100), {0, 0, 1, 1})) << "eyes over the body";
    EXPECT_TRUE(ColorNear(fixture.Pixel(135, 100), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorNear(fixture.Pixel(170, 100), {0, 0, 0, 1}));

    skeleton.SetSkin("frog_12");
    skeleton.SetColor({0.5f, 0.5f, 0.5f, 1});
    fixture.Frame();
    fixture.Draw();
    // Green eyes at half tint give 0.5. The tolerance leaves room for 0.5 having no exact value in
    // an 8-bit channel.
    EXPECT_TRUE(ColorNear(fixture.Pixel(100, 100), {0, 0.5f, 0, 1}, 0.03f));
    EXPECT_TRUE(ColorNear(fixture.Pixel(135, 100), {0.5f, 0, 0, 1}, 0.03f));
}

}  // namespace
