#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Canvas;
class UiText;
}  // namespace engine

namespace moonhop {

/// The bonus picture: a burst of coin or jewel icons pops out around a screen point, hangs a
/// moment and flies into its counter, which rolls from the old amount to the new one as the
/// first icon lands; every landing icon clinks. It credits nothing (callers credit first) and
/// plays on real time, so pauses and slow motion leave it at full speed. One at a time.
class CoinMoveEffect : public engine::Component {
public:
    static constexpr float RADIUS_MODIFIER = 0.5f;
    static constexpr int MAX_ICON_COUNT = 30;
    static constexpr const char* UI_COIN_POS = "UI_COIN_POS";
    static constexpr const char* UI_JEWEL_POS = "UI_JEWEL_POS";
    static constexpr engine::Color WHITE_ZEROALPHA{1, 1, 1, 0};

    /// An effect is under way; shared by every instance.
    static bool IsMoving() { return isMoving; }

    // ---- scene ----
    engine::Ref<engine::UiText> coinText, jewelText;
    engine::AudioClipPtr coinSound;
    /// The counter markers; when unset they are looked up by tag before the first frame.
    engine::Ref<engine::GameObject> coinMarker, jewelMarker;
    float duration_pop = 0.35f;
    float duration_move = 0.5f;
    engine::Ease ease_0 = engine::Ease::OutCubic;
    engine::Ease ease_1 = engine::Ease::InCubic;
    float popOffset = 30;       // scatter of the pop-out, canvas units
    float popInterval = 0.01f;  // real seconds between icons; also sets the counter roll's length
    /// Called when the component goes away: how the scene drops its subscription to the
    /// bonus-reward event.
    std::function<void()> unsubscribe;

    /// Plays the effect from `initScreenPos` (screen pixels, y down) for `count` coins or jewels.
    /// Dropped while another effect plays; a count below 1 or a missing pool plays nothing.
    void Move(engine::Vec3 initScreenPos, bool isJewel, int count);

    /// Where the icons of each kind land, in screen pixels (0 coins, 1 jewels).
    std::array<engine::Vec2, 2> destPos{};

    void OnStart() override;
    void OnDestroy() override;

private:
    void FindDestinations();
    void LaunchIcon(int i, engine::GameObject& icon, engine::Vec2 from, engine::Vec2 to);
    void Arrive(int i, bool landed);
    void StartCounterRoll();
    engine::Vec2 ScreenToLocal(engine::Vec2 screen) const;
    void PlaceBurst(engine::Vec3 initScreenPos, bool isJewel);

    static inline bool isMoving = false;
    bool ownsMove = false;  // this instance set isMoving

    int initCount = 0, destCount = 0, count = 0, arrivalCount = 0;
    bool isTextIncrementing = false;
    engine::Ref<engine::UiText> resultText;
    engine::Ref<engine::GameObject> originalParent;
    std::vector<engine::Ref<engine::GameObject>> icons;  // by launch index, this effect's
    std::vector<bool> arrived;
    std::vector<engine::Sequence> timelines;
    engine::Tween counterRoll;
    int rollValue = 0;
};

}  // namespace moonhop
