#pragma once
#include "platform/game_service.h"

namespace moonhop {

/// The desktop's game service: the local player is signed in from the start, so start-up goes
/// on to the publisher's sign-in at once. It has no saved games yet: a cloud read finds none
/// and the local progress is used.
class DesktopGameService : public GameService {
public:
    bool IsInitialized() const override { return true; }
};

}  // namespace moonhop
