#pragma once

namespace moonhop {

/// The device's vibration channel. The game reaches it only through `Utilities::Vibrate`;
/// the app installs the device's own, tests install a fake.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    /// One buzz of this length; a device that cannot vibrate does nothing.
    virtual void Vibrate(long milliseconds) = 0;

    /// The installed vibrator, or one that does nothing when none is installed.
    static Vibrator& Current();
    /// Installs `vibrator` (null restores the default); returns the previous one.
    static Vibrator* Install(Vibrator* vibrator);
};

}  // namespace moonhop
