#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/ModelAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Text;
}

namespace vornet::scenes {

// Lives on "ModelViewer" in the model-view scene: shows one model file on a turntable, framed
// from its bounds, and plays its clips one at a time. Keys: Right/Left next and previous clip,
// Space pause, Up/Down faster and slower; the on-screen buttons do the same. A file dropped on
// the window replaces the model. A file that cannot be read leaves its error line on screen.
class ModelViewer : public eng::Component {
  public:
    float degreesPerSecond = 30.0f;  // the turntable
    float speed = 1.0f;              // the clip's playing speed
    bool paused = false;
    eng::Handle<eng::GameObject> turntable;  // turns; the model and its disc stand on it

    // Replaces what is shown with the model in `file`; false (the error on screen) when the
    // file is refused.
    bool Open(const std::filesystem::path& file);
    void NextClip(int step);
    void TogglePause();
    void ChangeSpeed(float factor);

    void Update() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    void Frame(const eng::anim::ModelAsset& model);
    void Apply();
    void ShowText();

    std::string file_;
    std::string error_;
    eng::anim::ModelAssetPtr model_;
    eng::Handle<eng::GameObject> instance_;
    std::vector<std::string> states_;  // one state per clip, in the file's order
    int clip_ = -1;
    float angle_ = 0.0f;
};

}  // namespace vornet::scenes
