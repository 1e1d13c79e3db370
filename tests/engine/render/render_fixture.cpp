/*
 * Holds the fixture's pixel read-back and the colour comparison used in test assertions.
 */
#include "render_fixture.h"

#include <cmath>
#include <sstream>

namespace moonhop::testing {

engine::Color RenderFixture::Pixel(int x, int y) const { return display.PixelAt(x, y); }

::testing::AssertionResult ColorNear(engine::Color a, engine::Color e, float tol) {
    // Alpha is left out, so colours that differ in alpha alone count as near. A NaN channel fails
    // the comparison.
    if (std::fabs(a.r - e.r) <= tol && std::fabs(a.g - e.g) <= tol && std::fabs(a.b - e.b) <= tol) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream s;
    s << "got (" << a.r << ", " << a.g << ", " << a.b << ") expected (" << e.r << ", " << e.g << ", " << e.b << ")";
    return ::testing::AssertionFailure() << s.str();
}

}  // namespace moonhop::testing
