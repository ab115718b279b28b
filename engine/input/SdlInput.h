#pragma once
#include <SDL.h>

#include <map>

namespace eng {

class Input;

// Feeds SDL events into Input::raw(): keys, mouse, touch, game controllers (through SDL's
// mapping database) and the gyroscope. Only windowed runs create it.
class SdlInput {
  public:
    SdlInput(Input& input, SDL_Window* window);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void HandleEvent(const SDL_Event& e);
    // Once per frame before the engine ticks: applies cursor wishes and reads the gyroscope.
    void Update();

  private:
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID id);

    Input& input_;
    SDL_Window* window_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    SDL_Sensor* gyro_ = nullptr;
    bool appliedLock_ = false, appliedVisible_ = true;
};

}  // namespace eng
