#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

/// One reference or hook a scene fills in, by name, and whether it is filled: a table of them
/// lets a test name what a scene forgot, where every read tolerates an empty one.
struct SceneReference {
    std::string name;
    bool isSet = false;
    /// Why a scene may leave it empty; null for a reference every game scene must fill.
    const char* optionalBecause = nullptr;
};

/// Whether a wired reference, port, hook or list is filled.
template <class T>
bool IsSet(const Ref<T>& ref) {
    return ref.Get() != nullptr;
}
template <class T>
bool IsSet(const T* pointer) {
    return pointer != nullptr;
}
template <class T>
bool IsSet(const std::function<T>& hook) {
    return static_cast<bool>(hook);
}
template <class T>
bool IsSet(const std::vector<T>& list) {
    return !list.empty();
}

/// Adds one named entry to a table of scene references.
inline void AddReference(std::vector<SceneReference>& table, std::string name, bool isSet,
                         const char* optionalBecause = nullptr) {
    table.push_back({std::move(name), isSet, optionalBecause});
}

}  // namespace engine
