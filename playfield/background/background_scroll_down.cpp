/*
 * Drives the scenery from the course's scroll progress, which OnFixedStep reads and hands to
 * Scroll while isOn holds. Initialize resets the moon, then either starts a rise of the layers
 * from below or puts them straight in place, and finally picks a plant set through Toggle, which
 * also switches isOn on. ResetParent ends the scrolling and detaches the layers, and the next
 * Initialize hangs them on initParent again.
 */
#include "playfield/background/background_scroll_down.h"

#include "engine/anim/ease.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/course/course_builder.h"
#include "game/game_manager/game_roles.h"
#include "game/game_manager/play_flow_port.h"

namespace moonhop {

namespace {
constexpr engine::Vec3 DOWN{0, -1, 0};
constexpr int SET_COUNT = 3;

void SetLocal(const engine::Ref<engine::GameObject>& object, engine::Vec3 position) {
    if (auto* o = object.Get()) o->transform().SetLocalPosition(position);
}
}  // namespace

void BackgroundScrollDown::OnFixedStep() {
    if (!isOn) return;
    if (auto* course = game::Course()) Scroll(course->ScrollProgress());
}

void BackgroundScrollDown::Scroll(float scrollProgress) {
    progress = scrollProgress;
    for (int i = 0; i < SCROLL_OBJECTS_COUNT; ++i) {
        // The position comes from the progress alone, so no error builds up over the steps. At
        // progress 0.5 the default offsets give y = -1.5, -3 and -5.5.
        SetLocal(scrollObjects[static_cast<size_t>(i)], DOWN * (scrollOffsets[static_cast<size_t>(i)] * progress));
    }
    SetLocal(moon, engine::Vec3::Lerp(MOON_INIT_POS, MOON_DEST_POS, progress));
}

void BackgroundScrollDown::Initialize(bool isBackgroundShowUp) {
    // Must come before the local positions are written: after ResetParent the layers have no
    // parent, and those positions are meant relative to initParent.
    SetParent();
    progress = 0;
    SetLocal(moon, MOON_INIT_POS);
    // a second set-up during a rise must not leave two rises writing the layers
    if (IsRunning(showUp)) StopRoutine(showUp);
    if (isBackgroundShowUp) {
        showUp = StartRoutine(BackgroundShowUp());
        // which plants show is a visual choice, so it must not disturb the course draws
        Toggle(true, static_cast<ScrollObject>(engine::random::Cosmetic().Range(0, SET_COUNT)));
        return;
    }
    SetLayersLocal({0, 0, 0});
    int bgIdx = 0;
    if (auto* flow = game::Flow()) bgIdx = flow->BGIdx();
    // Wraps negative indexes too, where % alone keeps the sign: -1 gives -1, then 2, then 2, while
    // 4 gives 1.
    Toggle(true, static_cast<ScrollObject>(((bgIdx % SET_COUNT) + SET_COUNT) % SET_COUNT));
}

engine::Routine BackgroundScrollDown::BackgroundShowUp() {
    showUpT = 0;
    while (showUpT < 1) {
        showUpT += engine::Time::DeltaTime();
        const float eased = engine::SmootherstepCurve(showUpT);
        // The last frame can carry showUpT past 1; the clamp then holds the eased value at 1, so
        // the layers end at zero and not above it.
        SetLayersLocal(engine::Vec3::Lerp(BACKGROUND_ENDING_SCENE_INIT_POS, {0, 0, 0}, engine::mathf::Clamp01(eased)));
        co_await engine::NextFrame();
    }
}

void BackgroundScrollDown::Toggle(bool toggle, ScrollObject type) {
    isOn = toggle;
    const bool showSet = toggle && type != ScrollObject::NONE;
    currentSet = showSet ? type : ScrollObject::NONE;
    const size_t first = static_cast<size_t>(type) * 2;
    for (size_t i = 0; i < scrollObjectsByType.size(); ++i) {
        auto* o = scrollObjectsByType[i].Get();
        if (!o) continue;
        // A type value of 1 gives first = 2 and shows entries 2 and 3. With showSet false every
        // object is hidden, whatever first holds.
        o->SetActive(showSet && (i == first || i == first + 1));
    }
    SetLocal(cloudBody, showSet ? CLOUD_BODY_INIT_POS_INGAME : CLOUD_BODY_INIT_POS_MAIN);
}

void BackgroundScrollDown::SetParent() {
    auto* parent = initParent.Get();
    if (!parent) return;
    for (auto& layer : scrollObjects) {
        auto* o = layer.Get();
        if (o && o->Parent() != parent) o->SetParent(parent, true);
    }
}

void BackgroundScrollDown::ResetParent() {
    // Without this the next fixed step would write scroll offsets as world positions, since the
    // layers are about to lose their parent.
    isOn = false;
    for (auto& layer : scrollObjects) {
        if (auto* o = layer.Get()) o->SetParent(nullptr, true);
    }
}

void BackgroundScrollDown::SetLayersLocal(engine::Vec3 position) {
    for (auto& layer : scrollObjects) SetLocal(layer, position);
}

}  // namespace moonhop
