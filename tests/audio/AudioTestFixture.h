#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Core.h"
#include "engine/platform/Resources.h"
#include "src/audio/BgmManager.h"
#include "src/audio/Register.h"
#include "src/core/EditCanvas.h"
#include "src/core/SaveData.h"
#include "src/effects/Register.h"
#include "src/platform/ProcessState.h"

// An engine with the null audio backend, the game's assets and fresh process-wide options.
struct AudioGameFixture : ::testing::Test {
    eng::Engine engine;
    eng::AudioSystem& audio =
        engine.AddSystem<eng::AudioSystem>(engine, std::make_unique<eng::NullAudioBackend>());

    AudioGameFixture() {
        Fresh();
        vornet::RegisterEffectTemplates(engine);
    }
    ~AudioGameFixture() override { vornet::ResetForProcessStart(); }

    // The whole game's process-wide state back at its start, with the game's assets.
    static void Fresh() {
        vornet::ResetForProcessStart();
        eng::log::SetConsoleEnabled(false);
        eng::Resources::SetRoot(VORNET_TEST_DATA "/../assets");
    }

    eng::NullAudioBackend& null() { return static_cast<eng::NullAudioBackend&>(audio.backend()); }
    // Advances game time in 0.05 s frames (exact in binary steps of the fades below).
    void Run(float seconds, float dt = 0.05f) {
        for (int i = 0; i < int(seconds / dt + 0.5f); ++i)
            engine.Tick(dt);
    }
    bool Logged(std::string_view text) const { return eng::log::ContainsSince(0, text); }
};
