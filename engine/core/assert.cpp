/*
 * Routes failed assertions to a replaceable handler, falling back to printing and aborting when
 * none is set.
 */
#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
AssertHandler& Handler() {
    static AssertHandler handler;
    return handler;
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void DefaultAssertHandler(const char* expr, const char* file, int line) {
    std::fprintf(stderr, "moonhop: assertion failed: %s (%s:%d)\n", expr, file, line);
    std::abort();
}

void AssertFailed(const char* expr, const char* file, int line) {
    if (auto& handler = Handler()) {
        // A handler that returns lets the code after the failed assertion continue, whereas the
        // default never does.
        handler(expr, file, line);
        return;
    }
    DefaultAssertHandler(expr, file, line);
}

}  // namespace engine
