#pragma once
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/DebugLines.h"
#include "engine/core/FrameSystem.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;
struct dtCrowdAgentParams;

namespace eng {

class Scene;
class NavMeshAgent;

// The scene's navigation: its navmesh and the DetourCrowd that moves every NavMeshAgent once
// per frame, after Update.
//
// Walks are planned whole (NavPlan.h), a few at a time: a new destination joins a queue that
// the frame's navigation serves in order, at most `pathsPerFrame` walks a frame, just before
// the crowd moves. At a school chime every character asks at once; spread over a few frames
// the planning never makes one frame long, and a character waiting its turn keeps walking its
// old way (or standing where it arrived) for those few frames.
class NavCrowd : public FrameSystem {
  public:
    explicit NavCrowd(Scene& scene);
    ~NavCrowd() override;

    // Loads the cached mesh or bakes it (see NavMesh::LoadOrBake) and starts using it.
    bool LoadOrBake(const NavGeometry& geometry, const NavBakeSettings& settings,
                    const std::filesystem::path& cachePath,
                    const std::optional<std::string>& shipped = {});
    // Takes a mesh; agents already registered are placed on it.
    void SetNavMesh(std::unique_ptr<NavMesh> mesh);
    const NavMesh* navMesh() const { return mesh_.get(); }

    void Navigation(float dt) override;

    // Agent paths (orange: to the next corners, red: to the destination).
    void DebugDraw(DebugLines& out) const;

    dtCrowd* crowd() const { return crowd_; }
    // The crowd starts with room for kFirstCapacity agents and doubles when it is full, up to
    // kMaxAgents; past that an agent stays off the mesh with a log line.
    static constexpr int kFirstCapacity = 512;
    static constexpr int kMaxAgents = 4096;
    int capacity() const { return capacity_; }
    // Walks planned since the crowd was made (new destinations and re-plans), for the figures.
    long long pathRequests = 0;
    // The most walks planned in one frame; the rest wait for the next frames, in order.
    int pathsPerFrame = 8;
    // Agents waiting for their walk to be planned, first asked first.
    int pendingWalks() const { return int(pending_.size()); }

    // Called by the agents.
    void Register(NavMeshAgent& a);
    void Unregister(NavMeshAgent& a);
    // Adds a Detour agent, growing the crowd when it is full; -1 when it cannot.
    int AddAgent(const float* at, const dtCrowdAgentParams& params);
    // Queues the agent's walk to its destination; an agent already waiting keeps its turn
    // (and is planned to its destination as it is when its turn comes).
    void QueueWalk(NavMeshAgent& a);

  private:
    Scene& scene_;
    std::unique_ptr<NavMesh> mesh_;
    // Makes the Detour crowd with room for `capacity` agents and places again every agent
    // that was on the old one.
    void Rebuild(int capacity);
    void PlanQueuedWalks();

    dtCrowd* crowd_ = nullptr;
    int capacity_ = kFirstCapacity;
    std::vector<NavMeshAgent*> agents_;
    std::deque<NavMeshAgent*> pending_;
};

NavCrowd& NavigationOf(const class Component& c);

}  // namespace eng
