/*
 * Shows the character bodies, hair, faces and accessories as a slide show. MakePages() lists every
 * piece by group and cuts the groups into pages; Wardrobe::Show() replaces the stands with those
 * of one page, and Update() turns them and moves on when the time is up. BuildWardrobe() sets up
 * the camera, floor and title and hands the component the disc mesh, material and title that
 * Show() uses.
 */
#include "src/scenes/WardrobeScene.h"

#include <fmt/format.h>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "src/appearance/CharacterLibrary.h"
#include "src/appearance/NpcLook.h"
#include "src/appearance/NpcModel.h"

namespace vornet::scenes {
namespace {

constexpr int kPerPage = 8;
// Distance between neighbouring stands; a full page of eight is 7 * 0.8 = 5.6 wide from first to
// last centre.
constexpr float kSpacing = 0.8f;

// One piece on show: which body, dressed how, and its label.
struct Piece {
    std::string kind;  // body list: "Female", "Male", "Sensei", ...
    NpcStyle style;
    std::string label;
};

// Up to kPerPage pieces of a single group, under that group's title.
struct Page {
    std::string title;
    std::vector<Piece> pieces;
};

// Collects all pieces in one flat list and remembers where each group starts; a group ends where
// the next begins. Each piece varies one thing on a base style, so differences on a page come from
// that alone.
std::vector<Page> MakePages() {
    std::vector<Piece> all;
    std::vector<std::pair<std::string, std::size_t>> groups;  // title, first piece
    // Call this before adding the group's pieces, since it records the current end of the list as
    // their start.
    auto group = [&](std::string title) { groups.emplace_back(std::move(title), all.size()); };
    NpcStyle girl;  // costume 2, long hair 4, brown
    girl.costume = 2, girl.hairno = 4, girl.colorno = 1;
    NpcStyle boy;
    boy.costume = 1, boy.colorno = 0, boy.gender = 1;
    for (auto [kind, title, base] :
         {std::tuple{"Female", "女生服装", girl}, {"Male", "男生服装", boy}}) {
        group(title);
        const int n = int(CharacterLibrary::bodies[kind].size());
        for (int i = 0; i < n; ++i) {
            NpcStyle s = base;
            s.costume = i;
            all.push_back({kind, s, fmt::format("{}", i)});
        }
    }
    group("教师 警察 职员 社团 猫");
    for (const char* kind : {"Sensei", "Police", "Npc", "ClubLeader", "Cat"}) {
        const int n = int(CharacterLibrary::bodies[kind].size());
        for (int i = 0; i < n; ++i) {
            NpcStyle s = boy;
            s.costume = i;
            all.push_back({kind, s, fmt::format("{} {}", kind, i)});
        }
    }
    for (auto [title, base, count] : {std::tuple{"女生发型", girl, 40}, {"男生发型", boy, 8}}) {
        group(title);
        for (int i = 0; i < count; ++i) {
            NpcStyle s = base;
            s.hairno = i;
            // The base style's gender picks the body list, so the hair is shown on a matching
            // body.
            all.push_back({base.gender ? "Male" : "Female", s, fmt::format("{}", i)});
        }
    }
    group("发色");
    for (int i = 0; i < 15; ++i) {
        NpcStyle s = girl;
        s.colorno = i;
        all.push_back({"Female", s, fmt::format("{}", i)});
    }
    group("脸");
    for (int i = 0; i < 14; ++i) {
        NpcStyle s = girl;
        s.faceno = i;
        all.push_back({"Female", s, fmt::format("{}", i)});
    }
    group("饰品");
    // One running number covers three fields: 1 to 7 go to meganeno, 9 to 20 to hatno and 22 to 27
    // to bodyno. That makes 25 pieces, so three full pages and one with a single piece.
    for (int i = 1; i < 28; ++i) {
        if (i == 8 || i == 21) continue;
        NpcStyle s = girl;
        s.hairno = 20;  // short hair, so hats and items show
        (i < 8 ? s.meganeno : i < 21 ? s.hatno : s.bodyno) = i;
        all.push_back({"Female", s, fmt::format("{}", i)});
    }
    // An end marker: it closes the last group and gets no page, as the loop below stops before it.
    groups.emplace_back("", all.size());
    std::vector<Page> pages;
    for (std::size_t g = 0; g + 1 < groups.size(); ++g)
        for (std::size_t i = groups[g].second; i < groups[g + 1].second; i += kPerPage) {
            Page p{groups[g].first, {}};
            // The limit stops a page at its group's end: the 15 hair colours make pages of 8 and
            // 7. An empty group makes no page.
            for (std::size_t k = i; k < std::min(i + kPerPage, groups[g + 1].second); ++k)
                p.pieces.push_back(all[k]);
            pages.push_back(std::move(p));
        }
    return pages;
}

// Shows one page at a time and turns the pieces on their turntables.
class Wardrobe : public eng::Component {
  public:
    float pageSeconds = 4.0f;
    float degreesPerSecond = 30.0f;
    // -1 until Start() shows the first page.
    int page = -1;
    float timer = 0.0f;

