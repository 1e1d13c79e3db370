#include "app/version.h"

namespace moonhop {

// The only file that sees the version, so a new commit recompiles this file alone.
const char* BuildVersion() { return MOONHOP_VERSION; }

}  // namespace moonhop
