#pragma once

namespace engine {

/// Tells the platform a stored file has changed, where files need to be handed on to last
/// (a browser's IndexedDB); elsewhere a rename is already durable and this does nothing.
void SyncStoredFiles();

}  // namespace engine
