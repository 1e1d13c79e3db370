#pragma once

namespace engine {
class Button;
}

namespace moonhop {

struct ProgressPorts;
class UIWatchRewardedAd;

/// Turns `button` into a watch-for-coins offer: a row of lamps beneath it, one per watch
/// left, and the offer that counts the watches and answers the tap. The button's own click
/// must call the returned offer's `OnClickButton`.
UIWatchRewardedAd& AttachWatchAdOffer(engine::Button& button, const ProgressPorts& ports);

}  // namespace moonhop
