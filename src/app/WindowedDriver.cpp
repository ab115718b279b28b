/*
 * Runs the engine in an SDL window with an OpenGL ES context. Open creates the window and context
 * and has to succeed before Frame is called. Each Frame attaches systems not yet connected, feeds
 * events to ImGui and the game's input, ticks the engine and swaps buffers. RunInteractive repeats
 * Frame with measured time until the engine is asked to quit.
 */
#include "src/app/WindowedDriver.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/DisplayDensity.h"
#include "engine/render/Renderer.h"

namespace vornet {

struct WindowedDriver::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<eng::SdlInput> input;
    bool rendererAttached = false;
    float statedDpi = 0.0f;  // the window data kStatedDpi points here
    Uint64 last = 0;
};

// Accepts text such as "1280x720", each side from 64 to 16384. Trailing characters, even a space,
// are refused, and width and height stay untouched on failure.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0;
    std::istringstream in(text);
    if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || in.peek() != EOF) return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

WindowedDriver::WindowedDriver(eng::Engine& engine, float scriptDt)
    : impl_(std::make_unique<Impl>()), engine_(engine), dt_(scriptDt) {}

// Teardown runs in reverse: input and renderer let go of the window while it and its context still
// exist. The null checks cover an Open that failed halfway, and the engine must still be alive
// here.
WindowedDriver::~WindowedDriver() {
    impl_->input.reset();
    if (auto* r = engine_.GetSystem<eng::Renderer>()) r->DetachWindow();
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_Quit();
}

bool WindowedDriver::Open(const std::string& title, int width, int height, float statedDpi) {
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // GL ES from the system's GL ES library through EGL, as on a phone: on X11, SDL would
    // otherwise open desktop libGL.so.1 to look for GLX first.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::log::Error("cannot start SDL video: {}", SDL_GetError());
        return false;
    }
    // These attributes only affect windows and contexts created afterwards, so they are set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    impl_->window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) {
        eng::log::Error("cannot open the window: {}", SDL_GetError());
        return false;
    }
    // SDL keeps the pointer, not the number, so the value is stored in Impl, which lives as long
    // as the window.
    impl_->statedDpi = statedDpi;
    if (statedDpi > 0.0f)
        SDL_SetWindowData(impl_->window, eng::platform::kStatedDpi, &impl_->statedDpi);
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        eng::log::Error("cannot create an OpenGL ES 3.0 context: {}", SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(0);  // the frame cap paces interactive runs; scripts run flat out
    impl_->last = SDL_GetPerformanceCounter();
    return true;
}

// Called every frame, so a system added after Open is still picked up.
void WindowedDriver::AttachSystems() {
    if (!impl_->rendererAttached)
        if (auto* r = engine_.GetSystem<eng::Renderer>()) {
            // Set before the attempt, so a failure is logged once and not retried every frame.
            impl_->rendererAttached = true;
            if (!r->AttachWindow(impl_->window))
                eng::log::Error("the renderer cannot draw in this window");
        }
    if (!impl_->input)
        if (auto* in = engine_.GetSystem<eng::Input>())
            impl_->input = std::make_unique<eng::SdlInput>(*in, impl_->window);
}

void WindowedDriver::ToggleFullscreen() {
    const bool full = SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(impl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowedDriver::Frame() {
    AttachSystems();
    SDL_Event e;
    // Both the event forwarding and GetIO below need an ImGui context, which may not exist.
    const bool imgui = ImGui::GetCurrentContext() != nullptr;
    while (SDL_PollEvent(&e)) {
        // Only requests the quit; the rest of this frame still runs.
        if (e.type == SDL_QUIT) engine_.Quit();
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
            ToggleFullscreen();
        if (imgui) ImGui_ImplSDL2_ProcessEvent(&e);
        // While a text field is being edited the keys are text, not game controls.
        const bool typing = imgui && ImGui::GetIO().WantTextInput &&
                            (e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT);
        if (impl_->input && !typing) impl_->input->HandleEvent(e);
    }
    // Runs after all events are handled and before the tick that uses them.
    if (impl_->input) impl_->input->Update();
    float dt = dt_;
    // A fixed step passes dt_ unchanged, whatever the real time. Otherwise dt is the time since
    // the previous measurement, including any delay made by the frame cap.
    if (!fixedStep_) {
        const Uint64 now = SDL_GetPerformanceCounter();
        dt = float(double(now - impl_->last) / double(SDL_GetPerformanceFrequency()));
        impl_->last = now;
    }
    engine_.Tick(dt);
    SDL_GL_SwapWindow(impl_->window);
}

void WindowedDriver::RunInteractive() {
    fixedStep_ = false;
    // Restarts the measurement, so the time since Open does not land in the first frame's dt.
    impl_->last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    while (!engine_.quitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        Frame();
        if (frameCap_ > 0) {
            const double spent = double(SDL_GetPerformanceCounter() - start) / freq;
            // With a cap of 60 and 6 ms spent, about 10.67 ms remain and the delay is cut to 10
            // whole milliseconds. Remainders of 1 ms or less are not waited for, and a cap of 0
            // turns pacing off.
            const double wait = 1.0 / frameCap_ - spent;
            if (wait > 0.001) SDL_Delay(Uint32(wait * 1000.0));
        }
    }
}

}  // namespace vornet
