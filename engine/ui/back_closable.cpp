/*
 * Finds what the back key closes by walking the sorted canvases, and the components under each,
 * from last to first, so the first one that is up wins. Inactive canvases are skipped whole.
 */
#include "engine/ui/back_closable.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace engine {

BackClosable* BackClosable::TopMost() {
    const std::vector<Canvas*>& canvases = Canvas::Sorted();
    std::vector<BackClosable*> open;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject& canvas = (*it)->Object();
        if (!canvas.ActiveInHierarchy()) continue;
        open.clear();
        canvas.GetComponentsInChildren(open, false);
        for (auto last = open.rbegin(); last != open.rend(); ++last) {
            if ((*last)->IsUp()) return *last;
        }
    }
    return nullptr;
}

}  // namespace engine