    // Show() uses disc_, discMat_ and title_, so they must be set before this runs.
    void Start() override {
        pages_ = MakePages();
        Show(0);
    }
    void Update() override {
        // Light from behind the camera, so faces and fronts read.
        if (auto* r = engine().GetSystem<eng::Renderer>()) {
            r->lighting().sunDirection = glm::normalize(glm::vec3(-0.35f, -0.8f, -0.5f));
            r->lighting().ambientColour = glm::vec3(0.5f, 0.52f, 0.58f);
        }
        // One timer drives both the page change and the rotation. Show() sets it to 0, so every
        // page starts facing front and turns about 4 * 30 = 120 degrees before the next.
        timer += time().deltaTime;
        // After the last page the modulo returns to page 0.
        if (timer >= pageSeconds && !pages_.empty()) Show((page + 1) % int(pages_.size()));
        for (auto& t : tables_)
            if (t)
                t->transform().SetLocalRotation(eng::math::Euler(0, timer * degreesPerSecond, 0));
    }
    void Inspect(eng::Inspector& in) const override {
        in.Field("page", page);
        in.Field("pageCount", int(pages_.size()));
        in.Field("title", page >= 0 && page < int(pages_.size()) ? pages_[std::size_t(page)].title
                                                                 : std::string());
        in.Field("shown", int(tables_.size()));
    }

  private:
    // Clears the old stands first, so a page number out of range leaves the row empty.
    void Show(int p) {
        for (auto& t : tables_)
            if (t) scene().Destroy(t.get());
        tables_.clear();
        page = p, timer = 0.0f;
        if (p < 0 || p >= int(pages_.size())) return;
        const Page& pg = pages_[std::size_t(p)];
        if (title_) title_->GetComponent<eng::TextLabel>()->text = pg.title;
        // Centres the row whatever its length: eight pieces start at -2.8, a single one stands at
        // 0. The sign is flipped when placing, so piece 0 lands at x = +2.8.
        const float x0 = -kSpacing * float(pg.pieces.size() - 1) * 0.5f;
        for (std::size_t i = 0; i < pg.pieces.size(); ++i) {
            const Piece& piece = pg.pieces[i];
            eng::GameObject* stand = scene().CreateGameObject("Turntable" + std::to_string(i));
            // The camera looks down -Z, so +X is on the left of the screen: number 0 leftmost.
            stand->transform().SetPosition({-(x0 + kSpacing * float(i)), 0, 0});
            auto* disc = scene().CreateGameObject("Disc", &stand->transform());
            disc->transform().SetLocalScale({0.6f, 0.04f, 0.6f});
            disc->AddComponent<eng::MeshRenderer>(disc_, discMat_);
            auto* label = scene().CreateGameObject("Label", &stand->transform());
            label->transform().SetLocalPosition({0, 1.95f, 0});
            label->AddComponent<eng::TextLabel>(piece.label, glm::vec4(1, 1, 0.6f, 1), 34.0f);
            // DressNpc gets only the stand and the style, so the model with its body list has to
            // be on the stand by then.
            stand->AddComponent<NpcModel>()->ModelList = CharacterLibrary::NpcBodies(piece.kind);
            DressNpc(*stand, piece.style);
            tables_.emplace_back(stand);
        }
    }

  public:
    // Filled in by BuildWardrobe(); every stand's disc shares this one mesh and material.
    eng::MeshPtr disc_;
    eng::MaterialPtr discMat_;
    eng::Handle<eng::GameObject> title_;

  private:
    std::vector<Page> pages_;
    std::vector<eng::Handle<eng::GameObject>> tables_;
};

void BuildWardrobe(eng::Scene& s) {
    eng::GameObject* cam = s.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 1.25f, 4.4f});
    cam->transform().LookAt({0, 0.95f, 0});
    cam->AddComponent<eng::Camera>()->farClip = 100.0f;
    auto* floor = s.CreateGameObject("Floor");
    floor->AddComponent<eng::MeshRenderer>(
        eng::primitives::Plane(40, 40),
        std::make_shared<eng::Material>("Floor", glm::vec4(0.55f, 0.5f, 0.62f, 1)));
    auto* title = s.CreateGameObject("Title");
    title->transform().SetPosition({0, 2.35f, 0});
    // Starts empty; Show() writes the page's title into it.
    title->AddComponent<eng::TextLabel>("", glm::vec4(1), 44.0f);
    auto* w = s.CreateGameObject("Wardrobe")->AddComponent<Wardrobe>();
    w->disc_ = eng::primitives::Cylinder();
    w->discMat_ = std::make_shared<eng::Material>("Turntable", glm::vec4(0.9f, 0.9f, 0.95f, 1));
    w->title_ = title;
}

}  // namespace

void RegisterWardrobeScene(eng::Engine& engine) {
    // The character library is registered ahead of the scene that reads its bodies.
    CharacterLibrary::Register(engine);
    engine.scenes().Register("wardrobe", [](eng::Scene& s) { BuildWardrobe(s); });
}

}  // namespace vornet::scenes
