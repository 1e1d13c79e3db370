#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// The death zone: the frog entering it ends the run, unless the stage is already cleared
/// (a frog falling after the goal must not lose the stage).
class Death : public engine::Component {
public:
    void OnTriggerEnter(const engine::Contact& contact) override;
};

}  // namespace moonhop
