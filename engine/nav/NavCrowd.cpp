/*
 * Moves a scene's agents over its navmesh by owning a Detour crowd and the list of agents
 * registered with it. A crowd exists only while there is a mesh, and it is replaced as a whole
 * when the mesh changes or it runs full. Each frame, agents that game code moved are placed again,
 * queued walks are planned, the crowd is updated and the agents get their follow-up call. The list
 * and the queue hold plain pointers, so an agent must unregister before it is destroyed.
 */
#include "engine/nav/NavCrowd.h"

#include <DetourCrowd.h>

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAvoidance.h"
#include "engine/nav/NavMeshAgent.h"

namespace eng {

NavCrowd& NavigationOf(const Component& c) {
    return c.scene().System<NavCrowd>();
}

NavCrowd::NavCrowd(Scene& scene) : scene_(scene) {}

NavCrowd::~NavCrowd() {
    for (NavMeshAgent* a : agents_) {
        a->index_ = -1;
        a->crowd_ = nullptr;
        a->walkQueued_ = false;
    }
    dtFreeCrowd(crowd_);
}

bool NavCrowd::LoadOrBake(const NavGeometry& g, const NavBakeSettings& s,
                          const std::filesystem::path& cachePath,
                          const std::optional<std::string>& shipped) {
    auto mesh = NavMesh::LoadOrBake(g, s, cachePath, shipped);
    // On failure the mesh and crowd already in use stay as they were.
    if (!mesh) {
        log::Warn("scene '{}': no navmesh; agents stand still", scene_.name());
        return false;
    }
    SetNavMesh(std::move(mesh));
    return true;
}

void NavCrowd::SetNavMesh(std::unique_ptr<NavMesh> mesh) {
    for (NavMeshAgent* a : agents_)
        a->Leave(*this);
    // The old crowd still refers to the old mesh until Rebuild frees it, so nothing may use crowd_
    // between these two steps.
    mesh_ = std::move(mesh);
    Rebuild(capacity_);
    if (crowd_)
        for (NavMeshAgent* a : agents_)
            a->Place(*this, a->transform().position());
}

void NavCrowd::Rebuild(int capacity) {
    // Agents on the old crowd go onto the new one; one being placed right now (index -1) is
    // left to its caller.
    std::vector<NavMeshAgent*> placed;
    for (NavMeshAgent* a : agents_)
        if (a->index_ >= 0) placed.push_back(a);
    for (NavMeshAgent* a : agents_)
        a->index_ = -1;  // the old crowd goes as a whole
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    // Stored even without a mesh, so a crowd made later gets this size.
    capacity_ = capacity;
    if (!mesh_) return;
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(capacity_, 2.0f, &mesh_->detour())) {
        log::Error("scene '{}': the navigation crowd could not be made for {} agents",
                   scene_.name(), capacity_);
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // A new crowd starts with the library's avoidance defaults, so the levels are installed again
    // after each init.
    NavAvoidance::Configure(*crowd_);
    for (NavMeshAgent* a : placed)
        a->Place(*this, a->transform().position());
}

// The 513th agent finds 512 slots taken, so the crowd is rebuilt with 1024; at 4096 the -1 is
// passed on. Growing renumbers agents, so indices from before the call may be stale.
int NavCrowd::AddAgent(const float* at, const dtCrowdAgentParams& params) {
    if (!crowd_) return -1;
    int index = crowd_->addAgent(at, &params);
    if (index >= 0 || capacity_ >= kMaxAgents) return index;
    // Full: a crowd twice the size, with everyone placed again where they stand (their
    // destinations are asked for again), then this agent.
    const int grown = std::min(capacity_ * 2, kMaxAgents);
    log::Info("scene '{}': the navigation crowd grows from {} to {} agents", scene_.name(),
              capacity_, grown);
    Rebuild(grown);
    return crowd_ ? crowd_->addAgent(at, &params) : -1;
}

void NavCrowd::Register(NavMeshAgent& a) {
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
    a.crowd_ = this;
    if (crowd_) a.Place(*this, a.transform().position());
}

void NavCrowd::Unregister(NavMeshAgent& a) {
    a.Leave(*this);
    a.crowd_ = nullptr;
    std::erase(agents_, &a);
    // A waiting agent left in the queue would be followed through a dangling pointer later.
    if (a.walkQueued_) std::erase(pending_, &a);
    a.walkQueued_ = false;
}

void NavCrowd::QueueWalk(NavMeshAgent& a) {
    if (a.walkQueued_) return;
    a.walkQueued_ = true;
    pending_.push_back(&a);
}

void NavCrowd::PlanQueuedWalks() {
    // Skipped entries cost no turn: with a limit of 8 and 10 waiting, 3 of them stale, the other 7
    // are all planned this frame.
    for (int planned = 0; planned < pathsPerFrame && !pending_.empty();) {
        NavMeshAgent* a = pending_.front();
        pending_.pop_front();
        a->walkQueued_ = false;
        // Off the mesh meanwhile, or its destination dropped: nothing to plan.
        if (a->index_ < 0 || !a->hasTarget_) continue;
        a->PlanWalk();
        ++planned;
    }
}

void NavCrowd::Navigation(float dt) {
    // Written this way round, the test also rejects a NaN dt.
    if (!crowd_ || !(dt > 0.0f)) return;
    // Game code that set a transform has put its agent there.
    for (NavMeshAgent* a : agents_)
        if (a->index_ >= 0 && a->transform().version() != a->writtenVersion_)
            a->Place(*this, a->transform().position());
    // Runs after the placing above, so walks are planned for agents where game code put them, and
    // before the update that moves them.
    PlanQueuedWalks();
    crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_)
        a->AfterUpdate(dt);
}

void NavCrowd::DebugDraw(DebugLines& out) const {
    if (!crowd_) return;
    for (NavMeshAgent* a : agents_) {
        if (a->index_ < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a->index_);
        glm::vec3 from(ag->npos[0], ag->npos[1], ag->npos[2]);
        for (int i = 0; i < ag->ncorners; ++i) {
            const float* c = &ag->cornerVerts[i * 3];
            glm::vec3 to(c[0], c[1], c[2]);
            out.Add(from, to, {1.0f, 0.6f, 0.1f, 1.0f});
            from = to;
        }
        // Starts at the last corner drawn, or at the agent itself when there are no corners.
        if (a->hasPath()) out.Add(from, a->destination(), {1.0f, 0.2f, 0.2f, 1.0f});
    }
}

}  // namespace eng
