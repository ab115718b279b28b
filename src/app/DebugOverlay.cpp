/*
 * Turns the engine's live state into lines of text and draws them over the picture. The
 * constructor hands the renderer a callback, and BeginFrame updates the frame rate, the shown
 * state and the selection. While the overlay is visible, the callback calls Lines for fresh text
 * and passes it to Draw, so a hidden overlay builds no text through that path. Lines and Draw
 * share one convention: a leading space marks a detail line, and anything else is drawn as a
 * heading.
 */
#include "src/app/DebugOverlay.h"

#include <imgui.h>
#include <spdlog/fmt/fmt.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/DisplayDensity.h"
#include "engine/render/Renderer.h"

namespace vornet {
namespace {

constexpr std::size_t kMaxValueChars = 160;
// Objects always listed when they exist: the world's managers and the player.
constexpr const char* kWatched[] = {"GameMgr",    "TimeWeather", "ClockDisp",
                                    "StudentMgr", "BgmManager",  "Player"};

void Draw(const eng::OverlayContext& ctx, const std::vector<std::string>& lines) {
    if (!ctx.drawList || !ctx.font) return;
    // Text about 3 mm tall whatever the display: 18 px on a desktop monitor, about 47 px on a
    // 400 dpi phone; margins follow the text.
    const float size = eng::platform::PhysicalSize(ctx.pixelsPerMm, 3.0f, 18.0f);
    // Every margin is scaled by k: 1 at 18 px, about 2.6 at 47 px.
    const float k = size / 18.0f;
    const float lineHeight = size * 1.2f;
    float width = 0.0f;
    for (const std::string& l : lines)
        width = std::max(width, ctx.font->CalcTextSizeA(size, 1e9f, 0.0f, l.c_str()).x);
    // The 16k added to the width leaves 8k on either side of the text, and the 12k added to the
    // height leaves 6k above and below.
    const ImVec2 origin(12.0f * k, 12.0f * k);
    ctx.drawList->AddRectFilled(origin,
                                ImVec2(origin.x + width + 16.0f * k,
                                       origin.y + lineHeight * float(lines.size()) + 12.0f * k),
                                IM_COL32(0, 0, 0, 170), 4.0f * k);
    float y = origin.y + 6.0f * k;
    for (const std::string& l : lines) {
        const bool heading = !l.empty() && l[0] != ' ';
        ctx.drawList->AddText(ctx.font, size, ImVec2(origin.x + 8.0f * k, y),
                              heading ? IM_COL32(255, 220, 120, 255) : IM_COL32(230, 230, 230, 255),
                              l.c_str());
        y += lineHeight;
    }
}

}  // namespace

// The renderer must already be registered when this runs, because without one no callback is added
// and nothing is drawn. The callback holds this object's address, so the overlay has to outlive
// the renderer's calls to it.
DebugOverlay::DebugOverlay(eng::Engine& engine) : engine_(engine) {
    if (auto* renderer = engine.GetSystem<eng::Renderer>())
        renderer->AddOverlay([this](const eng::OverlayContext& ctx) {
            if (visible) Draw(ctx, Lines());
        });
}

void DebugOverlay::BeginFrame(float unscaledDt) {
    // Smoothed rate: each frame contributes a tenth. From 0 at a steady 60 fps it reads 6, then
    // 11.4, and climbs towards 60. A zero step is skipped to avoid dividing by it.
    if (unscaledDt > 0.0f) fps_ = fps_ * 0.9f + 0.1f / unscaledDt;
    const eng::Input* input = engine_.GetSystem<eng::Input>();
    if (!input) return;
    if (input->GetButtonDown("DebugOverlay")) visible = !visible;
    if (!visible) return;
    const long count = long(engine_.activeScene().objects().size());
    // Also keeps the modulo below from dividing by zero.
    if (count == 0) return;
    // Both directions wrap. With 5 objects, next goes from 4 to 0 and previous from 0 to 4; from
    // -1 (none) they give 0 and 4.
    if (input->GetButtonDown("DebugNext")) selected_ = (selected_ + 1) % count;
    if (input->GetButtonDown("DebugPrevious")) selected_ = (selected_ <= 0 ? count : selected_) - 1;
}

eng::GameObject* DebugOverlay::Selected() const {
    const auto& objects = engine_.activeScene().objects();
    // Objects may have gone since the index was chosen, so it is checked on each use.
    if (selected_ < 0 || selected_ >= long(objects.size())) return nullptr;
    return objects[std::size_t(selected_)].get();
}

void DebugOverlay::AddObject(std::vector<std::string>& out, const eng::GameObject& g) const {
    const glm::vec3 p = g.transform().position();
    out.push_back(fmt::format("{} [{}] layer {} at ({:.1f}, {:.1f}, {:.1f}){}", g.name(), g.tag(),
                              g.layer(), p.x, p.y, p.z, g.activeInHierarchy() ? "" : " inactive"));
    for (const auto& c : g.components()) {
        eng::Inspector in;
        c->Inspect(in);
        if (in.fields().empty()) continue;
        // Invalid UTF-8 in a value is replaced, since dump would otherwise throw.
        std::string fields =
            in.fields().dump(-1, ' ', false, eng::Inspector::Json::error_handler_t::replace);
        if (fields.size() > kMaxValueChars) fields = fields.substr(0, kMaxValueChars) + "...";
        out.push_back(fmt::format("  {} {}", c->TypeName(), fields));
    }
}

std::vector<std::string> DebugOverlay::Lines() const {
    const eng::TimeState& t = engine_.time();
    std::vector<std::string> out;
    out.push_back(fmt::format("scene {}  frame {}  {:.0f} fps  time scale {}",
                              engine_.scenes().activeSceneName(), t.frameCount, fps_, t.timeScale));
    for (const char* name : kWatched)
        if (const eng::GameObject* g = engine_.FindAny(name, true)) AddObject(out, *g);
    // A watched object that is also selected is listed twice. The number shown counts from 1.
    if (const eng::GameObject* g = Selected()) {
        out.push_back(fmt::format("selected {} of {} (F2 / F3)", selected_ + 1,
                                  engine_.activeScene().objects().size()));
        AddObject(out, *g);
    }
    return out;
}

}  // namespace vornet
