#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>
#include <DetourProximityGrid.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/nav/NavAvoidance.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavPlan.h"

namespace eng {

namespace {
glm::vec3 V(const float* p) {
    return {p[0], p[1], p[2]};
}
glm::vec3 Level(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}
constexpr float kCloseSeparationShare = 0.5f;
}  // namespace

// Radius and height are taken as a pair: radius 0 with height 2 leaves both defaults. Speed may be
// 0, acceleration may not.
NavMeshAgent::NavMeshAgent(const NavAgentParams& p) {
    // Not on an object yet, so nothing to log against: unusable values keep the defaults.
    auto usable = [](float v, bool zeroOk) {
        return std::isfinite(v) && (v > 0 || (zeroOk && v == 0));
    };
    if (usable(p.radius, false) && usable(p.height, false)) {
        radius_ = p.radius;
        height_ = p.height;
    }
    if (usable(p.speed, true)) speed_ = p.speed;
    if (usable(p.acceleration, false)) acceleration_ = p.acceleration;
}

void NavMeshAgent::OnEnable() {
    NavigationOf(*this).Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (crowd_) crowd_->Unregister(*this);
}

// Keeps the destination and hasTarget_, so that Place can take the walk up again.
void NavMeshAgent::Leave(NavCrowd& crowd) {
    if (index_ >= 0 && crowd.crowd()) crowd.crowd()->removeAgent(index_);
    index_ = -1;
}

void NavMeshAgent::Place(NavCrowd& crowd, glm::vec3 at) {
    Leave(crowd);
    // Marks the present transform as dealt with, so Navigation does not place the agent again for
    // the same change.
    writtenVersion_ = transform().version();
    const NavMesh* mesh = crowd.navMesh();
    if (!mesh || !crowd.crowd()) return;
    auto loc = mesh->Nearest(at);
    if (!loc) {
        log::Warn("NavMeshAgent '{}': no navmesh near ({:.2f}, {:.2f}, {:.2f})",
                  gameObject().name(), at.x, at.y, at.z);
        hasPath_ = hasTarget_ = false;
        return;
    }
    dtCrowdAgentParams p{};
    p.radius = radius_;
    p.height = height_;
    // AddAgent may swap in a bigger dtCrowd; pointers into the old one, such as those from
    // getAgent, are dead afterwards. Only radius and height go in here, and PushParams sends the
    // rest.
    index_ = crowd.AddAgent(&loc->point.x, p);
    if (index_ < 0) {
        log::Warn("NavMeshAgent '{}': the crowd is full ({} agents); it stands still",
                  gameObject().name(), crowd.capacity());
        return;
    }
    PushParams();
    if (hasTarget_) RequestWalk();
    watchFrom_ = loc->point;
    watchSeconds_ = 0.0f;
}

void NavMeshAgent::PushParams() const {
    if (index_ < 0 || !crowd_ || !crowd_->crowd()) return;
    dtCrowdAgentParams p{};
    p.radius = radius_;
    p.height = height_;
    p.maxAcceleration = acceleration_;
    p.maxSpeed = stopped_ ? 0.0f : speed_;
    p.collisionQueryRange = radius_ * 12.0f;
    p.pathOptimizationRange = radius_ * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION;
    // Straightening the corridor (a ray and a small search along it) is for the eye: far
    // agents, at the lower quality levels, follow their corridor as planned.
    if (quality_ >= 2) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Sampling avoidance velocities is most of the crowd's cost; an agent with nowhere to go
    // has no velocity to choose, so it skips it (and still keeps its distance from others).
    if (hasTarget_ && quality_ > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(quality_);
    // Neighbours push each other apart at 2 m/s on the way, which keeps a crowd spread out; near
    // its destination, or held still a while, the push is half the agent's speed, below the
    // walk: at full strength a walker at 1 m/s was held 2.3 m off a place beside someone
    // already there, for good, and others 2 to 3 m away held walkers still in the town.
    p.separationWeight = closeToGoal_ || held_ ? kCloseSeparationShare * speed_ : 2.0f;
    if (squeezing_) {
        // No neighbours at all: it neither steers round nor is pushed by anyone, and walks
        // its corridor; the others still see it and make way.
        p.collisionQueryRange = 0.01f;
        p.updateFlags &= ~(DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE);
    }
    p.queryFilterType = 0;
    crowd_->crowd()->updateAgentParameters(index_, &p);
}

void NavMeshAgent::RequestWalk() {
    crowd_->QueueWalk(*this);
}

void NavMeshAgent::PlanWalk() {
    dtCrowd& crowd = *crowd_->crowd();
    crowd.requestMoveTarget(index_, dtPolyRef(targetPoly_), &destination_.x);
    PlanCorridor(crowd, index_, *crowd_->navMesh(), targetPoly_, destination_);
    ++crowd_->pathRequests;
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    if (!math::IsFinite(target)) {
        log::Warn("NavMeshAgent '{}': non-finite destination refused", gameObject().name());
        return false;
    }
    // The goal is stored, but with hasTarget_ false a later Place does not start the walk, so the
    // caller has to ask again.
    if (!crowd_ || index_ < 0 || !crowd_->navMesh()) {
        destination_ = target;
        hasPath_ = hasTarget_ = false;
        return false;
    }
    // Callers set the same destination every frame: the very same point needs no mesh search.
    if (hasTarget_ && target == asked_) return hasPath_;
    // asked_ holds the raw request and destination_ the snapped point; comparing the raw one is
    // what lets a repeated call return early.
    asked_ = target;
    dtCrowd& crowd = *crowd_->crowd();
    auto loc = crowd_->navMesh()->Nearest(target);
    if (!loc) {
        destination_ = target;
        const bool hadTarget = hasTarget_;
        hasPath_ = hasTarget_ = false;
        crowd.resetMoveTarget(index_);
        if (hadTarget) PushParams();
        return false;
    }
    // Callers set the same destination every frame; only a new one is planned.
    if (hasTarget_ && loc->poly == targetPoly_ && glm::distance(loc->point, destination_) < 1e-3f)
        return hasPath_;
    destination_ = loc->point;
    targetPoly_ = loc->poly;
    const dtCrowdAgent* ag = crowd.getAgent(index_);
    // An island look-up, so a goal that cannot be reached is turned down without a path search.
    hasPath_ = crowd_->navMesh()->Connected(ag->corridor.getFirstPoly(), loc->poly);
    const bool hadTarget = hasTarget_;
    hasTarget_ = hasPath_;
    if (hasPath_)
        RequestWalk();
    else
        crowd.resetMoveTarget(index_);
    if (hadTarget != hasTarget_) PushParams();
    return hasPath_;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_ || index_ < 0 || !crowd_) return 0.0f;
    const dtCrowdAgent* ag = crowd_->crowd()->getAgent(index_);
    glm::vec3 at = V(ag->npos);
    // Waiting for its walk to be planned, the crowd's corners are still those of the old walk.
    if (walkQueued_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
        return glm::distance(at, destination_);
    float sum = 0.0f;
    for (int i = 0; i < ag->ncorners; ++i) {
        const glm::vec3 c = V(&ag->cornerVerts[i * 3]);
        sum += glm::distance(at, c);
        at = c;
    }
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        sum += glm::distance(at, destination_);  // beyond the corners the crowd looks at
    return sum;
}

glm::vec3 NavMeshAgent::velocity() const {
    if (index_ < 0 || !crowd_) return glm::vec3(0.0f);
    return V(crowd_->crowd()->getAgent(index_)->vel);
}

void NavMeshAgent::SetSpeed(float s) {
    if (!std::isfinite(s) || s < 0.0f) {
        log::Warn("NavMeshAgent '{}': speed {} refused", gameObject().name(), s);
        return;
    }
    if (s == speed_) return;
    speed_ = s;
    PushParams();
}

void NavMeshAgent::SetShape(float r, float h) {
    if (!std::isfinite(r) || !std::isfinite(h) || r <= 0.0f || h <= 0.0f) {
        log::Warn("NavMeshAgent: shape radius {} height {} refused", r, h);
        return;
    }
    radius_ = r;
    height_ = h;
    PushParams();
}

void NavMeshAgent::SetAvoidanceQuality(int level) {
    level = std::clamp(level, 0, NavAvoidance::kLevels - 1);
    if (level == quality_) return;
    quality_ = level;
    PushParams();
}

void NavMeshAgent::SetStopped(bool on) {
    if (on == stopped_) return;
    stopped_ = on;
    PushParams();
}

void NavMeshAgent::SetAcceleration(float a) {
    if (!std::isfinite(a) || a <= 0.0f) return;
    acceleration_ = a;
    PushParams();
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    if (!crowd_ || !crowd_->navMesh() || !math::IsFinite(position)) return false;
    auto loc = crowd_->navMesh()->Nearest(position);
    if (!loc) {
        log::Warn("NavMeshAgent '{}': warp to ({:.2f}, {:.2f}, {:.2f}) is off the navmesh",
                  gameObject().name(), position.x, position.y, position.z);
        return false;
    }
    // Cleared before Place, which would otherwise plan the old walk again. The position is set
    // first so that Place records its version.
    hasPath_ = hasTarget_ = false;
    transform().SetPosition(loc->point);
    Place(*crowd_, loc->point);
    // False when the crowd has no room, though the transform has moved by then.
    return index_ >= 0;
}

bool NavMeshAgent::WantsToWalk() const {
    return hasTarget_ && !stopped_ && speed_ > 0.0f;
}

void NavMeshAgent::WatchForStuck(float dt) {
    const glm::vec3 at = transform().position();
    const dtCrowdAgent* ag = crowd_->crowd()->getAgent(index_);
    // Arrived (or as near as the mesh lets it come): nothing to make headway on.
    const float toGoal = glm::distance(V(ag->npos), destination_);
    const bool walking =
        WantsToWalk() && ag->state == DT_CROWDAGENT_STATE_WALKING && toGoal > radius_;
    if (const bool close = hasTarget_ && toGoal < kCloseToGoal; close != closeToGoal_) {
        closeToGoal_ = close;
        PushParams();
    }
    // The squeeze ends once clear of whoever it squeezed past: left overlapping someone, the
    // avoidance finds every velocity blocked and holds it there.
    if (squeezing_ &&
        (!walking || (glm::distance(at, squeezeFrom_) >= kSqueezeDistance && !Overlapping())))
        SetSqueezing(false);
    if (!walking || glm::distance(at, watchFrom_) >= kStuckProgress) {
        watchFrom_ = at;
        watchSeconds_ = 0.0f;
        SetHeld(false);
        if (!walking) repathedLast_ = false;
        return;
    }
    watchSeconds_ += dt;
    SetHeld(watchSeconds_ >= kSqueezeSeconds);
    if (!squeezing_ && watchSeconds_ >= kSqueezeSeconds && SomeoneInTheWay()) {
        squeezeFrom_ = at;
        ++squeezes_;
        SetSqueezing(true);
    }
    if (watchSeconds_ < kStuckSeconds) return;
    ++stuckRecoveries_;
    const glm::vec3 goal = destination_;
    // Where the jams are: the line names the nearest neighbour, which a jam is usually about.
    float nearest = 1e9f;
    for (int i = 0; i < ag->nneis; ++i) {
        const dtCrowdAgent* o = crowd_->crowd()->getAgent(ag->neis[i].idx);
        nearest = std::min(nearest, glm::distance(Level(V(o->npos)), Level(V(ag->npos))));
    }
    const std::string near =
        ag->nneis > 0 ? fmt::format("{} neighbours, nearest {:.1f} m away", ag->nneis, nearest)
                      : "nobody near";
    if (!repathedLast_) {
        log::Info("NavMeshAgent '{}': stuck at ({:.1f}, {:.1f}, {:.1f}), {}; planning anew",
                  gameObject().name(), at.x, at.y, at.z, near);
        Place(*crowd_, at);  // a fresh corridor from where it stands
    } else {
        log::Info("NavMeshAgent '{}': stuck at ({:.1f}, {:.1f}, {:.1f}), {}; back onto the navmesh",
                  gameObject().name(), at.x, at.y, at.z, near);
        Warp(at);
        SetDestination(goal);
    }
    repathedLast_ = !repathedLast_;
    watchFrom_ = transform().position();
    watchSeconds_ = 0.0f;
}

bool NavMeshAgent::SomeoneInTheWay() const {
    const dtCrowdAgent* ag = crowd_->crowd()->getAgent(index_);
    const glm::vec3 at = Level(V(ag->npos));
    // Ahead is along its corridor, not its velocity: held still by the others' push, an agent
    // has no velocity to look along.
    const glm::vec3 ahead =
        ag->ncorners > 0 ? math::SafeNormalize(Level(V(ag->cornerVerts)) - at) : glm::vec3(0.0f);
    if (ahead == glm::vec3(0.0f)) return false;
    for (int i = 0; i < ag->nneis; ++i) {
        const dtCrowdAgent* o = crowd_->crowd()->getAgent(ag->neis[i].idx);
        const glm::vec3 to = Level(V(o->npos)) - at;
        const float d = glm::length(to);
        if (d > kSqueezeLook || glm::dot(to, ahead) <= 0.0f) continue;  // far, or behind
        // Standing, or not going our way: waiting behind it gets nowhere. One walking ahead
        // the same way (a queue at a door) is followed.
        const glm::vec3 v = Level(V(o->vel));
        if (glm::dot(v, ahead) < 0.5f * glm::length(v) || glm::length(v) < 0.1f) return true;
    }
    return false;
}

bool NavMeshAgent::Overlapping() const {
    dtCrowd& crowd = *crowd_->crowd();
    const dtCrowdAgent* ag = crowd.getAgent(index_);
    // A squeezing agent has no neighbour list of its own: ask the crowd's grid.
    unsigned short ids[16];
    const float r = 2.0f * radius_;
    const int n = crowd.getGrid()->queryItems(ag->npos[0] - r, ag->npos[2] - r, ag->npos[0] + r,
                                              ag->npos[2] + r, ids, 16);
    for (int i = 0; i < n; ++i) {
        const dtCrowdAgent* o = crowd.getAgent(ids[i]);
        if (o == ag || !o->active) continue;
        if (glm::distance(Level(V(o->npos)), Level(V(ag->npos))) < radius_ + o->params.radius)
            return true;
    }
    return false;
}

void NavMeshAgent::SetHeld(bool on) {
    if (on == held_) return;
    held_ = on;
    PushParams();
}

void NavMeshAgent::SetSqueezing(bool on) {
    squeezing_ = on;
    PushParams();
}

void NavMeshAgent::AfterUpdate(float dt) {
    if (index_ < 0) return;
    const dtCrowdAgent* ag = crowd_->crowd()->getAgent(index_);
    Transform& t = transform();
    const glm::vec3 pos = V(ag->npos);
    // An agent standing still leaves its transform alone (a character snapped onto a seat).
    if (glm::distance(pos, t.position()) > 1e-4f && glm::length(V(ag->vel)) > 1e-4f)
        t.SetPosition(pos);
    // Flattened so that slopes do not tilt the body; the speed floor below keeps a near-zero
    // vector from choosing the heading.
    const glm::vec3 flat(ag->vel[0], 0.0f, ag->vel[2]);
    if (updateRotation && glm::length(flat) > 0.1f)
        t.SetRotation(
            math::RotateTowards(t.rotation(), math::LookRotation(flat), angularSpeed * dt));
    // Taken after both writes. Otherwise Navigation would see them as game code moving the agent
    // and place it anew the next frame.
    writtenVersion_ = t.version();
    WatchForStuck(dt);
}

void NavMeshAgent::Inspect(Inspector& in) const {
    in.Field("destination", destination_);
    in.Field("speed", speed_);
    in.Field("isStopped", stopped_);
    in.Field("hasPath", hasPath_);
    in.Field("remainingDistance", remainingDistance());
    in.Field("velocity", velocity());
    in.Field("isOnNavMesh", isOnNavMesh());
    in.Field("radius", radius_);
    in.Field("height", height_);
    in.Field("avoidanceQuality", quality_);
    in.Field("stuckRecoveries", stuckRecoveries_);
    in.Field("squeezes", squeezes_);
}

}  // namespace eng
