#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/engine_service.h"
#include "engine/anim/tween.h"
#include "engine/core/handle.h"

namespace engine {

class GameObject;

/// The pool of tween records of one engine and the per-frame pass that plays them.
/// Records are reused, so a running tween allocates nothing per frame.
class TweenSystem : public EngineService<TweenSystem> {
public:
    static constexpr Phase PHASE = Phase::Tweens;
    explicit TweenSystem(Engine& engine) : EngineService(engine) {}
    ~TweenSystem();

    void Run();

    enum class Channel : uint8_t { Custom, Position, LocalPosition, LocalScale, Rotation, LocalRotation, Punch };
    enum class Kind : uint8_t { Float, Int, Vec3, Color, Sequence };

    struct Child {
        uint32_t record = 0;  // 0: a callback
        double start = 0;
        std::function<void()> callback;
        bool passDone = false;  // reached its end in this pass of the timeline
    };

    struct Record {
        uint32_t generation = 1;
        bool inUse = false, killed = false, started = false, paused = false;
        bool realTime = false, nested = false, linked = false, hasFrom = false;
        bool completing = false;  // inside Kill(true): a callback asking again is ignored
        Kind kind = Kind::Float;
        Channel channel = Channel::Custom;
        Ease ease = Ease::OutQuad;
        EaseFunction curve = nullptr;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        int currentLoop = 0;
        float duration = 0, delay = 0;
        double elapsed = 0;
        float from[4] = {}, to[4] = {};
        float punchStrength = 0, elasticity = 1;
        int oscillations = 10;
        Ref<GameObject> target;                 // whose transform the channel drives
        Ref<GameObject> link;                   // the tween dies with it
        std::function<void(float*)> get;        // reads the current value
        std::function<void(const float*)> set;  // writes a value
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
        // Sequences.
        std::vector<Child> children;
        double seqPosition = -1;  // position in the pass under way; -1 before its start
        double lastStart = 0;
    };

    // Used by the handles and the factories.
    Tween Make(Kind kind, Channel channel, float duration);
    Sequence MakeSequence();
    Record* Get(const Tween& t);
    const Record* Get(const Tween& t) const;
    Record& At(uint32_t index) { return *records[index]; }
    void Kill(uint32_t index, bool complete);
    void AddChild(const Sequence& seq, double start, Tween tween, bool join);
    void AddCallback(const Sequence& seq, double start, std::function<void()> callback);
    void ApplyFrom(Record& r);
    int KillLinked(const GameObject& object, bool complete);
    void KillEverything(bool complete);
    int PlayingCount() const;
    static Tween HandleOf(uint32_t index, uint32_t generation) { return {index, generation}; }
    static double FullLength(const Record& r);

private:
    void Update(uint32_t index, double dt);
    // Moves a record from time `prev` to `t` (its own clock, delay included).
    void Goto(uint32_t index, double prev, double t);
    void GotoSequence(uint32_t index, int loop, double local);
    void ChildrenPass(uint32_t index, double a, double b);
    void ResetPass(Record& r);
    bool Begin(uint32_t index);
    void ApplyValue(Record& r, int loop, double local);
    bool LinkAlive(const Record& r) const;
    void Recycle(uint32_t index);
    void Flush();
    void Read(Record& r, float* out);
    void Write(Record& r, const float* v);
    void Fire(uint32_t index, std::function<void()> Record::*callback);

    std::vector<std::unique_ptr<Record>> records{};  // index 0 unused: it means "none"
    std::vector<uint32_t> freeList;
    std::vector<uint32_t> playing;
    std::vector<uint32_t> pendingRecycle;
    int busy = 0;  // inside a pass or a completing kill: recycling waits
};

}  // namespace engine
