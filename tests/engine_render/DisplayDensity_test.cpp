#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/DisplayDensity.h"

// Screen text keeps its physical size: a desktop monitor keeps the pixel minimum, a phone
// scales up, and a display that reports nonsense falls back to the minimum.
TEST(DisplayDensity, TextKeepsItsPhysicalSize) {
    struct Case {
        float dpi, mm, minimum, want;
    };
    const Case cases[] = {
        {96.0f, 3.0f, 18.0f, 18.0f},    // desktop: 11.3 px would be too small
        {400.0f, 3.0f, 18.0f, 47.24f},  // phone
        {160.0f, 9.0f, 0.0f, 56.69f},   // a 9 mm touch target on a low-density tablet
        {NAN, 3.0f, 18.0f, 18.0f},     {-5.0f, 3.0f, 18.0f, 18.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(eng::platform::PhysicalSize(c.dpi / 25.4f, c.mm, c.minimum), c.want, 0.01f)
            << c.dpi;
}
