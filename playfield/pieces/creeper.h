#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
}

namespace moonhop {

/// A hanging plant that waves when the frog brushes it; decoration only.
class Creeper : public engine::Component {
public:
    static constexpr const char* HASH_WAVE = "wave";

    void OnCreate() override;
    void OnTriggerEnter(const engine::Contact& contact) override;

private:
    engine::Ref<engine::Animator> anim;
};

}  // namespace moonhop
