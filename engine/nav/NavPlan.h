#pragma once
#include <cstdint>
#include <glm/glm.hpp>

class dtCrowd;

namespace eng {

class NavMesh;

// Plans an agent's whole walk at once. DetourCrowd, asked for a target, first takes a few
// steps of search toward it, walks that partial path and plans the rest from its far end; on
// a town of long polygons (a strip along a fence) those few steps can lead the wrong way and
// the agent walks round the block. Planning the full corridor here (the mesh's own query has
// nodes enough for the whole town) gives the shortest walk from the first frame; the crowd
// then only keeps the corridor up to date as the agent moves.
//
// Call after `dtCrowd::requestMoveTarget` for the same target. False (the crowd's own
// planning stays in charge) when the search fails.
bool PlanCorridor(dtCrowd& crowd, int agent, const NavMesh& mesh, std::uint64_t targetPoly,
                  glm::vec3 target);

}  // namespace eng
