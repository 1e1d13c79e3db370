#pragma once
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "services/sdk/sdk_calls.h"

namespace moonhop {

// Small helpers shared by the game manager's source files.

using engine::SetActive;

}  // namespace moonhop
