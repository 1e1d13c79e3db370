#pragma once
#include "engine/core/singleton.h"

namespace moonhop {

/// The gateway to the advertising kit. Until the kit is wired it answers reachability from
/// the device and reports that no interstitial is loaded; load requests only reach the trace.
class ExternalFunctions : public engine::Singleton<ExternalFunctions> {
public:
    /// True when the device reports internet reachability.
    static bool CheckNetworkState();
    bool IsInterstitialLoaded() const { return false; }
    void LoadInterstitial();
};

}  // namespace moonhop
