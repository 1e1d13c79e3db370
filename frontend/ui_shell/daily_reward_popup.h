#pragma once

namespace engine {
class GameObject;
}

namespace moonhop {

/// Registers the "DailyReward" popup template with the built-in resources: the seven days,
/// the light rays, the countdown and the one button, wired to a `DailyReward` that asks the
/// UI shell for the loading circle, the fly effect and the random-skin grant.
void RegisterDailyRewardPopup();

/// The spinner the popup shows while it waits for the server time, as the overlay's top child.
void BuildLoadingCircle(engine::GameObject& overlay);

}  // namespace moonhop
