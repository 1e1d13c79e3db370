#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/core/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace moonhop {

/// Drives scene 0: the logo, the language, the first-launch notice until the player
/// acknowledges it, the end of the splash (which wakes the publisher's SDK), then the game
/// scene loaded in the background and faded in from black.
class SplashScene : public engine::Component {
public:
    /// Raised once, when the splash is over.
    static inline engine::Signal<> OnSplashEnded;
    /// Present (value 1) once the player has acknowledged the first-launch notice.
    static constexpr const char* IS_LAUNCHED = "IsLaunched";
    static constexpr float NOTICE_FADE_SECONDS = 0.5f;
    static constexpr float NOTICE_MIN_SECONDS = 1.0f;
    static constexpr const char* LOGO_ARCHIVE = "assetbundle/logo";

    engine::Ref<engine::Image> backgroundBlack;
    /// Fades out over the game scene.
    engine::Ref<engine::Image> black;
    float fadeOutDuration = 0.4f;
    engine::Ref<engine::CanvasGroup> notificationCanvasGroup;
    engine::Ref<engine::Button> progressNotificationButton;
    bool isNotificationButtonClicked = false;
    /// A play-test tool's run (one pattern alone) is no first launch: it shows no notice and
    /// leaves the flag for the player's real first launch.
    bool skipNotice = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    /// Starts the end of the splash; the logo presentation calls it when it is over.
    void LoadNextScene();
    /// Starts the game scene's background load, held back: its objects are built while the
    /// logo and the notice show, and nothing of it runs before the scene transition lets it.
    /// Once built, its first drawn frame is readied behind the logo too, when frames are drawn.
    void PrepareNextScene();

private:
    void OnNotificationAcknowledged();
    void SetNoticeAlpha(float alpha);
    engine::Routine LoadProcess();
    engine::Routine SceneTransition();
    engine::Routine DrawAhead();

    bool loading = false;
    engine::Button::ListenerId acknowledgeListener = 0;
    std::shared_ptr<engine::SceneLoad> sceneLoad;
    double fadeStart = 0;
};

void BuildSplashScene(engine::Scene& scene);

}  // namespace moonhop
