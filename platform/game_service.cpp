/*
 * Keeps the single installed service as a non-owning pointer; Install returns the old one so it
 * can be restored.
 */
#include "platform/game_service.h"

namespace moonhop {

namespace {
GameService* installed = nullptr;
}  // namespace

GameService* GameService::Current() { return installed; }

GameService* GameService::Install(GameService* service) {
    GameService* previous = installed;
    installed = service;
    return previous;
}

}  // namespace moonhop
