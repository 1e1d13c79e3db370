#pragma once
#include "engine/core/component.h"

namespace engine {

/// Lays its active children out top to bottom from its own top edge, `spacing` apart, each
/// centred across: a control that is hidden leaves no gap in the column.
class VerticalStack : public Component {
public:
    float spacing = 0;

    /// Places the children now (it also does so after every frame's work).
    void Arrange();
    void OnLateUpdate() override { Arrange(); }
};

}  // namespace engine
