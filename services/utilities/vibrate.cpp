/*
 * Turns the strong flag into a pulse length for the platform's vibrator.
 */
#include "platform/vibrator.h"
#include "services/utilities/utilities.h"

namespace moonhop {

void Utilities::Vibrate(bool strong) { Vibrator::Current().Vibrate(strong ? 100 : 20); }

}  // namespace moonhop
