/*
 * Pins down the conventions of the math helpers: angles in degrees, +Z forward, +Y up, and a
 * positive yaw turning forward towards +X. Rotations are mostly judged by what they do to a
 * vector, because a quaternion and its negative describe the same rotation.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace eng::math;

namespace {
// Compares plain numbers per axis, so for angles 0 and 360 count as different.
void ExpectVec(glm::vec3 got, glm::vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}
}  // namespace

TEST(Math, EulerRotatesVectorsZThenXThenY) {
    struct Case {
        glm::vec3 euler, v, want;
    };
    // The mixed cases settle the order. For {90, 90, 0}, pitch takes +Z to -Y and yaw leaves that
    // alone; yaw first would take +Z to +X, which pitch leaves alone, giving {1, 0, 0}.
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw right: forward turns to +X
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll
        {{0, 180, 0}, {0, 0, 1}, {0, 0, -1}},
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch first, then yaw about world up
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // roll first, then yaw
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // roll to up, then pitch turns up to forward
    };
    for (const Case& c : cases)
        ExpectVec(Euler(c.euler) * c.v, c.want);
}

TEST(Math, EulerAnglesRoundTrip) {
    const glm::vec3 angles[] = {
        {10, 20, 30}, {350, 5, 270}, {45, 300, 0}, {0, 0, 0}, {80, 170, 10}};
    for (glm::vec3 a : angles) {
        glm::vec3 back = EulerAngles(Euler(a));
        // Where two axes end up fixes the whole rotation.
        ExpectVec(Euler(back) * glm::vec3(0, 0, 1), Euler(a) * glm::vec3(0, 0, 1));
        ExpectVec(Euler(back) * glm::vec3(0, 1, 0), Euler(a) * glm::vec3(0, 1, 0));
        // The angles must also return in the 0 to 360 range: a pitch of 350 comes back as 350, not
        // -10.
        ExpectVec(back, a, 1e-2f);
    }
}

TEST(Math, LookRotation) {
    ExpectVec(LookRotation({1, 0, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectVec(LookRotation({1, 0, 0}) * glm::vec3(0, 1, 0), {0, 1, 0});
    ExpectVec(EulerAngles(LookRotation({0, 0, -1})), {0, 180, 0});
    ExpectVec(LookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});  // parallel to up
    // A zero direction gives the identity.
    const glm::quat id = LookRotation({0, 0, 0});
    EXPECT_FLOAT_EQ(id.w, 1.0f);
}

TEST(Math, AngleHelpers) {
    struct Case {
        float a, b, wrapA, delta, lerpHalf;
    };
    // From 350 to 10 the short way is +20 through 0, and halfway is 360, which is not folded back
    // into range. An exact half turn counts as +180.
    const Case cases[] = {
        {350, 10, -10, 20, 360}, {10, 350, 10, -20, 0},   {-190, 170, 170, 0, -190},
        {540, 0, 180, 180, 630}, {90, 270, 90, 180, 180},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(WrapAngle(c.a), c.wrapA, 1e-4f) << c.a;
        EXPECT_NEAR(DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " " << c.b;
        EXPECT_NEAR(LerpAngle(c.a, c.b, 0.5f), c.lerpHalf, 1e-3f);
    }
    EXPECT_NEAR(SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle({0, 0, 1}, {0, 0, 1}, {0, 1, 0}), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    ExpectVec(MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4.0f), {0, 0, 4});
    // The fraction is clamped, so Lerp never leaves its two ends.
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
}

TEST(Math, RawQuaternionsAreNormalisedAndZeroIsIdentity) {
    const glm::quat zero = QuatFromRaw(0, 0, 0, 0);
    EXPECT_FLOAT_EQ(zero.w, 1.0f);
    const glm::quat nan = QuatFromRaw(std::nan(""), 0, 0, 1);
    EXPECT_FLOAT_EQ(nan.w, 1.0f);
    // Arguments are x, y, z, w. Normalised, y and w are both 0.707, the sine and cosine of 45
    // degrees, which is half the yaw.
    const glm::quat q = QuatFromRaw(0, 2, 0, 2);  // 90 degrees of yaw, unnormalised
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
    ExpectVec(q * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(Math, SlerpHalfway) {
    const glm::quat a = Euler(0, 0, 0), b = Euler(0, 90, 0);
    ExpectVec(EulerAngles(Slerp(a, b, 0.5f)), {0, 45, 0});
    ExpectVec(EulerAngles(Slerp(a, b, 3.0f)), {0, 90, 0});
    EXPECT_NEAR(Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(RotateTowards(a, b, 30.0f), a), 30.0f, 1e-3f);
}
