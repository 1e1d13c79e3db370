// Builds the tutorial canvas: spotlight, hand, the "FirstJump" page and the manager.
#include "frontend/tutorial/tutorial_builder.h"

#include <memory>
#include <utility>

#include "engine/assets/asset_archive.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/tutorial/tutorial_hand.h"
#include "frontend/tutorial/tutorial_manager.h"
#include "frontend/tutorial/tutorial_page.h"
#include "frontend/tutorial/tutorial_ui_mask.h"
#include "game/game_manager/play_field_ports.h"
#include "game/tutorial/first_jump_tutorial.h"
#include "playfield/pieces/jumping_block.h"

namespace moonhop {

namespace {
using engine::GameObject;
using engine::Vec2;
namespace kit = screen_kit;

// Above the heads-up display, below the overlay canvas of alerts.
constexpr int TUTORIAL_CANVAS_ORDER = 5;
// The spotlight covers the whole screen wherever its hole sits: a picture of the hole at
// its own size (drawn unscaled, the cheap way) inside four plain dark bands.
constexpr float SPOTLIGHT_SIZE = 4800;
constexpr float SPOTLIGHT_PICTURE = 640;
constexpr int SPOTLIGHT_PIXELS = 640;
// Both lengths are passed as fractions of the picture's width: 200 / 640 = 0.3125 here and 110 /
// 640 = 0.171875 for the rim. Together they span 310 units, inside the picture's half-width of
// 320; a larger sum could run the soft rim into the picture's edge, where the dark bands begin.
constexpr float SPOTLIGHT_HOLE = 200.0f / SPOTLIGHT_PICTURE;     // hole radius, canvas units
constexpr float SPOTLIGHT_FEATHER = 110.0f / SPOTLIGHT_PICTURE;  // soft rim width
constexpr Vec2 HAND_SIZE{120, 160};
// The instruction lines sit in the upper part of the screen, clear of the frog and its hand.
constexpr Vec2 LINE_BOX{960, 96};
constexpr float LINE1_Y = 560;
// 110 below the first line, which leaves 14 units between the two boxes of height 96.
constexpr float LINE2_Y = 450;

// Builds the spotlight and hands its parts to the mask component, which finds them through the
// references set at the end.
TutorialUIMask& BuildMask(GameObject& canvas) {
    auto& root = kit::ScreenRoot("TutorialMask", canvas);
    auto& mask = root.AddComponent<TutorialUIMask>();
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // Starts invisible, and lets touches through so that the player can still act on what lies
    // under the dark.
    group.alpha = 0;
    group.blocksRaycasts = false;
    auto& circle =
        engine::ui::CreateImage("CircularMask", &root, engine::Color::White(), {SPOTLIGHT_PICTURE, SPOTLIGHT_PICTURE});
    circle.SetSprite(TutorialUIMask::MakeSpotlightSprite(SPOTLIGHT_PIXELS, SPOTLIGHT_HOLE, SPOTLIGHT_FEATHER));
    circle.SetRaycastTarget(false);
    // Each band is (4800 - 640) / 2 = 2080 thick and centred (640 + 2080) / 2 = 1360 out. It
    // therefore runs from 320, the picture's edge, to 2400, half the spotlight's size, with
    // neither gap nor overlap.
    constexpr float BAND = (SPOTLIGHT_SIZE - SPOTLIGHT_PICTURE) / 2;
    constexpr float BAND_AT = (SPOTLIGHT_PICTURE + BAND) / 2;
    // The top and bottom bands take the full width and so fill the corners; the side bands are
    // only as tall as the picture.
    const std::pair<Vec2, Vec2> bands[] = {{{SPOTLIGHT_SIZE, BAND}, {0, BAND_AT}},
                                           {{SPOTLIGHT_SIZE, BAND}, {0, -BAND_AT}},
                                           {{BAND, SPOTLIGHT_PICTURE}, {-BAND_AT, 0}},
                                           {{BAND, SPOTLIGHT_PICTURE}, {BAND_AT, 0}}};
    for (const auto& [size, at] : bands) {
        // As children of the circle the bands move with it, so the dark stays closed around the
        // hole wherever it goes.
        engine::ui::CreateImage("Dark", &circle.Object(), engine::Color::Black(), size, at).SetRaycastTarget(false);
    }
    mask.baseRectTransform.Reset(root.GetComponent<engine::RectTransform>());
    mask.circularMask.Reset(&circle.Rect());
    mask.canvasGroup.Reset(&group);
    mask.uiCam.Reset(canvas.GetComponent<engine::Canvas>());
    return mask;
}

// Returns the holder, not its layer: the holder carries the TutorialHand and is the object
// switched off here, so whoever shows the hand must activate that one. The finger is a separate
// child, which the component can address apart from the holder. A null frogObject leaves the
// target empty.
GameObject& BuildHand(GameObject& canvas, GameObject* frogObject) {
    auto& layer = kit::ScreenRoot("TutorialHandLayer", canvas);
    auto& holder = engine::ui::CreateElement("TutorialHand", &layer, HAND_SIZE);
    auto& picture = engine::ui::CreateImage("Finger", &holder, engine::Color::White(), HAND_SIZE);
    picture.SetRaycastTarget(false);
    // If the archive does not open, the image is simply left without this sprite.
    if (auto archive = engine::AssetArchive::Open("assetbundle/images"))
        picture.SetSprite(archive->LoadSprite("tutorial_hand"));
    auto& hand = holder.AddComponent<TutorialHand>();
    hand.target.Reset(frogObject);
    hand.finger.Reset(&picture.Rect());
    hand.canvas.Reset(canvas.GetComponent<engine::Canvas>());
    holder.SetActive(false);
    return holder;
}

// Puts the tutorial's logic and its page entry on one root, so activating that root brings up both
// along with the two lines.
TutorialPage& BuildFirstJumpPage(FrogPort* frog, GameObject& canvas) {
    auto& root = kit::ScreenRoot(FirstJumpTutorial::PAGE_NAME, canvas);
    auto& line1 = kit::TermLabel(&root, "TapAndHold", kit::HEADING_SIZE, LINE_BOX, {0, LINE1_Y});
    auto& line2 =
        kit::TermLabel(&root, "ChooseDirection", kit::HEADING_SIZE, LINE_BOX, {0, LINE2_Y}, kit::colors::PRIMARY);
    auto& tutorial = root.AddComponent<FirstJumpTutorial>();
    tutorial.frog = frog;
    tutorial.text1.Reset(&line1);
    tutorial.text2.Reset(&line2);
    auto& page = root.AddComponent<TutorialPage>();
    // The same constant names the root object and the page, and BuildTutorial files the page under
    // it.
    page.Name = FirstJumpTutorial::PAGE_NAME;
    page.EnableAction = true;
    page.AwaitingAction = FirstJumpTutorial::COMPLETE_ACTION;
    root.SetActive(false);
    return page;
}

/// The jumping-block tutorial listens to the first live springy block of the play field.
void ListenToJumpingBlock(TutorialLayer& layer, GameObject& playField) {
    // Shared by both callbacks, so that clearing reaches the very block that was subscribed to,
    // even if a new search of the play field would find another.
    auto chosen = std::make_shared<engine::Ref<JumpingBlock>>();
    layer.listenJumpingBlockEvent = [field = engine::Ref<GameObject>(&playField),
                                     chosen](std::function<void()> onBoost) {
        GameObject* play = field.Get();
        JumpingBlock* block = play ? play->GetComponentInChildren<JumpingBlock>() : nullptr;
        // Reset before the null test, so a failed search also forgets the block chosen earlier.
        chosen->Reset(block);
        // False tells the caller that nothing was subscribed and onBoost will not be called.
        if (!block) return false;
        block->tutorialJumpingBlockEvent.Subscribe(std::move(onBoost));
        return true;
    };
    layer.clearJumpingBlockEvent = [chosen] {
        if (auto* block = chosen->Get()) block->tutorialJumpingBlockEvent.Clear();
    };
}
}  // namespace

// Assembles the layer and returns it by value. Its mask, hand and pages are plain pointers, good
// only as long as the objects built here live. The callbacks capture their own references and
// nothing of the local layer, so they stay valid after the return.
TutorialLayer BuildTutorial(FrogPort* frog, GameObject& playField) {
    auto& canvas = engine::ui::CreateCanvas("TutorialCanvas");
    canvas.sortingOrder = TUTORIAL_CANVAS_ORDER;
    GameObject& canvasObject = canvas.Object();
    // A null frog is accepted: the hand then gets no target, and the page receives the null port
    // as it is.
    GameObject* frogObject = frog ? &frog->FrogObject() : nullptr;
    TutorialLayer layer;
    layer.mask = &BuildMask(canvasObject);
    layer.hand = &BuildHand(canvasObject, frogObject);
    TutorialPage& firstJump = BuildFirstJumpPage(frog, canvasObject);
    auto& manager = GameObject::Create("TutorialManager").AddComponent<TutorialManager>();
    manager._tutorialPageEntries.push_back({firstJump.Name, engine::Ref<TutorialPage>(&firstJump)});
    manager.RebuildPages();  // the table is complete now, whether or not the manager was created yet
    layer.pages = &manager;
    ListenToJumpingBlock(layer, playField);
    return layer;
}

}  // namespace moonhop
