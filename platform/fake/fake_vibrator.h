#pragma once
#include <vector>

#include "platform/vibrator.h"

namespace moonhop {

/// A vibrator for tests: records every buzz and installs itself for its lifetime.
class FakeVibrator : public Vibrator {
public:
    FakeVibrator() : previous(Install(this)) {}
    ~FakeVibrator() override { Install(previous); }
    FakeVibrator(const FakeVibrator&) = delete;
    FakeVibrator& operator=(const FakeVibrator&) = delete;

    void Vibrate(long milliseconds) override { calls.push_back(milliseconds); }

    /// The length of every buzz asked for, in order.
    std::vector<long> calls;

private:
    Vibrator* previous;
};

}  // namespace moonhop
