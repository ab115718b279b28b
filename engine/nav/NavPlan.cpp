/*
 * Searches the navmesh from the agent's current corridor polygon to the target polygon and writes
 * the result straight into the Detour agent. Nothing on the agent changes until the search is
 * known to reach the target, so a false return leaves its pending request as it was.
 */
#include "engine/nav/NavPlan.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/NavMesh.h"

namespace eng {

namespace {
constexpr int kMaxPath = 256;  // the crowd's corridors hold this many polygons
}

bool PlanCorridor(dtCrowd& crowd, int agent, const NavMesh& mesh, std::uint64_t targetPoly,
                  glm::vec3 target) {
    dtCrowdAgent* ag = crowd.getEditableAgent(agent);
    if (!ag || !ag->active) return false;
    const dtPolyRef start = ag->corridor.getFirstPoly();
    if (!start) return false;
    dtPolyRef path[kMaxPath];
    int count = 0;
    const dtStatus st =
        mesh.query().findPath(start, dtPolyRef(targetPoly), ag->npos, &target.x,
                              crowd.getFilter(ag->params.queryFilterType), path, &count, kMaxPath);
    // A search that runs out of nodes or path slots can still report success with a path ending
    // short, so the last polygon is compared too.
    if (dtStatusFailed(st) || count == 0 || path[count - 1] != dtPolyRef(targetPoly))
        return false;  // partial: leave it to the crowd's incremental planning
    ag->corridor.setCorridor(&target.x, path, count);
    ag->boundary.reset();
    ag->partial = false;
    ag->targetRef = dtPolyRef(targetPoly);
    dtVcopy(ag->targetPos, &target.x);
    // Marked valid with no replan due, the request is not searched again by the crowd's next
    // update.
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0f;
    return true;
}

}  // namespace eng
