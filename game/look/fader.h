#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "vocabulary/enums.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace moonhop {

class GameManager;

/// The full-screen cover that hides a change of player state the player asked for: it fades
/// to full cover, changes the state, waits for the new state to settle and fades back. It runs
/// on real time and on its own component, so pauses, slow motion and the game manager's
/// routine resets leave a fade alone. Blocks every touch while it runs.
class Fader : public engine::Component {
public:
    static constexpr float FADE_TIME = 0.5f;            // real seconds per half
    static constexpr float FADE_TIME_GAMEOVER = 0.25f;  // a retry after a death is snappier
    static constexpr engine::Color RESET_COLOR{0, 0, 0, 0};
    /// The longest the cover waits for the moon to settle in the lobby (real seconds): a moon
    /// that never gets there must not leave the player on a black screen that takes no touch.
    static constexpr double MAX_LOBBY_WAIT = 3.0;

    /// Its own image, taken when it is created.
    engine::Image* fadeImage = nullptr;
    bool isPlaying = false;

    /// Fade out, change the player state to `destPlayerState` (0 menu, 1 ready, 2 playing;
    /// anything else changes nothing), fade in. Dropped while another fade runs.
    void FadeOutAndIn(int destPlayerState);
    /// Transparent at once.
    void ResetFader();

    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Routine PlayFadeOutAndIn(int destPlayerState);
    engine::Routine FadeTo(float from, float to);
    engine::Routine ChangeState(int destPlayerState);
    void SetAlpha(float alpha);
    void Finish();
    bool AdHasEnded() const;
    bool IsGameOverCleared() const;
    bool IsLobbySettled() const;

    float fadeTime = FADE_TIME;
    float progress = 0;       // 0..1 through the half under way
    double lobbyWaitEnd = 0;  // real time
};

/// The fader of a UI canvas: a full-screen black image, transparent and behind the screens
/// until a fade.
Fader& BuildFader(engine::GameObject& uiCanvas);

/// What a scene control does to change the player state: through the fader when the scene
/// has one, else at once.
void FadeOrSetState(GameManager& gm, PlayerState destPlayerState);

}  // namespace moonhop
