#pragma once
#include <optional>
#include <vector>

#include "engine/anim/engine_service.h"
#include "engine/core/math.h"

namespace engine {

class Animator;

/// Advances every enabled animator of one engine in the animator phase.
class AnimatorSystem : public EngineService<AnimatorSystem> {
public:
    static constexpr Phase PHASE = Phase::Animators;
    explicit AnimatorSystem(Engine& engine) : EngineService(engine) {}

    void Run();
    int Add(Animator* animator);
    void Remove(int slot);
    size_t Count() const { return live; }
    /// The main camera's view during this pass (none without a camera), for animators that
    /// pose only what may be seen.
    const std::optional<Rect>& View() const { return view; }

private:
    std::optional<Rect> view;
    std::vector<Animator*> animators;  // null where one left during a pass
    std::vector<int> freeSlots;
    size_t live = 0;
};

}  // namespace engine
