#include "src/app/WindowedDriver.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace vornet {

struct WindowedDriver::Impl {
    SDL_Window* window = nullptr;
    Uint64 last = 0;
};

WindowedDriver::WindowedDriver(eng::Engine& engine, float scriptDt)
    : impl_(std::make_unique<Impl>()), engine_(engine), dt_(scriptDt) {}

WindowedDriver::~WindowedDriver() {
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_Quit();
}

bool WindowedDriver::Open(const std::string& title) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::log::Error("cannot start SDL video: {}", SDL_GetError());
        return false;
    }
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) {
        eng::log::Error("cannot open the window: {}", SDL_GetError());
        return false;
    }
    impl_->last = SDL_GetPerformanceCounter();
    return true;
}

void WindowedDriver::Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) engine_.Quit();
    float dt = dt_;
    if (!fixedStep_) {
        const Uint64 now = SDL_GetPerformanceCounter();
        dt = float(double(now - impl_->last) / double(SDL_GetPerformanceFrequency()));
        impl_->last = now;
    }
    engine_.Tick(dt);
}

void WindowedDriver::RunInteractive() {
    fixedStep_ = false;
    impl_->last = SDL_GetPerformanceCounter();
    while (!engine_.quitRequested()) {
        Frame();
        SDL_Delay(1);
    }
}

}  // namespace vornet
