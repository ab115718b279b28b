/*
 * Shows one model file on a turntable and plays its clips. Open() reads the file, swaps the
 * instance under the turntable, gives it an Animator with one state per clip, then frames it and
 * refreshes the texts. NextClip, TogglePause and ChangeSpeed change the viewer's own fields first,
 * then push them out through Apply() and ShowText(). Update() feeds these from dropped files and
 * keys and turns the table. The fields hold the truth; the Animator and the on-screen texts only
 * mirror them.
 */
#include "src/scenes/ModelViewer.h"

#include <SDL_scancode.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/Controller.h"
#include "engine/anim/ModelCache.h"
#include "engine/anim/ModelFile.h"
#include "engine/anim/ModelReport.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Elements.h"

namespace vornet::scenes {

namespace {

using Json = nlohmann::ordered_json;

// One looping state per clip, named after it (a repeated name gets its index), so the viewer
// drives the model through the same Animator the game uses.
eng::anim::ControllerPtr ClipController(const eng::anim::ModelAsset& m,
                                        std::vector<std::string>& states, std::string& error) {
    // Entry i of `states` belongs to clip i, which lets clip_ index both lists. With the clips
    // Walk, Run, Walk the states become "Walk", "Run" and "Walk #2".
    states.clear();
    Json list = Json::array();
    for (std::size_t i = 0; i < m.clips.size(); ++i) {
        std::string name = m.clips[i]->name();
        if (std::find(states.begin(), states.end(), name) != states.end())
            name += fmt::format(" #{}", i);
        states.push_back(name);
        list.push_back({{"name", name}, {"clip", m.clips[i]->name()}, {"loop", true}});
    }
    // states.front() needs at least one clip; Open() calls this only for a model that has some.
    const Json doc = {
        {"parameters", Json::array()},
        {"layers", {{{"name", "Base"}, {"defaultState", states.front()}, {"states", list}}}}};
    return eng::anim::ParseController(doc, "model-view", error);
}

}  // namespace

bool ModelViewer::Open(const std::filesystem::path& file) {
    file_ = file.string();
    std::string error;
    eng::anim::ModelAssetPtr model = eng::anim::ReadModelFile(file, error);
    if (!model) {
        // What was shown stays, under the line saying why the new file is not.
        error_ = error;
        eng::log::Error("{}", error_);
        ShowText();
        return false;
    }
    // From here the new file is accepted, so the old error and the old instance go. The handle is
    // empty on the first call.
    error_.clear();
    if (eng::GameObject* old = instance_.get()) scene().Destroy(old);
    model_ = std::move(model);
    eng::GameObject* root = eng::anim::Instantiate(
        scene(), *model_, "Model", turntable.get() ? &turntable.get()->transform() : nullptr);
    // Frame() and Apply() reach the model through this handle, so it has to be set before they
    // run.
    instance_ = root;
    // Reset before the states are rebuilt: clip_ stays -1 unless a controller is made, so a clip_
    // of 0 or more is a valid index into states_.
    clip_ = -1;
    states_.clear();
    if (!model_->clips.empty()) {
        std::string cerr;
        if (auto controller = ClipController(*model_, states_, cerr)) {
            root->AddComponent<eng::anim::Animator>()->Setup(model_, controller);
            clip_ = 0;
        } else {
            // The model still stands on the table, without an Animator; ShowText() below puts the
            // message on screen and Open() returns true.
            error_ = cerr;
        }
    }
    for (const std::string& w : model_->warnings)
        eng::log::Warn("model '{}': {}", file_, w);
    Frame(*model_);
    // The new Animator knows nothing of the current speed or pause, so both are handed to it
    // again.
    Apply();
    ShowText();
    eng::log::Info("model view: '{}' with {} clips", file_, model_->clips.size());
    return true;
}

// Puts the model's rest-pose bounds on the turntable's axis, standing on the disc, and the
// camera back far enough for their sphere to fill most of the view.
void ModelViewer::Frame(const eng::anim::ModelAsset& model) {
    const Json report = eng::anim::ModelReport(model);
    // A model whose report has no bounds object is framed as a unit cube around its origin.
    glm::vec3 lo(-0.5f), hi(0.5f);
    if (report["bounds"].is_object())
        for (int k = 0; k < 3; ++k) {
            lo[k] = report["bounds"]["min"][k].get<float>();
            hi[k] = report["bounds"]["max"][k].get<float>();
        }
    // Example: bounds 1 wide, 2 high and 1 deep give a radius of about 1.22; with a 60 degree
    // field of view the distance is 1.22 / 0.5 * 1.5, about 3.7.
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.05f);
    // The offset is local to the turntable: x and z put the centre on its axis, y lifts the lowest
    // point to 0.
    instance_.get()->transform().SetLocalPosition({-centre.x, -lo.y, -centre.z});
    if (eng::GameObject* disc = scene().Find("Turntable Disc")) {
        const float r = std::max(hi.x - lo.x, hi.z - lo.z) * 0.6f + 0.05f;
        disc->transform().SetLocalScale({r * 2.0f, 1.0f, r * 2.0f});
    }
    if (eng::Camera* cam = eng::Camera::Main(engine())) {
        const float half = glm::radians(cam->fieldOfView * 0.5f);
        // Half as far again: the bounds are the rest pose's, and clips reach out of them.
        const float dist = radius / std::sin(half) * 1.5f;
        // A model without height is looked at from 0.5 up instead of at the floor.
        const glm::vec3 target(0, hi.y - lo.y > 0 ? (hi.y - lo.y) * 0.5f : 0.5f, 0);
        // In front of the model (it faces +Z), a little above, looking at its middle.
        cam->transform().SetPosition(target + glm::normalize(glm::vec3(0, 0.35f, 1)) * dist);
        cam->transform().LookAt(target);
        // The clip planes scale with the distance, so tiny and huge models both stay between them.
        cam->nearClip = std::max(dist * 0.01f, 0.01f);
        cam->farClip = std::max(dist * 20.0f, 50.0f);
    }
}

