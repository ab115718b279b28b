#pragma once
#include <filesystem>

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace vornet::scenes {

// "model-view": one model file (`vornet --scene model-view --model FILE`) on a turntable in
// the town's midday light with the outline pass, its clips listed and played one at a time
// (ModelViewer). Without a file it waits for one dropped on the window. Registered without
// one with the other scenes; main() registers it again with the file of `--model`.
void BuildModelView(eng::Scene& scene, const std::filesystem::path& file);
void RegisterModelViewScene(eng::Engine& engine, std::filesystem::path file);

}  // namespace vornet::scenes
