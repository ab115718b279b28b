#pragma once
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace vornet {

// The in-game debug overlay (F1): frame figures, the world's managers and one chosen object
// (F2 / F3 step through the scene's objects), every component listed through its Inspect
// fields, the same values the automation console reads.
class DebugOverlay : public eng::FrameSystem {
  public:
    explicit DebugOverlay(eng::Engine& engine);

    void BeginFrame(float unscaledDt) override;

    bool visible = false;
    // The lines the overlay shows this frame (also used headless, by tests).
    std::vector<std::string> Lines() const;

  private:
    void AddObject(std::vector<std::string>& out, const eng::GameObject& g) const;
    eng::GameObject* Selected() const;

    eng::Engine& engine_;
    long selected_ = -1;  // index into the active scene's objects; -1 none
    float fps_ = 0.0f;
};

}  // namespace vornet
