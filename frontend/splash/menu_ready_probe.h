#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace moonhop {

/// Notes in the trace the first frame at which the main menu would take a tap: start-up is
/// over and a touch at the play button's centre reaches the play button. Then it goes.
class MenuReadyProbe : public engine::Component {
public:
    void OnUpdate() override;

private:
    std::vector<engine::RaycastResult> hits;
};

}  // namespace moonhop
