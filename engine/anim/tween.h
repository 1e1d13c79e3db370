#pragma once
#include <cstdint>
#include <functional>

#include "engine/anim/ease.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class RectTransform;

enum class LoopType {
    Restart,  // every loop plays from the start value to the end value
    Yoyo,     // odd loops play back from the end value to the start value
};

/// A handle to a running tween or sequence. Handles are cheap copies; once the tween has
/// finished or been killed (its record is reused) every call on an old handle does nothing.
/// Setters return the handle so a tween reads as one chained expression.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    bool IsPlaying() const;
    /// Seconds played since it began, its delay included.
    float Elapsed() const;
    /// Delay plus every loop; a negative value for endless loops.
    float FullDuration() const;

    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction curve);
    Tween& SetDelay(float seconds);
    /// `loops` < 0 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// True: real time, which runs on while the game's time scale is 0.
    Tween& SetUpdate(bool ignoreTimeScale);
    /// The tween dies quietly (no callbacks) once this object is destroyed.
    Tween& SetLink(GameObject* object);
    /// Start from this value instead of the current one; it is applied at once.
    Tween& From(float value);
    Tween& From(Vec3 value);
    Tween& From(Color value);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    /// After every loop but the last.
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    /// Whenever the tween goes away: completed, killed or its object destroyed.
    Tween& OnKill(std::function<void()> callback);

    void Pause();
    void Play();
    /// Stops the tween. With `complete` it first jumps to its end (for endless loops, the
    /// end of the loop under way), firing what lies between and OnComplete.
    void Kill(bool complete = false);

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    Tween(uint32_t i, uint32_t g) : index(i), generation(g) {}
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no tween
};

/// A timeline of tweens and callbacks, itself a tween (loops, delay, real time, kill).
/// Tweens put in a sequence are driven by it and are no longer played on their own.
class Sequence : public Tween {
public:
    Sequence() = default;
    /// At the current end of the timeline.
    Sequence& Append(Tween tween);
    /// At the same start as the tween added last.
    Sequence& Join(Tween tween);
    /// At `seconds` from the start of the timeline.
    Sequence& Insert(float seconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);
    /// Length of one pass of the timeline so far.
    float Duration() const;

private:
    friend class TweenSystem;
    using Tween::Tween;
};

/// Making tweens. They start playing at once and advance in the engine's tween phase,
/// once per frame, by game time unless SetUpdate(true). The default ease is out-quad.
namespace tween {
Tween Move(GameObject& object, Vec3 world, float duration);
Tween LocalMove(GameObject& object, Vec3 local, float duration);
/// Moves a UI element's anchored position; the tween dies with the element's object.
Tween AnchorMove(RectTransform& rect, Vec2 to, float duration);
Tween Scale(GameObject& object, Vec3 scale, float duration);
Tween Scale(GameObject& object, float uniform, float duration);
/// Turns through the plain difference of the angles (no shortest way), so -1800 is five turns.
Tween Rotate(GameObject& object, float worldDegrees, float duration);
Tween LocalRotate(GameObject& object, float degrees, float duration);
/// Swings the local rotation by up to `strength` degrees and back to where it was:
/// `oscillations` swings, the backswings scaled by `elasticity` (0..1).
Tween PunchRotation(GameObject& object, float strength, float duration, int oscillations = 10, float elasticity = 1);

/// Any value through a getter and a setter (alpha of an image, a text, a canvas group...).
/// Link them to their object with SetLink so they die with it.
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
/// Rounds to the nearest integer on every update.
Tween To(std::function<int()> get, std::function<void(int)> set, int end, float duration);
/// A float from `from` to `to`, reported to `update` (a counter roll, a custom fade).
Tween Value(float from, float to, float duration, std::function<void(float)> update);

Sequence NewSequence();
/// Tweens linked to this object (or targeting its transform).
int Kill(GameObject& object, bool complete = false);
void KillAll(bool complete = false);
/// Tweens playing on their own (not those inside sequences).
int PlayingCount();
}  // namespace tween

}  // namespace engine
