#pragma once
#include "engine/core/Component.h"

namespace vornet {

// Drives the "audiotest" scene: rings the chime, then walks through every music track
// (cross-fading every 15 s) while every sound effect, voice and UI sound plays in turn from a
// point circling the listener, so the mixer's panning and fall-off can be heard.
class AudioShowcase : public eng::Component {
  public:
    float trackSeconds = 15.0f;
    float soundSeconds = 1.5f;

    void Start() override;
    void Update() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    void NextSound();
    int track_ = -1;
    int sound_ = 0;
    float trackTimer_ = 0.0f;
    float soundTimer_ = 0.0f;
};

}  // namespace vornet
