/*
 * Checks the render layer by numbers instead of pictures: projection, mesh winding, draw lists,
 * particle bursts, capture paths, line lifetime and text decoding. The camera fixture opens an
 * empty scene with one camera looking along +Z, and its Box helper gives the objects one common
 * mesh, which the draw-list tests need for instancing. The other tests create an engine of their
 * own where they need one. Scenes are registered before they are opened, since opening goes by
 * name.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

using namespace eng;

namespace {

struct CameraFixture : ::testing::Test {
    Engine engine;
    Camera* cam = nullptr;
    // One mesh serves every box, so boxes with the same material can share a draw; a new mesh for
    // each would split them up.
    MeshPtr box = primitives::Box();
    void SetUp() override {
        engine.scenes().Register("t", [](Scene&) {});
        engine.OpenSceneNow("t");
        GameObject* g = engine.activeScene().CreateGameObject("Cam");
        g->SetTag("MainCamera");
        cam = g->AddComponent<Camera>();
    }
    MeshRenderer* Box(glm::vec3 at, int layer, const MaterialPtr& mat) {
        GameObject* g = engine.activeScene().CreateGameObject("Box");
        g->SetLayer(layer);
        g->transform().SetPosition(at);
        return g->AddComponent<MeshRenderer>(box, mat);
    }
};

}  // namespace

TEST_F(CameraFixture, LeftHandedViewPutsPlusXOnTheRightAndPlusYUp) {
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        // Viewport coordinates put the middle of the view at 0.5 and carry the depth in front of
        // the camera in z, here 10 for both projections.
        const glm::vec3 right = cam->WorldToViewportPoint({2, 0, 10}, 16.0f / 9.0f);
        const glm::vec3 up = cam->WorldToViewportPoint({0, 2, 10}, 16.0f / 9.0f);
        EXPECT_GT(right.x, 0.5f) << "ortho " << ortho;
        EXPECT_NEAR(right.y, 0.5f, 1e-5);
        EXPECT_GT(up.y, 0.5f);
        EXPECT_NEAR(right.z, 10.0f, 1e-4);
    }
    // Turned to look along +X (yaw 90), world -Z is on its right.
    cam->transform().SetEulerAngles({0, 90, 0});
    // The point is 10 ahead and 2 to the side; in a right-handed view it would land on the left
    // half.
    EXPECT_GT(cam->WorldToViewportPoint({10, 0, -2}, 1.0f).x, 0.5f);
    EXPECT_LT(cam->WorldToViewportPoint({-10, 0, 0}, 1.0f).z, 0.0f);  // behind
}

TEST(Primitives, EveryTriangleWindsOutwardAndNormalsPointOut) {
    const MeshPtr meshes[] = {primitives::Box({1, 2, 3}), primitives::Plane(),
                              primitives::Sphere(),       primitives::Capsule(0.5f, 2.0f),
                              primitives::Cylinder(),     primitives::Cone()};
    for (const MeshPtr& m : meshes) {
        ASSERT_FALSE(m->indices().empty()) << m->name();
        const auto& v = m->vertices();
        for (std::size_t i = 0; i < m->indices().size(); i += 3) {
            const Vertex &a = v[m->indices()[i]], &b = v[m->indices()[i + 1]],
                         &c = v[m->indices()[i + 2]];
            // The cross product follows the winding a, b, c, and its length is twice the
            // triangle's area. Where two corners meet at a pole it is almost zero and its
            // direction is noise, hence the skip.
            const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(n) < 1e-7f) continue;  // pole slivers
            const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
            EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0.0f)
                << m->name() << " tri " << i / 3;
            // These solids are convex and lie around the origin, so pointing outward means
            // pointing away from it. A flat plane has no inside, so the test cannot be applied to
            // it.
            if (m->name() != "Plane") {
                EXPECT_GT(glm::dot(n, centre), 0.0f) << m->name() << " tri " << i / 3;
            }
        }
    }
    // The height of 2 includes the round caps, so the farthest point is 1.0 from the centre. If it
    // were the straight part alone, the radius would be 1.5.
    EXPECT_NEAR(primitives::Capsule(0.5f, 2.0f)->boundingRadius(), 1.0f, 1e-5);
}

TEST(Primitives, FrontFacesAreClockwiseOnScreen) {
    // The renderer culls counter-clockwise faces: the face of a box turned to the camera must
    // come out clockwise after projection, or every mesh would be drawn inside out.
    Engine engine;
    engine.scenes().Register("t", [](Scene&) {});
    engine.OpenSceneNow("t");
    Camera* cam = engine.activeScene().CreateGameObject("Cam")->AddComponent<Camera>();
    const MeshPtr box = primitives::Box();
    int facing = 0;
    for (std::size_t i = 0; i < box->indices().size(); i += 3) {
        glm::vec2 p[3];
        bool towards = false;
        for (int k = 0; k < 3; ++k) {
            // The box is moved 5 ahead of the camera and a little off the axis, so that it lies
            // wholly in view.
            const Vertex& v = box->vertices()[box->indices()[i + std::size_t(k)]];
            p[k] =
                glm::vec2(cam->WorldToViewportPoint(v.position + glm::vec3(0.3f, 0.2f, 5), 1.0f));
            // The box is flat shaded, so the corners of a triangle share one normal and the last
            // one read speaks for all three.
            towards = v.normal.z < -0.5f;
        }
        if (!towards) continue;
        ++facing;
        // This is twice the signed area with y pointing up, negative for clockwise. For (0,0),
        // (0,1), (1,0) it is 0*0 - 1*1 = -1.
        const float area =
            (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        EXPECT_LT(area, 0.0f);
    }
    // One face of two triangles looks at the camera; the count also proves that the loop did not
    // skip everything.
    EXPECT_EQ(facing, 2);
}

TEST_F(CameraFixture, DrawListCullsByLayerDistanceAndFrustumAndInstancesSharedPairs) {
    auto red = std::make_shared<Material>("Red", glm::vec4(1, 0, 0, 1));
    auto glass = std::make_shared<Material>("Glass", glm::vec4(1, 1, 1, 0.5f));
    // Layer 20 alone gets a shorter distance; the other layers keep theirs at zero.
    cam->layerCullDistances[20] = 18.0f;
    for (int i = 0; i < 5; ++i)
        Box({float(i) - 2, 0, 10}, 0, red);
    Box({0, 0, 17.5f}, 20, red);  // bounds reach inside 18
    Box({0, 0, 30}, 20, red);     // beyond its layer's distance
    Box({0, 0, 30}, 21, red);     // another layer: up to the far plane
    Box({0, 0, -10}, 0, red);     // behind the camera
    Box({0, 0, 1200}, 0, red);    // beyond the far plane
    Box({0, 0, 10}, 0, glass);
    MeshRenderer* off = Box({0, 0, 10}, 0, red);
    off->SetEnabled(false);

    const DrawList list = BuildDrawList(engine, *cam, 16.0f / 9.0f);
    // Visible are the row of five, the box at 17.5, the one on layer 21 and the glass one. Culled
    // are the far box on layer 20, the one behind and the one at 1200. The disabled box appears in
    // neither count.
    EXPECT_EQ(list.visibleObjects, 8);
    EXPECT_EQ(list.culledObjects, 3);
    ASSERT_EQ(list.opaque.size(), 1u);  // one mesh, one material: one draw
    // The seven visible red boxes become instances of one draw. The glass material, with alpha
    // 0.5, goes to the transparent list although it uses the same mesh.
    EXPECT_EQ(list.opaque[0].models.size(), 7u);
    ASSERT_EQ(list.transparent.size(), 1u);
}

namespace {
struct CountsDraws : Component {
    int heard = 0;
    void OnWillRenderObject() override { ++heard; }
};
}  // namespace

TEST_F(CameraFixture, AboutToBeDrawnReachesTheObjectsAboveAVisibleMeshOncePerList) {
    auto red = std::make_shared<Material>("Red", glm::vec4(1, 0, 0, 1));
    GameObject* group = engine.activeScene().CreateGameObject("Group");
    auto* top = group->AddComponent<CountsDraws>();
    GameObject* middle = engine.activeScene().CreateGameObject("Middle", &group->transform());
    auto* mid = middle->AddComponent<CountsDraws>();
    // Two visible boxes hang under one parent, so telling the parents once for each mesh would
    // make them hear it twice.
    for (float x : {-1.0f, 1.0f}) {
        MeshRenderer* r = Box({x, 0, 10}, 0, red);
        // The parents sit at the origin, so the box stays where it was placed.
        r->transform().SetParent(&middle->transform());
        r->gameObject().AddComponent<CountsDraws>();
    }
    GameObject* unseen = engine.activeScene().CreateGameObject("Unseen");
    auto* far = unseen->AddComponent<CountsDraws>();
    Box({0, 0, -10}, 0, red)->transform().SetParent(&unseen->transform());  // behind the camera

    BuildDrawList(engine, *cam, 16.0f / 9.0f);
    EXPECT_EQ(top->heard, 1);
    EXPECT_EQ(mid->heard, 1);
    EXPECT_EQ(far->heard, 0);
    // A second list over the unchanged scene notifies again: the limit of one call holds within a
    // list, not for good.
    BuildDrawList(engine, *cam, 16.0f / 9.0f);
    EXPECT_EQ(top->heard, 2);
}

TEST_F(CameraFixture, CullDistanceTableZeroMeansFarPlaneAndBadLayersAreSafe) {
    cam->farClip = 100.0f;
    cam->layerCullDistances[3] = 40.0f;
    struct Case {
        int layer;
        float distance;
        bool drawn;
    };
    // Layer 3 has its own limit of 40, and layer 4 has zero and so falls back on the far plane at
    // 100. Layers -1 and 32 lie just outside 0 to 31, so they must not index the table and use the
    // far plane too.
    const Case cases[] = {{3, 39.0f, true},   {3, 41.0f, false}, {4, 99.0f, true},
                          {4, 101.0f, false}, {-1, 50.0f, true}, {32, 50.0f, true}};
    for (const Case& c : cases)
        EXPECT_EQ(cam->WithinCullDistance(c.layer, c.distance), c.drawn)
            << c.layer << " " << c.distance;
}

TEST(ParticleEmitterTest, BurstEndsAfterItsLifetimeAndReportsOnce) {
    Engine engine;
    int finished = 0;
    // The emitter is set up inside the scene's builder, so its fields are in place before the
    // first tick runs.
    engine.scenes().Register("t", [&finished](Scene& s) {
        auto* e = s.CreateGameObject("Fx")->AddComponent<ParticleEmitter>();
        e->burstCount = 10;
        e->lifetime = 0.5f;
        e->onFinished = [&finished] { ++finished; };
    });
    engine.OpenSceneNow("t");
    engine.Tick(0.1f);
    auto* e = engine.activeScene().Find("Fx")->GetComponent<ParticleEmitter>();
    // After 0.1 s of a 0.5 s lifetime the whole burst is still alive.
    EXPECT_TRUE(e->isPlaying());
    EXPECT_EQ(e->particles().size(), 10u);
    // Ten more ticks bring the time to 1.1 s, well past the end, so a callback that repeated
    // itself would push the count above one.
    for (int i = 0; i < 10; ++i)
        engine.Tick(0.1f);
    EXPECT_FALSE(e->isPlaying());
    EXPECT_EQ(finished, 1);
}

// Captures go to the captures folder and nowhere else: no absolute paths, no "..", no links
// out, no other extension, and never over a file that is not a capture (the save database).
TEST(ScreenshotPath, CapturesStayInTheCapturesFolderAndNeverReplaceOtherFiles) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char templ[] = "/tmp/vornet-shots-XXXXXX";
    const fs::path data = mkdtemp(templ);
    const fs::path captures = screenshot::CapturesFolder(data);
    const fs::path outside = data / "outside";
    fs::create_directories(outside);
    { std::ofstream(data / "vornet.db") << "SQLite format 3"; }
    fs::create_directories(captures);
    { std::ofstream(captures / "notes.png") << "not a picture"; }
    // Both links sit inside the captures folder and have harmless names, yet one leads to another
    // folder and the other to the database. A check of the path's text alone would let them
    // through.
    fs::create_symlink(outside, captures / "away");
    fs::create_symlink(data / "vornet.db", captures / "db.png");
    // Four bytes for each of the 4 by 4 pixels.
    std::vector<std::uint8_t> px(4 * 4 * 4, 200);
    std::string err;
    // This writes a real PNG, so that old.png may be replaced, while notes.png has the same ending
    // but holds text and is refused. The content decides, not the name.
    ASSERT_TRUE(screenshot::WritePng(captures / "old.png", 4, 4, px, err)) << err;

    struct Case {
        const char* in;
        const char* want;  // relative to the captures folder; null: refused
    };
    const Case cases[] = {
        {"shot.png", "shot.png"},
        {"shot", "shot.png"},
        {"day/one", "day/one.png"},
        {"old.png", "old.png"},  // a capture may be replaced by a capture
        {"SHOT.PNG", "SHOT.PNG"},
        {"/tmp/x.png", nullptr},
        {"../vornet.db", nullptr},
        {"../x.png", nullptr},
        {"a/../../x.png", nullptr},
        {"vornet.db", nullptr},
        {"x.jpg", nullptr},
        {"away/x.png", nullptr},
        {"db.png", nullptr},
        {"notes.png", nullptr},
        {"", nullptr},
        {"dir/", nullptr},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a message from an earlier refusal cannot pass for this one's.
        err.clear();
        auto p = screenshot::ResolvePath(c.in, captures, err);
        if (c.want) {
            ASSERT_TRUE(p) << c.in << ": " << err;
            // The resolved path comes back in canonical form, so the folder has to be made
            // canonical as well; on some systems /tmp is itself a link.
            EXPECT_EQ(*p, fs::canonical(captures) / c.want);
        } else {
            EXPECT_FALSE(p) << c.in << " resolved to " << p.value_or("");
            EXPECT_FALSE(err.empty()) << c.in;
        }
    }
    EXPECT_TRUE(fs::is_empty(outside));
    // A file that turned into something else between the request and the write is left alone.
    EXPECT_FALSE(screenshot::WritePng(captures / "notes.png", 4, 4, px, err));
    // These paths go to the writer directly, without ResolvePath, so it has to make its own check
    // of what it would replace.
    EXPECT_FALSE(screenshot::WritePng(captures / "db.png", 4, 4, px, err));
    std::ifstream db(data / "vornet.db");
    // The full content is compared, since a write through the link would have truncated or
    // replaced it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(db), {}), "SQLite format 3");
    fs::remove_all(data);
}

TEST(RendererHeadless, ScreenshotFailsAtOnceAndLinesLastOneFrame) {
    Engine engine;
    Renderer& r = engine.AddSystem<Renderer>(engine);
    bool called = false, ok = true;
    // With no window there is no frame to wait for, so the callback has to run before this call
    // returns; the checks follow without a tick in between.
    r.RequestScreenshot("/tmp/never.png", [&](bool good, const std::string&) {
        called = true;
        ok = good;
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    // Lines are collected for the current frame, and a tick empties the list, so a caller that
    // wants a lasting line has to draw it again every frame.
    r.DrawLine({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(r.lines().segments().size(), 1u);
    engine.Tick(0.016f);
    EXPECT_TRUE(r.lines().segments().empty());
}

TEST(Utf8, DecodesChineseAndReplacesMalformedBytes) {
    // The character is stored as E4 BD A0, whose payload bits 4, 3D and 20 combine to 0x4000 +
    // 0xF40 + 0x20 = 0x4F60.
    EXPECT_EQ(DecodeUtf8("a你"), (std::vector<unsigned>{'a', 0x4F60}));
    // A sequence cut off after two of its three bytes gives one replacement mark for each byte,
    // not one for the whole.
    EXPECT_EQ(DecodeUtf8("\xE4\xBD"), (std::vector<unsigned>{0xFFFD, 0xFFFD}));
    // Decoding goes on right after the bad byte, so the z behind it is not swallowed.
    EXPECT_EQ(DecodeUtf8("\xFFz"), (std::vector<unsigned>{0xFFFD, 'z'}));
}
