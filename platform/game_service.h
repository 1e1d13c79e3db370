#pragma once
#include "engine/core/signal.h"

namespace moonhop {

/// How the platform game service's own sign-in ended.
enum class SignInOutcome { Succeeded, Failed, GaveUp };

/// The platform's game service as start-up sees it: whether it is ready, and the outcome of
/// its sign-in, announced once when it comes.
class GameService {
public:
    virtual ~GameService() = default;
    /// Initialised and signed in: cloud saves and the publisher's sign-in may follow.
    virtual bool IsInitialized() const = 0;
    engine::Signal<SignInOutcome> SignInFinished;

    /// The installed game service, or null when the device has none.
    static GameService* Current();
    /// Installs `service` (null: none); returns the previous one.
    static GameService* Install(GameService* service);
};

}  // namespace moonhop
