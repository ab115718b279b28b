// The baseline the navigation benchmarks compare against: agents walking between random
// targets and casting two 48-unit rays each per frame (ahead and to the right) against the
// level's triangles, on DetourCrowd and Bullet directly with nothing of ours in between, with
// the library's default avoidance settings.
#pragma once
#include <DetourCrowd.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

// The size and speed of the direct column's agents.
struct DirectAgent {
    float radius = 0.4f, height = 1.8f, speed = 2.0f;
};

// Everything slow or random happens in the constructor, and Frame() then advances one step, so
// callers time Frame() alone. Index i names the same agent in ids, targets, pos and fwd, and those
// vectors keep their size after construction.
struct DirectCrowd {
    static constexpr float kRay = 48.0f;
    static constexpr float kDt = 1.0f / 60.0f;
    using PointFn = std::function<glm::vec3(std::mt19937&)>;

    std::unique_ptr<eng::NavMesh> mesh;
    // Owned by hand. The destructor body frees it before the members go, so the mesh it was
    // initialised with is still alive then.
    dtCrowd* crowd = dtAllocCrowd();
    std::mt19937 rng{7};
    PointFn randomPoint;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    // Bullet's vertex array keeps pointers into verts and tris instead of copying them, so neither
    // may be resized or freed while the shape is in use.
    std::vector<btScalar> verts;
    std::vector<int> tris;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    btCollisionObject level;
    std::vector<int> ids;
    std::vector<glm::vec3> targets;
    std::vector<glm::vec3> pos, fwd;
    // Running total since construction, warm-up included; a frame adds at most two per agent.
    int hits = 0;
    int agentCount;
    float eyeHeight;

    // The shape parameter hides the member of the same name, hence this->shape below.
    DirectCrowd(const eng::NavGeometry& g, const std::filesystem::path& cache, int agents,
                PointFn points, const eng::NavBakeSettings& bake = {}, DirectAgent shape = {})
        : randomPoint(std::move(points)), agentCount(agents), eyeHeight(shape.height - 0.2f) {
        mesh = eng::NavMesh::LoadOrBake(g, bake, cache);
        crowd->init(std::max(agentCount, eng::NavCrowd::kFirstCapacity), 2.0f, &mesh->detour());
        for (glm::vec3 v : g.vertices)
            verts.insert(verts.end(), {v.x, v.y, v.z});
        tris.assign(g.indices.begin(), g.indices.end());
        array = std::make_unique<btTriangleIndexVertexArray>(
            int(tris.size() / 3), tris.data(), 3 * sizeof(int), int(g.vertices.size()),
            verts.data(), 3 * sizeof(btScalar));
        this->shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
        level.setCollisionShape(this->shape.get());
        world.addCollisionObject(&level);
        for (int i = 0; i < agentCount; ++i) {
            // Nearest() gives nothing when no mesh is close to the point, so it draws again. The
            // point function must be able to reach the mesh.
            auto at = mesh->Nearest(randomPoint(rng));
            while (!at)
                at = mesh->Nearest(randomPoint(rng));
            dtCrowdAgentParams p{};
            p.radius = shape.radius;
            p.height = shape.height;
            p.maxAcceleration = 8.0f;
            p.maxSpeed = shape.speed;
            // Both ranges scale with the radius: 0.3 gives a query range of 3.6 and a path
            // optimisation range of 9.
            p.collisionQueryRange = shape.radius * 12;
            p.pathOptimizationRange = shape.radius * 30;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                            DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                            DT_CROWD_SEPARATION;
            p.obstacleAvoidanceType = 3;
            p.separationWeight = 2.0f;
            // The crowd's capacity is at least agentCount, so a free slot is left for each agent.
            ids.push_back(crowd->addAgent(&at->point.x, &p));
            // The target starts at the agent's own position, so the first Frame() counts it as
            // arrived and asks for a real one.
            targets.push_back(at->point);
            pos.push_back(at->point);
            fwd.push_back({0, 0, 1});
        }
        // Two simulated seconds of walking, so timing starts with agents already on their way.
        for (int i = 0; i < 120; ++i)
            Frame();
    }
    ~DirectCrowd() { dtFreeCrowd(crowd); }
    DirectCrowd(const DirectCrowd&) = delete;
    DirectCrowd& operator=(const DirectCrowd&) = delete;

    void Frame() {
        for (int i = 0; i < agentCount; ++i) {
            const dtCrowdAgent* a = crowd->getAgent(ids[i]);
            if (glm::distance(pos[i], targets[i]) < 0.5f ||
                a->targetState == DT_CROWDAGENT_TARGET_NONE) {
                // If the point misses the mesh, the old target stays and the next frame tries
                // again.
                if (auto t = mesh->Nearest(randomPoint(rng))) {
                    crowd->requestMoveTarget(ids[i], t->poly, &t->point.x);
                    targets[i] = t->point;
                }
            }
        }
        crowd->update(kDt, nullptr);
        for (int i = 0; i < agentCount; ++i) {
            const dtCrowdAgent* a = crowd->getAgent(ids[i]);
            pos[i] = {a->npos[0], a->npos[1], a->npos[2]};
            const glm::vec3 v(a->vel[0], 0, a->vel[2]);
            // An almost standing agent keeps its last heading, which also avoids normalising a
            // zero vector.
            if (glm::length(v) > 0.1f) fwd[i] = glm::normalize(v);
            // A quarter turn in the ground plane: facing (0, 0, 1) gives right (1, 0, 0).
            const glm::vec3 right(fwd[i].z, 0, -fwd[i].x);
            const btVector3 eye(pos[i].x, pos[i].y + eyeHeight, pos[i].z);
            for (glm::vec3 d : {fwd[i], right}) {
                const btVector3 to = eye + btVector3(d.x, d.y, d.z) * kRay;
                btCollisionWorld::ClosestRayResultCallback cb(eye, to);
                world.rayTest(eye, to, cb);
                hits += cb.hasHit();
            }
        }
    }
};
