#pragma once
#include "engine/core/singleton.h"

namespace moonhop {

/// The publisher's general SDK object: it only has to exist, once, across scenes.
class SDKManager : public engine::Singleton<SDKManager> {};

}  // namespace moonhop
