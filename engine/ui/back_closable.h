#pragma once
#include <functional>
#include <utility>

#include "engine/core/component.h"

namespace engine {

/// Marks a screen or popup the back key closes before anything under it: put it on the
/// root of what it closes. Whatever opens later (an achievements list, a bubble, a screen
/// added later) is closed first without the back key having to know it.
class BackClosable : public Component {
public:
    /// `shownNow` says whether it is on screen now (always, without one).
    explicit BackClosable(std::function<void()> onBack, std::function<bool()> shownNow = nullptr)
        : close(std::move(onBack)), isUp(std::move(shownNow)) {}

    /// The active one on screen drawn on top (the highest canvas, the last in its draw
    /// order), or null.
    static BackClosable* TopMost();
    bool IsUp() const { return IsActiveAndEnabled() && (!isUp || isUp()); }
    void Close() {
        if (close) close();
    }

private:
    std::function<void()> close;
    std::function<bool()> isUp;
};

}  // namespace engine
