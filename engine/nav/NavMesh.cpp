/*
 * Turns level triangles, or a saved tile, into a Detour mesh that can be queried. Bake cleans the
 * triangles, runs them through Recast's voxel steps and has Detour pack the polygons into one
 * tile; cached bytes skip all that, and both ways lead to FromData. That takes over the buffer,
 * keeps a copy for saving, starts the mesh and the query and runs FindIslands. Nearest and
 * Connected rely on all of this being done, so a NavMesh is handed out only when FromData
 * succeeds.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {

namespace {

// Detour's default query filter passes over polygons whose flags are 0, so Nearest finds only
// polygons that carry this bit.
constexpr unsigned short kWalkFlag = 1;

// Recast's intermediate results, freed whatever happens.
struct BakeParts {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* poly = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~BakeParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
};

}  // namespace

// Both calls accept null, which a FromData that gave up half way relies on. Freeing the mesh also
// frees the tile buffer it took over.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::Bake(const NavGeometry& g, const NavBakeSettings& s) {
    // Clean input: whole triangles with indices in range and finite corners.
    std::vector<float> verts;
    verts.reserve(g.vertices.size() * 3);
    // Non-finite vertices are copied too, so the triangle indices need no renumbering; triangles
    // that use them are dropped below.
    for (glm::vec3 v : g.vertices)
        verts.insert(verts.end(), {v.x, v.y, v.z});
    std::vector<int> tris;
    std::vector<unsigned char> forced;  // 0: never walkable, else the wanted area
    std::size_t dropped = 0;
    const bool hasAreas = g.areas.size() == g.triangleCount();
    if (!g.areas.empty() && !hasAreas)
        log::Warn("navmesh bake: {} areas for {} triangles; areas ignored", g.areas.size(),
                  g.triangleCount());
    // Indices left over after the last whole triangle are ignored and not counted as dropped: with
    // 7 indices the loop runs for 0 and 3.
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t i = g.indices[t + k];
            ok = ok && i < g.vertices.size() && math::IsFinite(g.vertices[i]);
        }
        if (!ok) {
            ++dropped;
            continue;
        }
        tris.insert(tris.end(), {int(g.indices[t]), int(g.indices[t + 1]), int(g.indices[t + 2])});
        // Areas over 63, Recast's highest, are cut to 63; 0 stays 0.
        forced.push_back(hasAreas ? std::min<unsigned char>(g.areas[t / 3], RC_WALKABLE_AREA) : 1);
    }
    if (dropped) log::Warn("navmesh bake: {} bad triangles skipped", dropped);
    const int nt = int(tris.size() / 3), nv = int(g.vertices.size());
    if (nt == 0) {
        log::Warn("navmesh bake: no triangles");
        return nullptr;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is not smaller or more
    // agile than asked. The default climb, 0.45 / 0.1 = 4.5, becomes 4 cells, or 0.4 units.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = int(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // The settings are side lengths and Recast wants areas in cells: 2 gives 4 cells, 20 gives
    // 400.
    cfg.minRegionArea = int(s.minRegionSize * s.minRegionSize);
    cfg.mergeRegionArea = int(s.mergeRegionSize * s.mergeRegionSize);
    // Detour's limit; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.detailSampleDistance * s.cellSize;
    cfg.detailSampleMaxError = s.detailSampleMaxError * s.cellHeight;
    // Bounds of the triangles kept: a stray bad vertex must not stretch the grid.
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (int i : tris) {
        lo = glm::min(lo, g.vertices[i]);
        hi = glm::max(hi, g.vertices[i]);
    }
    std::memcpy(cfg.bmin, &lo.x, sizeof cfg.bmin);
    std::memcpy(cfg.bmax, &hi.x, sizeof cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    BakeParts p;
    std::vector<unsigned char> areas(nt, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt,
                            areas.data());
    // Only triangles that passed the slope test take their wanted area, so an area cannot make a
    // steep one walkable. A triangle set to 0 here still goes into the heightfield and blocks.
    for (int t = 0; t < nt; ++t)
        if (areas[t] != RC_NULL_AREA) areas[t] = forced[t];
    bool ok = rcCreateHeightfield(&ctx, *p.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                  cfg.ch) &&
              rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *p.solid,
                                   cfg.walkableClimb);
    if (ok) {
        // These work on the solid heightfield and must come before it is compacted. Low steps over
        // walkable ground become walkable, then ledges and places too low for the agent are struck
        // out.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *p.solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *p.solid);
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid,
                                       *p.chf) &&
             rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.chf) &&
             rcBuildDistanceField(&ctx, *p.chf) &&
             rcBuildRegions(&ctx, *p.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
             rcBuildContours(&ctx, *p.chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                             *p.contours) &&
             rcBuildPolyMesh(&ctx, *p.contours, cfg.maxVertsPerPoly, *p.poly) &&
             rcBuildPolyMeshDetail(&ctx, *p.poly, *p.chf, cfg.detailSampleDist,
                                   cfg.detailSampleMaxError, *p.detail);
    }
    if (!ok || p.poly->npolys == 0) {
        log::Warn("navmesh bake: nothing walkable ({} triangles)", nt);
        return nullptr;
    }
    for (int i = 0; i < p.poly->npolys; ++i)
        p.poly->flags[i] = p.poly->areas[i] != RC_NULL_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = p.poly->verts;
    params.vertCount = p.poly->nverts;
    params.polys = p.poly->polys;
    params.polyAreas = p.poly->areas;
    params.polyFlags = p.poly->flags;
    params.polyCount = p.poly->npolys;
    params.nvp = p.poly->nvp;
    params.detailMeshes = p.detail->meshes;
    params.detailVerts = p.detail->verts;
    params.detailVertsCount = p.detail->nverts;
    params.detailTris = p.detail->tris;
    params.detailTriCount = p.detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    std::memcpy(params.bmin, p.poly->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, p.poly->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        log::Warn("navmesh bake: Detour refused the mesh ({} polygons)", p.poly->npolys);
        return nullptr;
    }
    // Hashes the input as given, bad triangles included, so it equals the key LoadOrBake looks
    // for.
    return FromData(data, size, Key(g, s), s);
}

std::unique_ptr<NavMesh> NavMesh::FromData(unsigned char* data, int size, std::uint64_t key,
                                           const NavBakeSettings& s) {
    std::unique_ptr<NavMesh> m(new NavMesh());
    // Copied before init, because linking the polygons writes into the buffer and the copy should
    // hold the tile as it was built.
    m->data_.assign(data, data + size);
    m->key_ = key;
    m->settings_ = s;
    m->mesh_ = dtAllocNavMesh();
    m->query_ = dtAllocNavMeshQuery();
    if (!m->mesh_ || !m->query_ || dtStatusFailed(m->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);  // not taken over on failure
        log::Warn("navmesh: the tile data is not a valid navmesh");
        return nullptr;
    }
    // From here the mesh owns data, so a failure only has to drop m; freeing data as above would
    // free it twice.
    if (dtStatusFailed(m->query_->init(m->mesh_, 2048))) {
        log::Warn("navmesh: query set-up failed");
        return nullptr;
    }
    m->FindIslands();
    return m;
}

int NavMesh::polygonCount() const {
    // The cast selects the public const getTile; the other overload is private.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

int NavMesh::PolyIndex(std::uint64_t ref) const {
    if (!ref || !mesh_->isValidPolyRef(dtPolyRef(ref))) return -1;
    // The index alone is enough, as there is one tile.
    return int(mesh_->decodePolyIdPoly(dtPolyRef(ref)));
}

// Numbers the connected groups with a flood fill over the tile's links. A polygon is marked when
// pushed, so it is stacked once. With links 0-1, 1-2 and 3-4, the fill from 0 marks 0, 1 and 2 as
// island 0; 1 and 2 are then skipped, and the fill from 3 marks 3 and 4 as island 1.
void NavMesh::FindIslands() {
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    const int n = polygonCount();
    island_.assign(n, -1);
    int next = 0;
    std::vector<int> stack;
    for (int start = 0; start < n; ++start) {
        if (island_[start] >= 0) continue;
        island_[start] = next;
        stack.push_back(start);
        while (!stack.empty()) {
            const dtPoly& poly = tile->polys[stack.back()];
            stack.pop_back();
            for (unsigned l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
                const int other = PolyIndex(tile->links[l].ref);
                if (other >= 0 && other < n && island_[other] < 0) {
                    island_[other] = next;
                    stack.push_back(other);
                }
            }
        }
        ++next;
    }
}

bool NavMesh::Connected(std::uint64_t a, std::uint64_t b) const {
    // An invalid or zero reference has index -1 and counts as unconnected.
    const int ia = PolyIndex(a), ib = PolyIndex(b);
    return ia >= 0 && ib >= 0 && ia < int(island_.size()) && ib < int(island_.size()) &&
           island_[ia] == island_[ib];
}

std::optional<NavMesh::Location> NavMesh::Nearest(glm::vec3 p, glm::vec3 halfExtents) const {
    if (!math::IsFinite(p)) return std::nullopt;
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float out[3];
    const float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    const float pos[3] = {p.x, p.y, p.z};
    // Detour reports success with a zero ref when the box holds no polygon, hence the second test.
    if (dtStatusFailed(query_->findNearestPoly(pos, ext, &filter, &ref, out)) || !ref)
        return std::nullopt;
    return Location{ref, {out[0], out[1], out[2]}};
}

void NavMesh::DebugDraw(DebugLines& lines) const {
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    if (!tile || !tile->header) return;
    const glm::vec4 colour{0.1f, 0.8f, 0.9f, 1.0f};
    const glm::vec3 lift{0.0f, 0.05f, 0.0f};  // above the floor so it is not hidden
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        for (int k = 0; k < poly.vertCount; ++k) {
            const float* a = &tile->verts[poly.verts[k] * 3];
            // The modulo joins the last corner to the first.
            const float* b = &tile->verts[poly.verts[(k + 1) % poly.vertCount] * 3];
            lines.Add(glm::vec3(a[0], a[1], a[2]) + lift, glm::vec3(b[0], b[1], b[2]) + lift,
                      colour);
        }
    }
}

}  // namespace eng
