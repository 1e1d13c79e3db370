#pragma once
#include <deque>

#include "engine/core/handle.h"
#include "engine/core/template.h"

namespace engine {
class GameObject;
}

namespace moonhop {

/// The idle copies of one template, kept hidden under a container named after the template.
struct ObjectPool {
    engine::Ref<engine::GameObject> folder;
    engine::Template source;
    /// How many copies were made in advance; the pool itself has no upper bound.
    int maxAmount = 0;
    /// Hidden copies, oldest first, so the copy handed back earliest is reused first.
    std::deque<engine::Ref<engine::GameObject>> unusedList;
};

}  // namespace moonhop
