#include "engine/storage/stored_files_sync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void SyncStoredFiles() {
#ifdef __EMSCRIPTEN__
    // The page writes the data folder back to IndexedDB (scripts/web/shell.html).
    EM_ASM({
        if (Module.persistFiles) Module.persistFiles();
    });
#endif
}

}  // namespace engine
