/*
 * Plays the packed animation controllers on small object trees and checks what a player or the
 * game code would notice: states, events, transforms and attachments. The fixture sets the archive
 * root, Load() builds a controller from its JSON, and Run() steps the engine in fixed frames so
 * that the clips advance. Tests set a trigger, run part of a clip, look, and run on past its end.
 * The times passed to Run() are therefore tied to the clip lengths in the assets, and changing a
 * clip may mean changing them. Whatever the log capture collects fails the test in TearDown().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/assets/asset_archive.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "support/log_capture.h"
#include "tools/art/sprite_references.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimParameter;
using engine::GameObject;

// One frame in seconds. Each check falls on a frame boundary, so a time given to Run() is only as
// exact as a sixtieth of a second.
constexpr double STEP = 1.0 / 60;
// In the order the dwindle clip must call them; the moon test compares the whole list, order
// included.
const std::vector<std::string> DWINDLE_EVENTS = {
    "SetParentOfMoon", "RingLight", "PlayStartingPointAnimation", "PlayDropSound", "ResetPlayerState", "SetReady",
    "ShowStartingUI",  "CallGC"};

// The controllers as the game gets them: out of the packed archive, by asset name.
class Controllers : public ::testing::Test {
protected:
    void SetUp() override { engine::AssetArchive::SetRoot(MOONHOP_BIN_DIR); }
    // A track whose object is missing or cannot show it is warned about and does nothing: on
    // objects laid out as the game lays them out, no controller may have one.
    void TearDown() override {
        for (const std::string& line : said.lines) ADD_FAILURE() << line;
        engine::AssetArchive::UnloadAll();
    }

    // Opens the archive on each call, which needs the root from SetUp(). An archive that cannot be
    // opened gives a null JSON value.
    static nlohmann::json Json(const std::string& asset) {
        auto archive = engine::AssetArchive::Open("assetbundle/anim");
        return archive ? archive->LoadJson(asset) : nlohmann::json();
    }
    // Uses EXPECT because gtest's ASSERT macros work only in functions returning void. The caller
    // can thus get a null pointer after the failure is recorded, and one that goes on to use it
    // must check.
    static std::shared_ptr<const AnimatorController> Load(const std::string& asset) {
        std::string error;
        auto c = AnimatorController::FromJson(Json(asset), asset, &error);
        EXPECT_TRUE(c) << asset << ": " << error;
        return c;
    }
    // Rounds to whole frames: 0.3 s is 18 frames and 0.05 s is 3. A plain cast could lose a frame
    // when the division lands just below the whole number.
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / STEP)); i < n; ++i) engine.Frame(STEP);
    }
    engine::Engine engine;
    moonhop::testing::LogCapture said;
};

// The names one controller must have. The check goes one way: a state or parameter missing from
// the asset fails, while an extra one in the asset goes unnoticed.
struct ControllerCase {
    const char* asset;
    std::vector<std::string> states;
    std::vector<std::string> triggers;
    std::vector<std::string> floats;
};

TEST_F(Controllers, EachHasTheStatesAndParametersTheCodeAsksFor) {
    const std::vector<ControllerCase> cases = {
        {"frog_faces", {"idle", "stanby", "jump", "bounce", "die"}, {"idle", "stanby", "jump", "bounce", "die"}, {}},
        {"moon",
         {"lobby_idle", "egg_idle", "egg_explosion", "grow", "frogfall", "dwindle", "drop"},
         {"lobby_idle", "egg_idle", "egg_explosion", "grow", "frogfall", "dwindle", "drop"},
         {}},
        {"jumping_block", {"idle", "jump"}, {"jump"}, {}},
        {"coin", {"spin"}, {}, {"speed"}},
        {"creeper", {"idle", "wave"}, {"wave"}, {}},
        {"goal_line", {"idle", "goal"}, {"goal"}, {}},
        {"lock", {"locked", "unlock"}, {"unlock"}, {}},
    };
    for (const ControllerCase& c : cases) {
        auto controller = Load(c.asset);
        // Load() has already recorded the failure; going on lets the remaining controllers be
        // checked in the same run.
        if (!controller) continue;
        for (const auto& s : c.states) EXPECT_GE(controller->FindState(s), 0) << c.asset << " has no state " << s;
        // Gives the parameter's type as a number, or -1 when there is none, so one comparison
        // catches both a missing name and a name of the wrong type.
        auto kind = [&](const std::string& name) {
            int p = controller->FindParameter(name);
            return p < 0 ? -1 : static_cast<int>(controller->parameters[static_cast<size_t>(p)].type);
        };
        for (const auto& t : c.triggers)
            EXPECT_EQ(kind(t), static_cast<int>(AnimParameter::Type::Trigger)) << c.asset << " has no trigger " << t;
        for (const auto& f : c.floats)
            EXPECT_EQ(kind(f), static_cast<int>(AnimParameter::Type::Float)) << c.asset << " has no float " << f;
    }
}

// The moon: a triggered stage ending, watched through the operations its clips call.
class Moon : public Controllers {
protected:
    // Builds the tree whose object names the moon's tracks look up, so renaming an object here
    // breaks the lookup. Handlers are registered before any frame runs, and no early event is
    // lost.
    Animator& Make() {
        auto& moon = GameObject::Create("Moon");
        GameObject::Create("body", &moon);
        auto& egg = GameObject::Create("egg", &moon);
        for (const char* part : {"whole", "shell_left", "shell_right"})
            GameObject::Create(part, &egg).AddComponent<engine::SpriteRenderer>();
        auto& anim = moon.AddComponent<Animator>(Load("moon"));
        std::vector<std::string> operations = {"ReadyForEndingScene", "CompleteEndingScene"};
        operations.insert(operations.end(), DWINDLE_EVENTS.begin(), DWINDLE_EVENTS.end());
        // The name is captured by value because the loop variable is gone by the time a clip fires
        // the event.
        for (const std::string& op : operations) anim.RegisterEvent(op, [this, op] { calls.push_back(op); });
        return anim;
    }
    // Names of the fired events, oldest first. They pile up across clips until a test clears them,
    // so each phase of a test starts with clear().
    std::vector<std::string> calls;
};

// Walks the ending as one chain: grow, frogfall, stageclear, dwindle, egg_idle. Each trigger is
// set from the state the step before left behind, so the steps cannot be reordered or run alone.
TEST_F(Moon, GrowSwallowAndDwindleCallTheEndingOperationsInOrder) {
    Animator& anim = Make();
    GameObject& moon = anim.Object();
    EXPECT_TRUE(anim.IsInState("lobby_idle"));
    anim.SetTrigger("grow");
    Run(0.3);  // the moon rides up with the camera
    EXPECT_EQ(calls, std::vector<std::string>{"SetParentOfMoon"});
    Run(0.6);  // the frog flies in once the rise is over
    EXPECT_EQ(calls, (std::vector<std::string>{"SetParentOfMoon", "ReadyForEndingScene"}));
    EXPECT_NEAR(moon.transform().LocalScale().x, 2.2f, 0.01f);
    calls.clear();
    anim.SetTrigger("frogfall");
    // Together with the next run this brackets the event: it must come later than 0.9 s and no
    // later than 1.1 s after the trigger.
    Run(0.9);
    EXPECT_TRUE(calls.empty()) << "the texts come only once the swallow is over";
    Run(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"CompleteEndingScene"});
    // No trigger leads here; the controller moves on by itself when the swallow clip ends.
    EXPECT_TRUE(anim.IsInState("stageclear"));
    calls.clear();
    anim.SetTrigger("dwindle");
    Run(1.1);
    // The next stage then waits in the egg, which hands the frog its input again.
    std::vector<std::string> expected = DWINDLE_EVENTS;
    // SetReady is now in the list twice, once from the dwindle clip and once from egg_idle, which
    // makes nine calls in all.
    expected.push_back("SetReady");
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(anim.IsInState("egg_idle"));
    // Growing left the scale at 2.2, so this shows that the moon has shrunk back for the next
    // stage.
    EXPECT_NEAR(moon.transform().LocalScale().x, 1.0f, 0.01f);
    EXPECT_TRUE(moon.Find("egg")->ActiveSelf());
}

// Follows the active flags of the egg and its parts. The whole egg and its shells are swapped:
// while one shows, the other is hidden. At the end the parent egg is switched off, which hides
// whatever is left below it.
TEST_F(Moon, TheEggBreaksOpenAndGoesWhileTheLobbyShowsNone) {
    Animator& anim = Make();
    GameObject& egg = *anim.Object().Find("egg");
    Run(0.1);
    EXPECT_FALSE(egg.ActiveSelf()) << "no egg in the main menu";
    anim.SetTrigger("egg_idle");
    Run(0.5);
    EXPECT_TRUE(egg.ActiveSelf());
    EXPECT_TRUE(egg.Find("whole")->ActiveSelf());
    EXPECT_FALSE(egg.Find("shell_left")->ActiveSelf());
    anim.SetTrigger("egg_explosion");
    Run(0.25);
    EXPECT_FALSE(egg.Find("whole")->ActiveSelf());
    // A quarter of a second in, the shells must have moved apart, left to negative x and right to
    // positive x, before the egg vanishes.
    EXPECT_LT(egg.Find("shell_left")->transform().LocalPosition().x, -0.3f);
    EXPECT_GT(egg.Find("shell_right")->transform().LocalPosition().x, 0.3f);
    Run(0.4);
    EXPECT_FALSE(egg.ActiveSelf());
}

TEST_F(Moon, DropLandsAndPlaysItsSound) {
    Animator& anim = Make();
    anim.SetTrigger("drop");
    Run(0.9);
    EXPECT_EQ(calls, (std::vector<std::string>{"PlayDropSound", "SetReady"})) << "landing in the egg";
    // The landing must leave the body at rest on its parent's origin, with no offset left over
    // from the fall.
    EXPECT_NEAR(anim.Object().Find("body")->transform().LocalPosition().y, 0.0f, 1e-4f);
}

// The frog's rig as the frog builds it: skeleton and face animator on one object.
class Frog : public Controllers {
protected:
    // The base SetUp() comes first because Json() needs the archive root. If the skeleton fails to
    // load, the fatal assertion makes gtest skip the test body, so no test meets the null
    // pointers.
    void SetUp() override {
        Controllers::SetUp();
        std::string error;
        data = engine::SkeletonData::FromJson(Json("frog_skeleton"), "frog_skeleton", &error);
        ASSERT_TRUE(data) << error;
        auto& rig = GameObject::Create("Rig");
        skeleton = &rig.AddComponent<engine::Skeleton>(data);
        anim = &rig.AddComponent<Animator>(Load("frog_faces"));
    }
    std::shared_ptr<const engine::SkeletonData> data;
    // Both pointers refer to components that belong to the Rig object; the fixture does not own
    // them.
    engine::Skeleton* skeleton = nullptr;
    Animator* anim = nullptr;
};

// Left and right legs share one sprite, so skin frog_03 must give both leg_back_left and
// leg_back_right the attachment "frog_03_leg_back". The face is no part of a skin and must come
// through all the changes as it was.
TEST_F(Frog, EverySkinDressesEveryBodySlotWithItsOwnParts) {
    const std::vector<std::pair<std::string, std::string>> slots = {{"leg_back_left", "leg_back"},
                                                                    {"leg_back_right", "leg_back"},
                                                                    {"body", "body"},
                                                                    {"leg_front_left", "leg_front"},
                                                                    {"leg_front_right", "leg_front"},
                                                                    {"head", "head"},
                                                                    {"eyes", "eyes"}};
    const std::vector<int> all = moonhop::art_check::EverySkinIdx();
    for (int idx : all) {
        std::string skin = moonhop::art_check::SkeletonSkinName(idx);
        ASSERT_TRUE(skeleton->SetSkin(skin)) << skin;
        for (const auto& [slot, part] : slots) EXPECT_EQ(skeleton->Attachment(slot), skin + "_" + part) << skin;
    }
    EXPECT_EQ(skeleton->Attachment("face"), "frog_face_idle");
    // The loop proves that each expected skin exists; equal counts then rule out extra ones in the
    // data.
    EXPECT_EQ(data->skins.size(), all.size());
}

// Brackets the clip's end between 0.4 s and 0.7 s. Normalized time must pass 1 with the frog still
// faded and squashed, since code that waits for the end reads exactly that value.
TEST_F(Frog, DieSquashesAndFadesOncePlayedThroughAndAnyFaceRestoresTheFrog) {
    Run(0.1);
    anim->SetTrigger("die");
    Run(0.4);
    EXPECT_TRUE(anim->IsInState("die"));
    EXPECT_LT(anim->NormalizedTime(), 1.0f) << "the death routine waits for the whole clip";
    Run(0.3);
    EXPECT_GT(anim->NormalizedTime(), 1.0f);
    EXPECT_EQ(skeleton->Attachment("face"), "frog_face_die");
    EXPECT_NEAR(skeleton->GetColor().a, 0.0f, 0.01f);
    EXPECT_LT(skeleton->FindSlot("body")->Object().transform().LocalScale().y, 0.6f);
    // Colour, scale and position must come back within three frames, or a revived frog would stay
    // faint or flat.
    anim->SetTrigger("idle");
    Run(0.05);
    EXPECT_EQ(skeleton->Attachment("face"), "frog_face_idle");
    EXPECT_NEAR(skeleton->GetColor().a, 1.0f, 1e-4f);
    EXPECT_NEAR(skeleton->FindSlot("body")->Object().transform().LocalScale().y, 1.0f, 0.05f);
    EXPECT_NEAR(skeleton->FindSlot("head")->Object().transform().LocalPosition().y, 0.38f, 0.02f);
}

TEST_F(Frog, JumpAndBounceAreShortAndReturnToIdle) {
    for (const char* face : {"jump", "bounce"}) {
        // Starts from stanby so that the end in idle proves a real transition, not a return to the
        // state the face came from.
        anim->SetTrigger("stanby");
        Run(0.2);
        EXPECT_EQ(skeleton->Attachment("face"), "frog_face_stanby");
        anim->SetTrigger(face);
        Run(0.1);
        EXPECT_EQ(skeleton->Attachment("face"), std::string("frog_face_") + face);
        Run(0.4);
        EXPECT_TRUE(anim->IsInState("idle")) << face;
        EXPECT_EQ(skeleton->Attachment("face"), "frog_face_idle");
    }
}

// The small controllers of the course pieces and the shop's lock.
TEST_F(Controllers, PiecesPlayTheirTriggeredClipOnceAndSettle) {
    // The trigger doubles as the name of the state it leads to. The seconds are counted from the
    // check that this state was entered, and by then the piece must be idle again.
    struct Case {
        const char* asset;
        const char* trigger;
        const char* idle;
        double seconds;
    };
    for (const Case& c : {Case{"jumping_block", "jump", "idle", 0.6}, Case{"creeper", "wave", "idle", 1.1},
                          Case{"goal_line", "goal", "idle", 0.8}}) {
        // as the piece builders lay a piece out: the art, its fitted sprite, the goal's effect
        auto& piece = GameObject::Create(c.asset);
        // All three pieces get the same full set of children, though one controller may move only
        // some of them. A child that a track needs and cannot find would be logged and fail the
        // test.
        auto& art = GameObject::Create("art", &piece);
        GameObject::Create("sprite", &art).AddComponent<engine::SpriteRenderer>();
        GameObject::Create("lineEffect", &piece).AddComponent<engine::SpriteRenderer>();
        auto& anim = piece.AddComponent<Animator>(Load(c.asset));
        Run(0.1);
        anim.SetTrigger(c.trigger);
        Run(0.05);
        EXPECT_TRUE(anim.IsInState(c.trigger)) << c.asset;
        Run(c.seconds);
        EXPECT_TRUE(anim.IsInState(c.idle)) << c.asset;
    }
}

// Both coins start on the same frame, so only the speed parameter can set them apart. One keeps
// the default speed, which must act as 1 for the ratio of two to hold.
TEST_F(Controllers, TheCoinSpinsFasterWithItsSpeed) {
    auto& slow = GameObject::Create("slow");
    auto& fast = GameObject::Create("fast");
    for (auto* coin : {&slow, &fast}) GameObject::Create("art", coin);
    auto& a = slow.AddComponent<Animator>(Load("coin"));
    auto& b = fast.AddComponent<Animator>(Load("coin"));
    b.SetFloat("speed", 2);
    Run(1.0);
    EXPECT_NEAR(b.NormalizedTime(), 2 * a.NormalizedTime(), 0.05f);
    // Without this, two coins standing still would pass, since 0 is twice 0.
    EXPECT_GT(a.NormalizedTime(), 0.5f);
}

// The unlock clip must end between 0.5 s and 1 s after the trigger, with the shackle already
// raised at the first of these. Normalized time passing 1 is the sign of completion, and the state
// does not fall back to locked.
TEST_F(Controllers, TheLockReportsItsUnlockCompleteThePlayerSawItOpen) {
    auto& lock = GameObject::Create("Lock");
    lock.AddComponent<engine::CanvasGroup>();
    for (const char* part : {"body", "shackle", "burst"}) GameObject::Create(part, &lock);
    auto& anim = lock.AddComponent<Animator>(Load("lock"));
    Run(0.1);
    EXPECT_TRUE(anim.IsInState("locked"));
    anim.SetTrigger("unlock");
    Run(0.5);
    EXPECT_TRUE(anim.IsInState("unlock"));
    EXPECT_LT(anim.NormalizedTime(), 1.0f);
    EXPECT_GT(lock.Find("shackle")->transform().LocalPosition().y, 0.1f);
    Run(0.5);
    EXPECT_GT(anim.NormalizedTime(), 1.0f);
    EXPECT_TRUE(lock.Find("burst")->ActiveSelf());
}

}  // namespace
