// Each CAPTURE_* picks a WaitUntil predicate the routine rule refuses: the compile-fail tests pass
// only when the compiler stops it with that rule's message. With none, the allowed form compiles.
#include <memory>

#include "engine/core/routine.h"

struct Waiter {
    bool ready = false;
    int threshold = 3;

    engine::Routine Wait() {
#if defined(CAPTURE_OWNING)
        auto shared = std::make_shared<bool>(true);
        co_await engine::WaitUntil([shared] { return *shared; });  // released twice by the co_await
#elif defined(CAPTURE_TWO_POINTERS)
        int limit = threshold;
        co_await engine::WaitUntil([this, &limit] { return threshold > limit; });
#else
        co_await engine::WaitUntil([this] { return ready; });
#endif
    }
};
