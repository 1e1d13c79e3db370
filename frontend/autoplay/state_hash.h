#pragma once
#include <cstdint>

#include "engine/core/component.h"

namespace moonhop {

/// A fingerprint of the simulation: after every frame it folds in the frame number, the game's
/// state and counters, the frog's position and velocity and the camera's height; on each change
/// of state it folds in the progress record. Two seeded runs of the same input agree on it only
/// if they played the same game, so a golden value shows any change of simulation.
class StateHash : public engine::Component {
public:
    uint64_t Value() const { return hash; }
    /// The game's one hash (null when the scene has none).
    static StateHash* Current() { return current; }
    /// The running hash's value; once the scene is gone, the value it ended with (a run cut
    /// short by a frame limit tears the scene down before its summary is printed).
    static uint64_t LatestValue() { return current ? current->hash : finalValue; }

    void OnCreate() override;
    void OnLateUpdate() override;
    /// A run that ends writes its last value to the trace.
    void OnDestroy() override;

private:
    void Fold(const void* bytes, size_t size);
    template <class T>
    void Fold(const T& value) {
        Fold(&value, sizeof value);
    }
    void FoldProgressRecord();

    uint64_t hash = 14695981039346656037ull;  // FNV-1a offset basis
    int lastState = -1;
    static inline StateHash* current = nullptr;
    static inline uint64_t finalValue = 0;
};

}  // namespace moonhop
