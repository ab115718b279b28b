/*
 * Builds a scene that exercises the renderer and the UI together: a grid of boxes, a ring of
 * capsule figures, a label, particles and a panel. BuildRenderTest lays everything out once;
 * afterwards RenderTestDriver on the canvas animates the bar, draws the axis lines and counts
 * button clicks. BuildCapsuleFigure also serves other callers and keeps its shared meshes and
 * materials on a hidden object in the scene.
 */
#include "src/scenes/RenderTestScene.h"

#include <cmath>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Elements.h"
#include "engine/ui/UiRect.h"

namespace vornet::scenes {

namespace {

// Fills the progress bar over four seconds, over and over, and draws the axis lines.
class RenderTestDriver : public eng::Component {
  public:
    // Set at the end of BuildRenderTest, because the driver is created before the bar; Update()
    // skips the bar while this is empty.
    eng::Handle<eng::GameObject> bar;
    int clicks = 0;
    void Update() override {
        if (auto* g = bar.get())
            if (auto* img = g->GetComponent<eng::ui::Image>())
                img->fillAmount = eng::math::Repeat(float(time().time) / 4.0f, 1.0f);
        if (auto* r = engine().GetSystem<eng::Renderer>()) {
            // Red is +X, green +Y and blue +Z, each reaching to 3. The start height of 0.05 keeps
            // the flat lines off the ground plane at 0.
            r->DrawLine({0, 0.05f, 0}, {3, 0.05f, 0}, {1, 0, 0, 1});
            r->DrawLine({0, 0.05f, 0}, {0, 3, 0}, {0, 1, 0, 1});
            r->DrawLine({0, 0.05f, 0}, {0, 0.05f, 3}, {0, 0.4f, 1, 1});
        }
    }
    void Inspect(eng::Inspector& in) const override { in.Field("clicks", clicks); }
};

// Position and scale are local to `parent`, so moving a figure's root moves all its parts.
eng::GameObject* Part(eng::Scene& s, eng::GameObject* parent, const char* name,
                      const eng::MeshPtr& mesh, const eng::MaterialPtr& mat, glm::vec3 pos,
                      glm::vec3 scale) {
    eng::GameObject* g = s.CreateGameObject(name, &parent->transform());
    g->transform().SetLocalPosition(pos);
    g->transform().SetLocalScale(scale);
    g->AddComponent<eng::MeshRenderer>(mesh, mat);
    return g;
}

eng::GameObject* UiElement(eng::Scene& s, eng::GameObject* parent, const char* name,
                           eng::ui::RectSpec spec) {
    eng::GameObject* g = s.CreateGameObject(name, &parent->transform());
    g->AddComponent<eng::ui::UiRect>(spec);
    return g;
}

}  // namespace

eng::GameObject* BuildCapsuleFigure(eng::Scene& s, const std::string& name, glm::vec3 position,
                                    glm::vec4 colour) {
    // Meshes and materials live on one hidden object of the scene and are shared by every
    // figure, so that each part is one instanced draw for the whole crowd.
    auto* root = s.CreateGameObject(name);
    root->transform().SetPosition(position);
    // The holder is inactive, so it needs a lookup that also finds inactive objects; otherwise
    // each figure would make a new one.
    eng::GameObject* cacheObj = s.FindAny("__FigureParts");
    if (!cacheObj) {
        cacheObj = s.CreateGameObject("__FigureParts");
        // Inactive, so that its renderers serve as storage and are not drawn themselves.
        cacheObj->SetActive(false);
        auto* c = cacheObj->AddComponent<eng::MeshRenderer>(
            eng::primitives::Capsule(0.5f, 2.0f),
            std::make_shared<eng::Material>("Skin", glm::vec4(1.0f, 0.85f, 0.72f, 1)));
        c->material->SetFloat("_Outline", 0.3f);
        cacheObj->AddComponent<eng::MeshRenderer>(
            eng::primitives::Sphere(0.5f),
            std::make_shared<eng::Material>("Legs", glm::vec4(0.15f, 0.18f, 0.3f, 1)));
    }
    // The indices rely on the order of the AddComponent calls above: 0 is the capsule with the
    // skin, 1 the sphere with the legs' colour. Clothes are appended behind them and never shift
    // these two.
    auto parts = cacheObj->GetComponents<eng::MeshRenderer>();
    const eng::MeshPtr capsule = parts[0]->mesh, sphere = parts[1]->mesh;
    const eng::MaterialPtr skin = parts[0]->material, legs = parts[1]->material;
    // Clothes share a material per colour.
    eng::MaterialPtr body;
    // The match is exact and looks at every stored material, skin and legs included. After the
    // render test's twelve figures and the hero the holder has six renderers: those two and four
    // clothes colours.
    for (auto* r : cacheObj->GetComponents<eng::MeshRenderer>())
        if (r->material->colour() == colour) body = r->material;
    if (!body) {
        body = std::make_shared<eng::Material>("Clothes", colour);
        body->SetFloat("_Outline", 0.3f);
        // This renderer only stores the material, so the next figure of the same colour finds it.
        cacheObj->AddComponent<eng::MeshRenderer>(capsule, body);
    }
    Part(s, root, "Body", capsule, body, {0, 1.05f, 0}, {0.42f, 0.38f, 0.3f});
    Part(s, root, "Head", sphere, skin, {0, 1.65f, 0}, {0.3f, 0.32f, 0.3f});
    Part(s, root, "ArmL", capsule, body, {-0.3f, 1.1f, 0}, {0.12f, 0.3f, 0.12f});
    Part(s, root, "ArmR", capsule, body, {0.3f, 1.1f, 0}, {0.12f, 0.3f, 0.12f});
    Part(s, root, "LegL", capsule, legs, {-0.11f, 0.4f, 0}, {0.15f, 0.4f, 0.15f});
    Part(s, root, "LegR", capsule, legs, {0.11f, 0.4f, 0}, {0.15f, 0.4f, 0.15f});
    return root;
}

void BuildRenderTest(eng::Scene& s, int boxes, int figures) {
    eng::GameObject* cam = s.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 6, -14});
    cam->transform().SetEulerAngles({20, 0, 0});
    cam->AddComponent<eng::Camera>()->farClip = 400.0f;

    auto ground = s.CreateGameObject("Ground");
    ground->AddComponent<eng::MeshRenderer>(
        eng::primitives::Plane(200, 200),
        std::make_shared<eng::Material>("Grass", glm::vec4(0.35f, 0.6f, 0.3f, 1)));

    const eng::MeshPtr box = eng::primitives::Box();
    const eng::MaterialPtr crate[3] = {
        std::make_shared<eng::Material>("CrateA", glm::vec4(0.8f, 0.55f, 0.3f, 1)),
        std::make_shared<eng::Material>("CrateB", glm::vec4(0.7f, 0.7f, 0.75f, 1)),
        std::make_shared<eng::Material>("CrateC", glm::vec4(0.5f, 0.3f, 0.25f, 1))};
    // The smallest square that holds all boxes: 300 gives 18 columns, filling 16 rows and 12
    // places of the 17th. The lower limit keeps the side at 1 for no boxes.
    const int side = std::max(1, int(std::ceil(std::sqrt(double(boxes)))));
    for (int i = 0; i < boxes; ++i) {
        const int x = i % side, z = i / side;
        auto* g = s.CreateGameObject("Box");
        // Centres the columns on x = 0: with 18 of them the first is at -25.5 and the last at
        // 25.5. Rows run away from z = 12 in steps of 3.
        g->transform().SetPosition(
            {(float(x) - float(side) / 2) * 3.0f + 1.5f, 0.5f, 12.0f + float(z) * 3.0f});
        // Yaws differ between neighbours: 0, 37, 74, then 111 % 90 = 21.
        g->transform().SetEulerAngles({0, float((i * 37) % 90), 0});
        g->AddComponent<eng::MeshRenderer>(box, crate[i % 3]);
    }

    const glm::vec4 clothes[] = {
        {0.2f, 0.3f, 0.7f, 1}, {0.8f, 0.2f, 0.3f, 1}, {0.9f, 0.9f, 0.95f, 1}};
    for (int i = 0; i < figures; ++i) {
        // The radius cycles through 3 to 11 while the angle grows by 0.61 radians, which scatters
        // the figures around (0, 0, 4). Figure 0 stands at (3, 0, 4), and figure 9 is back at
        // radius 3 but at another angle.
        const float a = float(i) * 0.61f, r = 3.0f + float(i % 9);
        BuildCapsuleFigure(s, "Figure" + std::to_string(i),
                           {std::cos(a) * r, 0, 4.0f + std::sin(a) * r}, clothes[i % 3]);
    }
    eng::GameObject* hero = BuildCapsuleFigure(s, "Hero", {0, 0, 0}, {0.95f, 0.6f, 0.1f, 1});
    // A child of the hero, so the text moves with it; 2.3 is above the head, whose centre is at
    // 1.65.
    auto* label = s.CreateGameObject("HeroLabel", &hero->transform());
    label->transform().SetLocalPosition({0, 2.3f, 0});
    label->AddComponent<eng::TextLabel>("你好，世界！渲染测试", glm::vec4(1, 1, 0.3f, 1), 48.0f);

    auto* fx = s.CreateGameObject("Sparks");
    fx->transform().SetPosition({2.5f, 0.5f, 0});
    auto* emitter = fx->AddComponent<eng::ParticleEmitter>();
    emitter->burstCount = 60;
    emitter->lifetime = 1.5f;
    emitter->loop = true;

    // The UI panel: bottom left, with a button and a progress bar.
    auto* canvas = s.CreateGameObject("Canvas");
    canvas->AddComponent<eng::ui::Canvas>();
    eng::ui::RectSpec panelSpec;
    // Both anchors and the pivot are the bottom left corner, so the panel keeps its size and sits
    // 40 units in from each edge.
    panelSpec.anchorMin = panelSpec.anchorMax = {0, 0};
    panelSpec.pivot = {0, 0};
    panelSpec.anchoredPosition = {40, 40};
    panelSpec.sizeDelta = {560, 300};
    auto* panel = UiElement(s, canvas, "Panel", panelSpec);
    panel->AddComponent<eng::ui::Image>()->colour = {0.1f, 0.1f, 0.2f, 0.85f};
    eng::ui::RectSpec titleSpec;
    // The anchors span the panel's top edge, so the width is relative: 560 - 40 = 520, with the
    // height fixed at 60.
    titleSpec.anchorMin = {0, 1};
    titleSpec.anchorMax = {1, 1};
    titleSpec.pivot = {0.5f, 1};
    titleSpec.anchoredPosition = {0, -20};
    titleSpec.sizeDelta = {-40, 60};
    UiElement(s, panel, "Title", titleSpec)->AddComponent<eng::ui::Text>("渲染测试面板", 44.0f);

    eng::ui::RectSpec buttonSpec;
    buttonSpec.anchoredPosition = {0, 10};
    buttonSpec.sizeDelta = {320, 80};
    auto* button = UiElement(s, panel, "StartButton", buttonSpec);
    button->AddComponent<eng::ui::Image>()->colour = {0.2f, 0.55f, 0.9f, 1};
    // Created before the listener, which captures this pointer. The driver sits on the canvas
    // above the button.
    auto* driver = canvas->AddComponent<RenderTestDriver>();
    auto* btn = button->AddComponent<eng::ui::Button>();
    btn->AddListener([driver] {
        ++driver->clicks;
        eng::log::Info("render test: button pressed");
    });
    eng::ui::RectSpec fullSpec;
    fullSpec.anchorMin = {0, 0};
    fullSpec.anchorMax = {1, 1};
    fullSpec.sizeDelta = {0, 0};
    UiElement(s, button, "StartButtonText", fullSpec)->AddComponent<eng::ui::Text>("开始", 40.0f);

    // The back and the fill share this spec, so they cover the same area, 560 - 60 = 500 wide;
    // only the fill's amount changes.
    eng::ui::RectSpec barSpec;
    barSpec.anchorMin = {0, 0};
    barSpec.anchorMax = {1, 0};
    barSpec.pivot = {0.5f, 0};
    barSpec.anchoredPosition = {0, 30};
    barSpec.sizeDelta = {-60, 36};
    UiElement(s, panel, "ProgressBack", barSpec)->AddComponent<eng::ui::Image>()->colour = {
        0.25f, 0.25f, 0.3f, 1};
    auto* bar = UiElement(s, panel, "ProgressBar", barSpec);
    auto* fill = bar->AddComponent<eng::ui::Image>();
    fill->colour = {0.3f, 0.85f, 0.4f, 1};
    fill->fillMethod = eng::ui::Image::Fill::Horizontal;
    fill->fillAmount = 0.0f;
    driver->bar = bar;
}

void RegisterRenderTestScene(eng::Engine& engine) {
    // The registry's builder takes only the scene, so the lambda supplies the counts of boxes and
    // figures.
    engine.scenes().Register("render-test", [](eng::Scene& s) {
        BuildRenderTest(s, 300, 12);
        eng::log::Info("render test scene ready");
    });
}

}  // namespace vornet::scenes
