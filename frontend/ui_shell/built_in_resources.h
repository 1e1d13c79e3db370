#pragma once
#include <string>
#include <string_view>

#include "engine/core/template.h"

namespace moonhop {

/// Templates the game creates by name at run time ("DailyReward", "Roulette"), registered
/// by whoever builds them before the first request.
class BuiltInResources {
public:
    static void Register(engine::Template source);
    static void Unregister(std::string_view name);
    /// The template of that name, or null.
    static const engine::Template* Find(std::string_view name);
};

}  // namespace moonhop
