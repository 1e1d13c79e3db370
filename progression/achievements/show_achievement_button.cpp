/*
 * Polls network and sign-in state on each update and shows or hides the button's canvas group to
 * match, while a tap is passed on to the achievement tracker.
 */
#include "progression/achievements/show_achievement_button.h"

#include "engine/ui/canvas_group.h"
#include "platform/game_service.h"
#include "progression/achievements/achievement_tracker.h"
#include "services/ads/external_functions.h"

namespace moonhop {

void ShowAchievementButton::OnStart() {
    // Hidden until the first OnUpdate has checked the state.
    if (auto* group = canvasGroup.Get()) group->alpha = 0;
}

void ShowAchievementButton::OnUpdate() {
    auto* group = canvasGroup.Get();
    if (!group) return;
    GameService* service = GameService::Current();
    bool usable = ExternalFunctions::CheckNetworkState() && service && service->IsSignedIn();
    group->alpha = usable ? 1.0f : 0.0f;
    group->interactable = usable;
    group->blocksRaycasts = usable;
}

void ShowAchievementButton::OnClick() {
    // Existing() rather than Instance(), so a tap without a live tracker does nothing instead of
    // creating one.
    if (auto* tracker = AchievementTracker::Existing()) tracker->OnClickAchievementShowUIButton();
}

}  // namespace moonhop