void ModelViewer::NextClip(int step) {
    if (states_.empty()) return;
    const int n = int(states_.size());
    // The second modulo handles negative steps: from clip 0 of 3, step -1 gives (-1 + 3) % 3 = 2,
    // the last one.
    clip_ = ((clip_ + step) % n + n) % n;
    if (eng::GameObject* g = instance_.get())
        if (auto* a = g->GetComponent<eng::anim::Animator>()) a->Play(states_[clip_]);
    Apply();
    ShowText();
}

// Pausing stops the clip only; the turntable keeps turning.
void ModelViewer::TogglePause() {
    paused = !paused;
    Apply();
    ShowText();
}

void ModelViewer::ChangeSpeed(float factor) {
    // Three halvings from 1 reach the lower limit, two doublings the upper one.
    speed = std::clamp(speed * factor, 0.125f, 4.0f);
    Apply();
    ShowText();
}

// Pausing sets the Animator's speed to 0 but leaves `speed` alone, so the chosen speed returns on
// resuming.
void ModelViewer::Apply() {
    if (eng::GameObject* g = instance_.get())
        if (auto* a = g->GetComponent<eng::anim::Animator>()) a->speed = paused ? 0.0f : speed;
}

// Rebuilds all the texts from the fields. The text objects are found by name, and one that is
// absent is skipped.
void ModelViewer::ShowText() {
    std::string clips;
    if (model_)
        for (std::size_t i = 0; i < model_->clips.size(); ++i)
            clips += fmt::format("{} {}  {:.2f} s\n", int(i) == clip_ ? ">" : " ",
                                 model_->clips[i]->name(), model_->clips[i]->duration());
    if (model_ && model_->clips.empty()) clips = "(no clips)";
    if (auto* t = scene().Find("ModelViewClips"))
        if (auto* text = t->GetComponent<eng::ui::Text>()) text->text = clips;
    if (auto* t = scene().Find("ModelViewTitle"))
        if (auto* text = t->GetComponent<eng::ui::Text>())
            text->text = fmt::format("{}   x{:g}{}", file_.empty() ? "(no model)" : file_, speed,
                                     paused ? "   paused" : "");
    if (auto* t = scene().Find("ModelViewError"))
        if (auto* text = t->GetComponent<eng::ui::Text>()) text->text = error_;
}

void ModelViewer::Update() {
    if (auto* input = engine().GetSystem<eng::Input>()) {
        std::vector<std::string> dropped = input->TakeDroppedFiles();
        // When several files are dropped together, the last one is shown.
        if (!dropped.empty()) Open(dropped.back());
        if (input->GetKeyDown(SDL_SCANCODE_RIGHT)) NextClip(1);
        if (input->GetKeyDown(SDL_SCANCODE_LEFT)) NextClip(-1);
        if (input->GetKeyDown(SDL_SCANCODE_SPACE)) TogglePause();
        if (input->GetKeyDown(SDL_SCANCODE_UP)) ChangeSpeed(2.0f);
        if (input->GetKeyDown(SDL_SCANCODE_DOWN)) ChangeSpeed(0.5f);
    }
    // The wrap keeps the angle small, so float steps stay precise in a long session.
    angle_ = std::fmod(angle_ + degreesPerSecond * time().deltaTime, 360.0f);
    if (eng::GameObject* t = turntable.get())
        t->transform().SetLocalRotation(eng::math::Euler({0, angle_, 0}));
}

void ModelViewer::Inspect(eng::Inspector& in) const {
    in.Field("file", file_);
    in.Field("error", error_);
    in.Field("clip", clip_ >= 0 ? states_[clip_] : std::string());
    in.Field("clipIndex", clip_);
    in.Field("clipCount", int(states_.size()));
    in.Field("speed", speed);
    in.Field("paused", paused);
    in.Field("turntable", angle_);
    in.Field("model", instance_.get());
}

}  // namespace vornet::scenes
