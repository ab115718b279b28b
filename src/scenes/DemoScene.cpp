/*
 * Registers a crate prefab and a small scene that uses it. The scene's builder runs later and
 * keeps a reference to the engine, which must therefore outlive the registration.
 */
#include "src/scenes/DemoScene.h"

#include "engine/core/Core.h"
#include "src/scenes/demo/Beacon.h"
#include "src/scenes/demo/Spinner.h"

namespace vornet::scenes {

void RegisterDemoScene(eng::Engine& engine) {
    engine.prefabs().Register("Crate", [](eng::Scene& s) {
        eng::GameObject* g = s.CreateGameObject("Crate");
        g->SetTag("Crate");
        return g;
    });
    engine.scenes().Register("demo", [&engine](eng::Scene& s) {
        eng::GameObject* spinner = s.CreateGameObject("Spinner");
        spinner->AddComponent<demo::Spinner>();
        eng::GameObject* beacon = s.CreateGameObject("Beacon");
        beacon->transform().SetPosition({0, 2, 0});
        beacon->AddComponent<demo::Beacon>();
        // The crates stand at x = 0, 2 and 4, made through the prefab registered above under the
        // same name.
        for (int i = 0; i < 3; ++i)
            engine.Instantiate("Crate", {float(i) * 2.0f, 0.5f, 4.0f});
        eng::log::Info("demo scene ready");
    });
}

}  // namespace vornet::scenes
