#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
}

namespace moonhop {

/// A ring that fills up once each time it is shown, over `timeToComplete` seconds of game
/// time, drawn as the radial fill of the image on the same object.
class CiclularProgress : public engine::Component {
public:
    float timeToComplete = 3;

    /// The fill written last; it may pass 1 slightly on the last frame.
    float Progress() const { return progress; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Fill();

    engine::Ref<engine::Image> ring;
    engine::RoutineHandle filling;
    float progress = 0;
};

}  // namespace moonhop
