#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class Component;
struct TimeState;

// Delayed calls and routines of one scene. Both belong to a component and die with it.
class Scheduler {
  public:
    explicit Scheduler(const TimeState& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Invoke(Component* owner, std::function<void()> fn, float seconds, std::string name);
    void CancelInvoke(const Component* owner, std::string_view name);
    bool IsInvoking(const Component* owner, std::string_view name) const;

    void Start(Component* owner, Routine routine);
    void StopRoutines(const Component* owner);

    // Runs every delayed call that is due and resumes every routine whose wait is over.
    void RunDue();
    void RunEndOfFrame();
    // Drops entries whose owner has died.
    void Prune();
    std::size_t pendingInvokes() const { return invokes_.size(); }
    std::size_t runningRoutines() const { return routines_.size(); }

  private:
    struct Call {
        Handle<Component> owner;
        const Component* key;
        double due;
        std::uint64_t seq;
        std::string name;
        std::function<void()> fn;
    };
    struct Running {
        Handle<Component> owner;
        const Component* key;
        Routine::Handle h;
        long long lastResumeFrame;
    };
    // Resumes one routine; returns false when it has finished (or its owner died).
    bool Resume(Running& r);
    void Arm(Running& r);
    bool Due(const Running& r, bool endOfFrame) const;

    const TimeState& time_;
    std::vector<Call> invokes_;  // kept sorted by (due, seq)
    std::vector<Running> routines_;
    std::uint64_t nextSeq_ = 0;
};

}  // namespace eng
