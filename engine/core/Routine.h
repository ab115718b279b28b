#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, RealSeconds, Frames, EndOfFrame };
    Kind kind = Kind::None;
    double until = 0.0;    // game time (Seconds) or unscaled time (RealSeconds)
    long long frame = 0;   // frame number to resume at (Frames)
    float seconds = 0.0f;  // requested, converted to `until` by the scheduler
    int frames = 0;
};

// A coroutine owned by a component:
//   Routine Blink() { for (;;) { Toggle(); co_await WaitSeconds{0.2f}; } }
//   StartRoutine(Blink());
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        bool waitResolved = true;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

namespace detail {
template <RoutineWait::Kind K>
struct WaitAwaiter {
    RoutineWait w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = w;
        h.promise().waitResolved = false;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Game time (stops at time scale 0).
struct WaitSeconds {
    float seconds;
    auto operator co_await() const {
        return detail::WaitAwaiter<RoutineWait::Kind::Seconds>{
            {RoutineWait::Kind::Seconds, 0.0, 0, seconds, 0}};
    }
};
// Real time (runs on while paused).
struct WaitRealSeconds {
    float seconds;
    auto operator co_await() const {
        return detail::WaitAwaiter<RoutineWait::Kind::RealSeconds>{
            {RoutineWait::Kind::RealSeconds, 0.0, 0, seconds, 0}};
    }
};
// Resumes `frames` frames later (1 = next frame).
struct WaitFrames {
    int frames = 1;
    auto operator co_await() const {
        return detail::WaitAwaiter<RoutineWait::Kind::Frames>{
            {RoutineWait::Kind::Frames, 0.0, 0, 0.0f, frames}};
    }
};
// Resumes after this frame has been drawn (screen captures).
struct WaitEndOfFrame {
    auto operator co_await() const {
        return detail::WaitAwaiter<RoutineWait::Kind::EndOfFrame>{
            {RoutineWait::Kind::EndOfFrame, 0.0, 0, 0.0f, 0}};
    }
};

}  // namespace eng
