#pragma once
#include <functional>

namespace engine {

/// Called when an assertion fails. The default prints the place and aborts; tests replace it.
using AssertHandler = std::function<void(const char* expr, const char* file, int line)>;
AssertHandler SetAssertHandler(AssertHandler handler);
[[noreturn]] void DefaultAssertHandler(const char* expr, const char* file, int line);
void AssertFailed(const char* expr, const char* file, int line);

}  // namespace engine

/// Programming faults only; content errors are reported, not asserted.
#define MH_ASSERT(cond) ((cond) ? static_cast<void>(0) : ::engine::AssertFailed(#cond, __FILE__, __LINE__))
