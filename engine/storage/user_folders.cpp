#include "engine/storage/user_folders.h"

#include <SDL.h>

namespace engine {

namespace {
/// SDL's folders end with a separator; ours do not.
std::string TakeFolder(char* path) {
    if (!path) return {};
    std::string folder(path);
    SDL_free(path);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}
}  // namespace

std::string ProgramFolder() {
    std::string folder = TakeFolder(SDL_GetBasePath());
    return folder.empty() ? "." : folder;
}

std::string UserDataFolder(const char* app) { return TakeFolder(SDL_GetPrefPath("", app)); }

}  // namespace engine
