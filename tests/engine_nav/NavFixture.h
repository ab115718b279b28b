#pragma once
// A scene with navigation for the crowd's tests: the floor is each test's, baked once into a
// cache file of its own; agents are made on it and the engine runs at 60 frames a second.
#include <DetourCrowd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Core.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"

namespace eng::testing_nav {

class NavFloorTest : public ::testing::Test {
  protected:
    Engine engine;
    Scene& scene = engine.activeScene();
    NavCrowd& nav = scene.System<NavCrowd>();

    // Bakes `floor` (or reads the bake cached under `cacheName` in the temporary folder).
    void Bake(const NavGeometry& floor, const NavBakeSettings& settings,
              const std::string& cacheName) {
        log::SetConsoleLevel(log::Level::Warning);
        const auto cache = std::filesystem::temp_directory_path() / cacheName;
        ASSERT_TRUE(nav.LoadOrBake(floor, settings, cache));
    }
    NavMeshAgent* Agent(glm::vec3 at, NavAgentParams p = {}) {
        GameObject* g = scene.CreateGameObject("walker");
        g->transform().SetPosition(at);
        return g->AddComponent<NavMeshAgent>(p);
    }
    // The crowd's own record of the agent standing nearest to `at`.
    const dtCrowdAgent* CrowdAgent(glm::vec3 at) const {
        const dtCrowdAgent* best = nullptr;
        float bestD = 1e9f;
        for (int i = 0; i < nav.crowd()->getAgentCount(); ++i) {
            const dtCrowdAgent* a = nav.crowd()->getAgent(i);
            const float d = glm::distance(glm::vec3(a->npos[0], a->npos[1], a->npos[2]), at);
            if (a->active && d < bestD) bestD = d, best = a;
        }
        return best;
    }
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i)
            engine.Tick(1.0f / 60.0f);
    }
};

}  // namespace eng::testing_nav
