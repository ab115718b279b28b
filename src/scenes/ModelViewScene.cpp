/*
 * Sets up a stage for looking at one model: a lit camera, a turntable, text fields and a row of
 * buttons. A ModelViewer does the work; the buttons reach it through a handle, and it is given the
 * turntable and, if there is one, the file to open. The light component writes its settings to the
 * renderer again every frame.
 */
#include "src/scenes/ModelViewScene.h"

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Elements.h"
#include "engine/ui/UiRect.h"
#include "src/scenes/ModelViewer.h"
#include "src/world/SkyPalette.h"

namespace vornet::scenes {

namespace {

// The town at 11:00 on a clear day, as its sky service lights it (src/world/SkyLight.cpp),
// with the sun behind the camera's shoulder so the model's front reads.
class ModelViewLight : public eng::Component {
  public:
    // Written each frame after the Updates, so lighting set by something else during Update does
    // not last. Without a renderer there is nothing to light.
    void LateUpdate() override {
        eng::Renderer* r = engine().GetSystem<eng::Renderer>();
        if (!r) return;
        const world::SkyLook look = world::SkyAt(11.0f, 0, 20);
        eng::Lighting& l = r->lighting();
        // The direction in which the light travels, hence the negative y. The numbers have a
        // length of about 1.05, so they are normalized.
        l.sunDirection = glm::normalize(glm::vec3(-0.4f, -0.8f, -0.55f));
        l.sunColour = look.light;
        l.sunIntensity = look.lightIntensity;
        l.ambientColour = look.ambient;
        l.fog = false;
        l.shadows = true;
        l.shadowDistance = 30.0f;
        // With the sky switched off, the camera's clear colour is the background, and it takes the
        // horizon's colour below.
        l.sky.enabled = false;
        if (eng::Camera* cam = eng::Camera::Main(engine()))
            cam->clearColour = glm::vec4(look.horizon, 1.0f);
    }
};

eng::GameObject* Element(eng::Scene& s, eng::GameObject* parent, const char* name,
                         const eng::ui::RectSpec& r) {
    eng::GameObject* g = s.CreateGameObject(name, &parent->transform());
    g->AddComponent<eng::ui::UiRect>(r);
    return g;
}

// Anchor and pivot are the same point, so the element grows inwards from that corner or edge and
// `pos` is its distance from there. The title, at {0, 1} with {30, -20}, starts 30 units in and 20
// down from the top left.
eng::ui::RectSpec Corner(glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    eng::ui::RectSpec r;
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return r;
}

// The text starts out empty. Long lines wrap within the width of the rect, and the text begins at
// its top left.
void TextElement(eng::Scene& s, eng::GameObject* canvas, const char* name,
                 const eng::ui::RectSpec& r, float size, glm::vec4 colour) {
    auto* t = Element(s, canvas, name, r)->AddComponent<eng::ui::Text>("", size, colour);
    t->alignment = eng::ui::TextAnchor::UpperLeft;
    t->wrap = true;
}

}  // namespace

void BuildModelView(eng::Scene& s, const std::filesystem::path& file) {
    auto* cam = s.CreateGameObject("MainCamera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    cam->AddComponent<ModelViewLight>();

    auto* table = s.CreateGameObject("Turntable");
    auto* disc = s.CreateGameObject("Turntable Disc", &table->transform());
    // Lowered by half the disc's thickness of 0.02, so its upper face lies at height 0.
    disc->transform().SetLocalPosition({0, -0.01f, 0});
    auto discMat = std::make_shared<eng::Material>("Turntable", glm::vec4(0.55f, 0.56f, 0.6f, 1));
    discMat->SetFloat("_Outline", 0.3f);
    disc->AddComponent<eng::MeshRenderer>(eng::primitives::Cylinder(0.5f, 0.02f, 48), discMat);

    auto* canvas = s.CreateGameObject("ModelViewCanvas");
    canvas->AddComponent<eng::ui::Canvas>();
    TextElement(s, canvas, "ModelViewTitle", Corner({0, 1}, {30, -20}, {1860, 60}), 34.0f,
                glm::vec4(1));
    TextElement(s, canvas, "ModelViewClips", Corner({0, 1}, {30, -90}, {700, 800}), 30.0f,
                glm::vec4(1));
    TextElement(s, canvas, "ModelViewError", Corner({0, 0}, {30, 150}, {1860, 100}), 32.0f,
                glm::vec4(1.0f, 0.35f, 0.3f, 1.0f));

    auto* viewer = s.CreateGameObject("ModelViewer")->AddComponent<ModelViewer>();
    // The viewer gets the parent object, not the disc, so whatever turns the table carries the
    // disc with it.
    viewer->turntable = table;
    struct Control {
        const char* name;
        const char* label;
        std::function<void(ModelViewer&)> act;
    };
    const Control controls[] = {
        {"PrevClipButton", "<", [](ModelViewer& v) { v.NextClip(-1); }},
        {"PauseButton", "||", [](ModelViewer& v) { v.TogglePause(); }},
        {"NextClipButton", ">", [](ModelViewer& v) { v.NextClip(1); }},
        {"SlowerButton", "-", [](ModelViewer& v) { v.ChangeSpeed(0.5f); }},
        {"FasterButton", "+", [](ModelViewer& v) { v.ChangeSpeed(2.0f); }},
    };
    // The listeners may outlive the viewer. The handle then gives null and a click does nothing,
    // where a plain pointer would dangle.
    eng::Handle<ModelViewer> handle(viewer);
    // Five buttons at steps of 150 run from -300 to 300, which centres the row. At 130 wide they
    // leave gaps of 20.
    float x = -2.0f * 150.0f;
    for (const Control& c : controls) {
        eng::GameObject* b = Element(s, canvas, c.name, Corner({0.5f, 0}, {x, 30}, {130, 90}));
        x += 150.0f;
        b->AddComponent<eng::ui::Image>()->colour = {0.15f, 0.2f, 0.3f, 0.85f};
        // `act` is copied into the listener because the `controls` array is gone once this
        // function returns.
        b->AddComponent<eng::ui::Button>()->AddListener([handle, act = c.act] {
            if (ModelViewer* v = handle.get()) act(*v);
        });
        // Anchored to all four sides with no extra size, so the label covers its button exactly.
        eng::ui::RectSpec full;
        full.anchorMin = {0, 0};
        full.anchorMax = {1, 1};
        full.sizeDelta = {0, 0};
        Element(s, b, (std::string(c.name) + "Text").c_str(), full)
            ->AddComponent<eng::ui::Text>(c.label, 44.0f);
    }
    // An empty path is a normal start. The whole stage is built by now, so the viewer can still be
    // given a file later.
    if (file.empty()) {
        eng::log::Info("model view: no file; drop one on the window");
        return;
    }
    viewer->Open(file);
}

void RegisterModelViewScene(eng::Engine& engine, std::filesystem::path file) {
    // The path is captured by value because the scene is built after this function has returned.
    // Each load of the scene opens the same file.
    engine.scenes().Register("model-view", [file](eng::Scene& s) { BuildModelView(s, file); });
}

}  // namespace vornet::scenes
