/*
 * Translates SDL events into the raw device state that Input owns, and applies Input's cursor and
 * gyroscope wishes back to SDL. HandleEvent writes what arrives between frames: key, button and
 * touch state is overwritten, while motion and wheel amounts add up. Open controllers live in
 * pads_, keyed by instance id, with a matching PadState in the raw state; OpenPad and ClosePad
 * must keep the two in step. Update runs once per frame, apart from the events.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace eng {

SdlInput::SdlInput(Input& input, SDL_Window* window) : input_(input), window_(window) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0)
        log::Warn("input: no game controller or sensor support: {}", SDL_GetError());
    // Controllers already plugged in are opened here. SDL may also announce them with an added
    // event, which OpenPad recognises as a duplicate.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        OpenPad(i);
    // The first gyroscope found is used; without one gyro_ stays null and Update skips the
    // reading.
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) {
            gyro_ = SDL_SensorOpen(i);
            break;
        }
}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    if (gyro_) SDL_SensorClose(gyro_);
}

void SdlInput::OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // A device index shifts as devices come and go, while the instance id stays the same for as
    // long as the device is connected, and later events carry that id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.contains(id)) {
        // Opening an already open controller raises SDL's reference count, so this close balances
        // it and leaves the first handle valid.
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
    input::PadState s;
    s.instanceId = id;
    const char* name = SDL_GameControllerName(pad);
    s.name = name ? name : "game controller";
    input_.raw().pads.push_back(s);
    log::Info("input: game controller '{}' connected", s.name);
}

void SdlInput::ClosePad(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    std::erase_if(input_.raw().pads, [id](const input::PadState& p) { return p.instanceId == id; });
}

// The window must still exist, since its size is queried for every event to scale touch positions.
void SdlInput::HandleEvent(const SDL_Event& e) {
    input::RawInput& raw = input_.raw();
    auto pad = [&raw](SDL_JoystickID id) -> input::PadState* {
        for (auto& p : raw.pads)
            if (p.instanceId == id) return &p;
        return nullptr;
    };
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const int sc = int(e.key.keysym.scancode);
            if (sc >= 0 && sc < int(raw.keys.size())) {
                // Auto-repeat events are not queued, or holding a key would look like a series of
                // new presses.
                if (down && !e.key.repeat) raw.keyPresses.Add(std::size_t(sc));
                raw.keys[std::size_t(sc)] = down;
            }
            if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) raw.backKey = down;
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys released while the window was not focused would otherwise stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                raw.keys.fill(false);
                raw.mouseButtons.fill(false);
                raw.backKey = false;
            }
            break;
        case SDL_MOUSEMOTION:
            raw.mousePosition = {float(e.motion.x), float(e.motion.y)};
            // Several motion events can arrive in one frame, so their steps are summed.
            raw.mouseDelta += glm::vec2(float(e.motion.xrel), float(e.motion.yrel));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
            if (e.button.button < raw.mouseButtons.size()) {
                if (e.type == SDL_MOUSEBUTTONDOWN) raw.mousePresses.Add(e.button.button);
                raw.mouseButtons[e.button.button] = e.type == SDL_MOUSEBUTTONDOWN;
            }
            raw.mousePosition = {float(e.button.x), float(e.button.y)};
            break;
        case SDL_DROPFILE:
            if (e.drop.file) {
                input_.DropFile(e.drop.file);
                SDL_free(e.drop.file);  // SDL hands the text over to us
            }
            break;
        case SDL_MOUSEWHEEL:
            raw.wheel += e.wheel.preciseY;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL reports fingers as fractions of the window: x = 0.5 in a window 800 wide becomes
            // 400.
            const glm::vec2 p{e.tfinger.x * float(w), e.tfinger.y * float(h)};
            auto it =
                std::find_if(raw.touches.begin(), raw.touches.end(),
                             [&](const input::Touch& t) { return t.id == e.tfinger.fingerId; });
            // Motion from a finger not yet listed starts a touch as if it had gone down, but a
            // lift from an unlisted finger has nothing to end and is dropped.
            if (e.type == SDL_FINGERDOWN || it == raw.touches.end()) {
                if (e.type == SDL_FINGERUP) break;
                raw.touches.push_back({e.tfinger.fingerId, p, {0, 0}, input::Touch::Phase::Began});
                break;
            }
            // Measured from the last stored position, so several moves add up: 10 to 14 to 20
            // gives a delta of 10.
            it->delta += p - it->position;
            it->position = p;
            if (e.type == SDL_FINGERUP && it->phase == input::Touch::Phase::Began)
                it->endQueued = true;  // touched and lifted between two frames
            else if (e.type == SDL_FINGERUP)
                it->phase = input::Touch::Phase::Ended;
            else if (it->phase != input::Touch::Phase::Began)
                it->phase = input::Touch::Phase::Moved;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added event `which` is a device index; for a removed one it is an instance
            // id, as OpenPad and ClosePad expect.
            OpenPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto* p = pad(e.cbutton.which); p && e.cbutton.button < p->buttons.size()) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN) p->presses.Add(e.cbutton.button);
                p->buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (auto* p = pad(e.caxis.which); p && e.caxis.axis < p->axes.size())
                p->axes[e.caxis.axis] = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
            break;
        default:
            break;
    }
}

void SdlInput::Update() {
    // SDL is called only when a wish changes. The applied values start as unlocked and visible,
    // the same as Input's defaults, so nothing is sent until someone asks for a change.
    if (input_.cursorLocked() != appliedLock_) {
        appliedLock_ = input_.cursorLocked();
        SDL_SetRelativeMouseMode(appliedLock_ ? SDL_TRUE : SDL_FALSE);
    }
    if (input_.cursorVisible() != appliedVisible_) {
        appliedVisible_ = input_.cursorVisible();
        SDL_ShowCursor(appliedVisible_ ? SDL_ENABLE : SDL_DISABLE);
    }
    if (gyro_ && input_.gyroEnabled()) {
        float d[3] = {0, 0, 0};
        // When the read fails, the previous rate is kept.
        if (SDL_SensorGetData(gyro_, d, 3) == 0) input_.raw().gyroRate = {d[0], d[1], d[2]};
    }
}

}  // namespace eng
