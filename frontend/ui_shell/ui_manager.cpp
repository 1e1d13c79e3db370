#include "frontend/ui_shell/ui_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/ui/rect_transform.h"
#include "frontend/ui_shell/built_in_resources.h"
#include "services/sdk/sdk_manager_zarvo.h"

namespace moonhop {

namespace {
// By name among every loaded object, hidden ones included: the overlay canvas may start
// switched off and still be the place popups go.
engine::GameObject* FindInTree(engine::GameObject& object, std::string_view name) {
    // Depth first, the object before its children: where a name occurs twice, the first in tree
    // order is returned.
    if (object.Name() == name) return &object;
    for (engine::GameObject* child : object.Children()) {
        if (auto* found = FindInTree(*child, name)) return found;
    }
    return nullptr;
}

engine::GameObject* FindAnywhere(std::string_view name) {
    engine::GameObject* found = nullptr;
    engine::Engine::Current().Scenes().ForEachScene([&](engine::Scene& scene) {
        for (engine::GameObject* root : scene.Roots()) {
            // The walk over the scenes is not broken off after a hit; this test makes the
            // remaining roots do nothing, so the first match is kept.
            if (!found && !root->IsDestroyed()) found = FindInTree(*root, name);
        }
    });
    return found;
}

engine::RectTransform* FindCanvas(std::string_view name) {
    engine::GameObject* found = FindAnywhere(name);
    // Null has two causes: no object of that name, or one without a RectTransform.
    return found ? found->GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void UIManager::OnStart() {
    // Taken first, because the moon's point below is measured through it.
    cam.Reset(engine::Camera::Main());
    m_OverlayCanvas.Reset(FindCanvas(OVERLAY_CANVAS));
    if (!m_OverlayCanvas)
        engine::log::Warning("UIManager: no \"UICanvas_ScreenOverlay\" canvas in the scene; popups cannot open");
    m_RouletteCanvas.Reset(FindCanvas(ROULETTE_CANVAS));
    // With no tagged object in the scene, initPos_Moon keeps the value it had.
    if (engine::GameObject* moon = engine::FindWithTag(MOON_POS)) {
        engine::Vec3 world = moon->transform().Position();
        if (engine::Camera* main = cam.Get()) {
            initPos_Moon = main->WorldToScreenPoint(world);
        } else {
            engine::log::Warning("UIManager: no main camera; the moon's point is taken as it is");
            initPos_Moon = world;
        }
    }
}

void UIManager::CreatePopup(const char* resource, engine::RectTransform* canvas) {
    // A popup that cannot open must not leave the UI held still for good: popups lift the
    // input block when they close, so one that never opens lifts it now.
    auto cannotOpen = [resource](const std::string& why) {
        engine::log::Error(std::string("UIManager: cannot open \"") + resource + "\": " + why);
        if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->BlockUserInput(false);
    };
    if (!canvas) return cannotOpen("no overlay canvas");
    const engine::Template* source = BuiltInResources::Find(resource);
    if (!source) return cannotOpen("the built-in resource is missing");
    // The overlay canvas is switched off whenever its messages close; a popup opened after
    // that must still be seen.
    canvas->Object().SetActive(true);
    engine::GameObject& popup = engine::Instantiate(*source, &canvas->Object());
    popup.SetAsFirstSibling();  // beneath the canvas's other children
}

// A lookup that finds nothing is tried again on the next call. The null result is passed on to
// CreatePopup, which reports it.
engine::RectTransform* UIManager::Overlay() {
    // Asked before this component's start (the start-up load runs first).
    if (!m_OverlayCanvas) m_OverlayCanvas.Reset(FindCanvas(OVERLAY_CANVAS));
    return m_OverlayCanvas.Get();
}

void UIManager::ShowDailyReward() { CreatePopup(DAILY_REWARD, Overlay()); }

void UIManager::ShowRoulette() {
    if (engine::RectTransform* canvas = Overlay()) canvas->Object().SetActive(true);
    if (!m_RouletteCanvas) m_RouletteCanvas.Reset(FindCanvas(ROULETTE_CANVAS));
    // Without a canvas of its own the wheel shares the overlay's.
    CreatePopup(ROULETTE, m_RouletteCanvas ? m_RouletteCanvas.Get() : Overlay());
}

void UIManager::ToggleLoadingCircle(bool isOn) { OnToggleLoadingCircle.Raise(isOn); }

void UIManager::PlayBonusRewardEffect(std::optional<engine::Vec3> initPos, bool isJewel, int count) {
    // The fallback is read at the time of the call, so before OnStart it is not yet the measured
    // point.
    OnGrantBonusReward.Raise(initPos.value_or(initPos_Moon), isJewel, count);
}

void UIManager::GrantRandomSkin(bool isSpecialSkin) { OnGrantRandomSkin.Raise(isSpecialSkin); }

// The id is what the matching unsubscribe call takes, so the subscriber has to keep it. A listener
// that captures its owner must be removed before that owner is destroyed, as the next raise would
// still call it.
engine::Signal<bool>::Id UIManager::SubscribeToggleLoadingCircle(std::function<void(bool)> listener) {
    return OnToggleLoadingCircle.Subscribe(std::move(listener));
}
void UIManager::UnsubscribeToggleLoadingCircle(engine::Signal<bool>::Id id) { OnToggleLoadingCircle.Unsubscribe(id); }

engine::Signal<bool>::Id UIManager::SubscribeGrantRandomSkin(std::function<void(bool)> listener) {
    return OnGrantRandomSkin.Subscribe(std::move(listener));
}
void UIManager::UnsubscribeGrantRandomSkin(engine::Signal<bool>::Id id) { OnGrantRandomSkin.Unsubscribe(id); }

UIManager::BonusId UIManager::SubscribeGrantBonusReward(BonusRewardListener listener) {
    return OnGrantBonusReward.Subscribe(std::move(listener));
}
void UIManager::UnsubscribeGrantBonusReward(BonusId id) { OnGrantBonusReward.Unsubscribe(id); }

}  // namespace moonhop
