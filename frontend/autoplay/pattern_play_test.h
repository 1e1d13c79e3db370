#pragma once
#include <string>

#include "engine/core/component.h"

namespace moonhop {

/// `--pattern NAME`: once progress is loaded, the game goes straight to a stage made of that
/// one pattern, past the tutorial stages. An unknown name ends the run with a message.
class PatternPlayTest : public engine::Component {
public:
    /// A stage past the tutorials, so nothing holds the frog.
    static constexpr int TEST_STAGE = 11;
    std::string pattern;
    bool mirrored = false;

    void OnUpdate() override;
};

}  // namespace moonhop
