/*
 * Runs the delayed calls and coroutines of components against the shared clock in time_. Invoke
 * and Start add entries, RunDue serves those whose time has come, and RunEndOfFrame resumes the
 * routines that asked for that point. When a routine suspends, Arm turns its wait into a fixed
 * deadline, which Due tests in later passes. An empty owner handle marks an entry as dead, and
 * Prune, which ends both passes, removes it.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace eng {

Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r.h) r.h.destroy();
}

void Scheduler::Invoke(Component* owner, std::function<void()> fn, float seconds,
                       std::string name) {
    Call c{Handle<Component>(owner), owner,        time_.time + std::max(0.0f, seconds), nextSeq_++,
           std::move(name),          std::move(fn)};
    auto at =
        std::upper_bound(invokes_.begin(), invokes_.end(), c, [](const Call& a, const Call& b) {
            // Equal due times fall back to seq, so such calls run in the order they were made: one
            // due at 2.0 with seq 5 goes behind one due at 2.0 with seq 3.
            return a.due < b.due || (a.due == b.due && a.seq < b.seq);
        });
    invokes_.insert(at, std::move(c));
}

void Scheduler::CancelInvoke(const Component* owner, std::string_view name) {
    std::erase_if(invokes_, [&](const Call& c) {
        return c.key == owner && (name.empty() || c.name == name);
    });
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Call& c) {
        return c.key == owner && c.owner && (name.empty() || c.name == name);
    });
}

void Scheduler::Start(Component* owner, Routine routine) {
    // release() hands the coroutine frame to this class, which must destroy it from here on.
    // Storing the current frame number keeps a routine with no particular wait from resuming twice
    // in one frame.
    Running r{Handle<Component>(owner), owner, routine.release(), time_.frameCount};
    if (!r.h) return;
    r.h.resume();
    if (r.h.done()) {
        r.h.destroy();
        return;
    }
    Arm(r);
    routines_.push_back(r);
}

void Scheduler::StopRoutines(const Component* owner) {
    // Only unlink here: the routine being stopped may be the one running right now.
    for (auto& r : routines_)
        if (r.key == owner) {
            r.owner.reset();
            r.key = nullptr;
        }
}

void Scheduler::Arm(Running& r) {
    auto& w = r.h.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::Seconds:
            w.until = time_.time + w.seconds;
            break;
        case RoutineWait::Kind::RealSeconds:
            w.until = time_.unscaledTime + w.seconds;
            break;
        case RoutineWait::Kind::Frames:
            // Waits at least one frame: a wait of 0 armed in frame 10 ends in frame 11, a wait of
            // 3 in frame 13.
            w.frame = time_.frameCount + std::max(1, w.frames);
            break;
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::EndOfFrame:
            break;
    }
    r.h.promise().waitResolved = true;
}

bool Scheduler::Due(const Running& r, bool endOfFrame) const {
    if (!r.h || !r.owner) return false;
    const auto& w = r.h.promise().wait;
    if (endOfFrame) return w.kind == RoutineWait::Kind::EndOfFrame;
    switch (w.kind) {
        case RoutineWait::Kind::EndOfFrame:
            return false;
        case RoutineWait::Kind::Seconds:
            // The frame check makes even a zero-second wait last until a later frame.
            return r.lastResumeFrame != time_.frameCount && time_.time >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return r.lastResumeFrame != time_.frameCount && time_.unscaledTime >= w.until;
        case RoutineWait::Kind::Frames:
            return time_.frameCount >= w.frame;
        case RoutineWait::Kind::None:
            return r.lastResumeFrame != time_.frameCount;
    }
    return false;
}

bool Scheduler::Resume(Running& r) {
    Routine::Handle h = r.h;
    r.lastResumeFrame = time_.frameCount;
    h.resume();
    return !h.done();
}

void Scheduler::RunDue() {
    // Calls queued while this pass runs get a seq at or above the limit and wait for the next
    // pass; otherwise a zero-delay call that queues itself again would keep the loop going
    // forever.
    const std::uint64_t seqLimit = nextSeq_;
    const double now = time_.time;
    for (;;) {
        auto it = std::find_if(invokes_.begin(), invokes_.end(),
                               [&](const Call& c) { return c.due <= now && c.seq < seqLimit; });
        if (it == invokes_.end()) break;
        // Taken out of the list before it runs, since fn may itself queue or cancel calls and so
        // invalidate the iterator.
        Call c = std::move(*it);
        invokes_.erase(it);
        if (c.owner) c.fn();
    }

    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!Due(routines_[i], false)) continue;
        Running copy = routines_[i];  // Resume may grow routines_
        const bool alive = Resume(copy);
        // Looked up again because the vector may have moved its elements. If StopRoutines emptied
        // the owner meanwhile, a suspended routine is left for Prune to destroy.
        Running& r = routines_[i];
        r.lastResumeFrame = copy.lastResumeFrame;
        if (alive && r.h) {
            Arm(r);
        } else {
            r.h.destroy();
            r.h = {};
        }
    }
    Prune();
}

void Scheduler::RunEndOfFrame() {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!Due(routines_[i], true)) continue;
        Running copy = routines_[i];
        const bool alive = Resume(copy);
        Running& r = routines_[i];
        if (alive) {
            Arm(r);
        } else {
            r.h.destroy();
            r.h = {};
        }
    }
    Prune();
}

void Scheduler::Prune() {
    std::erase_if(invokes_, [](const Call& c) { return !c.owner; });
    for (auto& r : routines_)
        if (r.h && !r.owner) {
            // Erasing a Running does not free its coroutine frame, so that is destroyed first; the
            // null handle then marks the entry for erase_if.
            r.h.destroy();
            r.h = {};
        }
    std::erase_if(routines_, [](const Running& r) { return !r.h; });
}

}  // namespace eng
