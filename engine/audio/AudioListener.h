#pragma once
#include "engine/core/Component.h"

namespace eng {

// Where the game hears from (usually on the camera). Positional sounds are attenuated and
// panned relative to it; the global volume lives on the AudioSystem (SetListenerVolume).
class AudioListener : public Component {
  public:
    void OnEnable() override { Push(); }
    void LateUpdate() override { Push(); }

  private:
    void Push();
};

}  // namespace eng
