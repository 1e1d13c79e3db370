// Box2D's profile timer, stubbed: linked into bench_physics_stubbed, these take the place of
// the library's own, so neither side of the comparison spends its step reading the clock.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
