#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Math.h"
#include "engine/render/OutlineNormals.h"
#include "engine/render/Primitives.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/TextTexture.h"

namespace {

eng::ShadowFitInput Looking(glm::vec3 eye, float yawDegrees) {
    eng::ShadowFitInput in;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), eye);
    m = m * glm::mat4_cast(eng::math::Euler(10.0f, yawDegrees, 0.0f));
    in.cameraWorld = m;
    in.distance = 70.0f;
    in.sunDirection = glm::normalize(glm::vec3(-0.5f, -0.7f, 0.4f));
    in.mapSize = 2048;
    return in;
}

// Where a world point lands on the shadow map, in texels.
glm::vec2 Texel(const eng::ShadowFit& f, glm::vec3 p, int size) {
    const glm::vec4 c = f.viewProj * glm::vec4(p, 1.0f);
    return (glm::vec2(c) / c.w * 0.5f + 0.5f) * float(size);
}

}  // namespace

TEST(ShadowFit, CoversTheViewAndStaysStillAsTheCameraMoves) {
    const glm::vec3 ground{3.3f, 0.7f, 41.9f};
    const eng::ShadowFit a = eng::FitShadow(Looking({0, 2, 0}, 0));
    // Everything the camera sees up to the shadow distance is on the map, the far corners too.
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            const float t = std::tan(glm::radians(30.0f));
            glm::vec3 dir = glm::vec3(x * t * 16.0f / 9.0f, y * t, 1.0f) * 69.0f;
            glm::vec3 corner = glm::vec3(Looking({0, 2, 0}, 0).cameraWorld * glm::vec4(dir, 1));
            const glm::vec2 uv = Texel(a, corner, 2048) / 2048.0f;
            EXPECT_GT(uv.x, 0.0f);
            EXPECT_LT(uv.x, 1.0f);
            EXPECT_GT(uv.y, 0.0f);
            EXPECT_LT(uv.y, 1.0f);
        }
    // Turning the camera never changes the size of the box (a bounding sphere).
    for (float yaw : {37.0f, 90.0f, 211.0f})
        EXPECT_FLOAT_EQ(eng::FitShadow(Looking({0, 2, 0}, yaw)).radius, a.radius);
    // Walking moves the map in whole texels only: a point on the ground keeps its place
    // within the texel grid, so shadow edges do not crawl.
    const glm::vec2 p0 = Texel(a, ground, 2048);
    for (float step : {0.013f, 0.21f, 1.7f, 5.05f}) {
        const eng::ShadowFit b = eng::FitShadow(Looking({step, 2, step * 0.6f}, 0));
        const glm::vec2 d = Texel(b, ground, 2048) - p0;
        EXPECT_NEAR(d.x, std::round(d.x), 1e-2f) << step;
        EXPECT_NEAR(d.y, std::round(d.y), 1e-2f) << step;
    }
}

TEST(OutlineNormals, CornersOfAFlatShadedBoxShareOneDirection) {
    const auto box = eng::primitives::Box(glm::vec3(2.0f));
    const auto n = eng::OutlineNormals(*box);
    ASSERT_EQ(n.size(), box->vertices().size());
    for (std::size_t i = 0; i < n.size(); ++i) {
        const glm::vec3 p = box->vertices()[i].position;
        // Every vertex at a corner grows the same way: out along the diagonal.
        EXPECT_NEAR(glm::length(n[i] - glm::normalize(p)), 0.0f, 1e-4f) << i;
    }
}

TEST(TextRasterizer, ChineseTextIsInkedAndCentredOnItsBackground) {
    eng::TextRasterizer text;
    if (!text.hasFont()) GTEST_SKIP() << "no Chinese font installed (fonts-wqy-microhei)";
    const glm::vec4 ink(1, 1, 1, 1), paper(0, 0.5f, 0, 1);
    const auto t = text.Make("便利店", 288, 96, ink, paper);
    ASSERT_EQ(t->width(), 288);
    ASSERT_EQ(t->height(), 96);
    // Ink on both halves (the line is centred), none in the corners (the margin).
    int left = 0, right = 0, corner = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 288; ++x) {
            const bool inked = t->pixels()[std::size_t(y * 288 + x) * 4] > 128;
            (x < 144 ? left : right) += inked;
            if ((x < 8 || x >= 280) && (y < 6 || y >= 90)) corner += inked;
        }
    EXPECT_GT(left, 400);
    EXPECT_GT(right, 400);
    EXPECT_NEAR(double(left) / double(right), 1.0, 0.5);
    EXPECT_EQ(corner, 0);
}
