/*
 * Fades a spinner in and out with a single tween that is replaced whenever the direction changes.
 * Requests reach Toggle through the UI manager's signal: showing activates the object, whose
 * OnEnable starts the fade-in, while hiding fades first and deactivates the object when the tween
 * completes. The hiding flag marks an object that is still active but on its way out.
 */
#include "frontend/ui_shell/ui_loading_circle.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "frontend/ui_shell/ui_manager.h"

namespace moonhop {

void UILoadingCircle::OnCreate() {
    m_CanvasGroup = GetComponent<engine::CanvasGroup>();
    if (!m_CanvasGroup) m_CanvasGroup = &Object().AddComponent<engine::CanvasGroup>();
    m_CanvasGroup->alpha = 0;
    if (Object().ChildCount() > 0) m_ProgressTr = &Object().Child(0)->transform();
    // Subscribed here and not on enable, because a hidden spinner is inactive and must still hear
    // the request to show it.
    subscription = UIManager::SubscribeToggleLoadingCircle([this](bool isOn) { Toggle(isOn); });
    Object().SetActive(false);  // it starts hidden
}

void UILoadingCircle::OnDestroy() { UIManager::UnsubscribeToggleLoadingCircle(subscription); }

void UILoadingCircle::OnEnable() { FadeIn(); }

void UILoadingCircle::FadeIn() {
    hiding = false;
    // Stops a fade-out under way, whose completion would switch the object off again.
    fade.Kill();
    engine::CanvasGroup* group = m_CanvasGroup;
    fade = engine::tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, m_Duration)
               .SetEase(engine::Ease::OutSine)
               .SetLink(&Object());
}

void UILoadingCircle::OnDisable() {
    fade.Kill();
    hiding = false;
    m_CanvasGroup->alpha = 0;
}

void UILoadingCircle::OnUpdate() {
    if (!m_ProgressTr) return;
    // Subtracting turns it clockwise: at 200 degrees per second a frame of 0.02 s takes off 4
    // degrees.
    float angle = m_ProgressTr->LocalRotation() - m_RotSpeed * engine::Time::UnscaledDeltaTime();
    m_ProgressTr->SetLocalRotation(engine::mathf::WrapAngle(angle));
}

bool UILoadingCircle::IsShown() const { return Object().ActiveSelf() && !hiding; }

void UILoadingCircle::Toggle(bool isOn) {
    if (isOn == IsShown()) return;
    if (isOn) {
        // Shown again during its fade-out, it turns back from where the fade had got to.
        if (Object().ActiveSelf()) FadeIn();
        else Object().SetActive(true);
        return;
    }
    hiding = true;
    fade.Kill();
    engine::CanvasGroup* group = m_CanvasGroup;
    engine::GameObject* self = &Object();
    fade = engine::tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, m_Duration)
               .SetEase(engine::Ease::OutSine)
               .SetLink(self)
               .OnComplete([self] { self->SetActive(false); });
}

}  // namespace moonhop
