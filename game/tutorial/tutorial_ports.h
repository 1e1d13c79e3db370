#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace moonhop {

/// The spotlight that darkens the screen around a target; the front end's mask implements it.
class TutorialMaskPort {
public:
    virtual ~TutorialMaskPort() = default;
    /// Fades in when hidden, out when shown; ignored without a target or while fading.
    virtual void FadeMask(engine::GameObject* target) = 0;
    virtual void ResetMask() = 0;
    virtual bool IsFadeInAvailable() const = 0;
};

/// Tutorial pages by name and the player actions they wait for; the front end implements it.
class TutorialPagesPort {
public:
    virtual ~TutorialPagesPort() = default;
    virtual void ShowTutorial(const std::string& name) = 0;
    virtual void BroadcastTutorialAction(const std::string& action) = 0;
};

}  // namespace moonhop
