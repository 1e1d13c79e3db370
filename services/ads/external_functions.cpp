#include "services/ads/external_functions.h"

#include "engine/core/trace.h"
#include "engine/net/reachability.h"

namespace moonhop {

bool ExternalFunctions::CheckNetworkState() { return engine::Reachability::IsReachable(); }

void ExternalFunctions::LoadInterstitial() { engine::trace::Emit("ad", {{"request", "load_interstitial"}}); }

}  // namespace moonhop
