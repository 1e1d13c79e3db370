#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// Placed on a scene button: each click sends the analytics event of number `eventIdx`.
class OnButtonClicked_Zarvo : public engine::Component {
public:
    int eventIdx = -1;

    void OnStart() override;
    /// Sends event `idx` once the splash has woken the SDK.
    static void OnButtonClicked(int idx);
};

}  // namespace moonhop
