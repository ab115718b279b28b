"""Walking distances over the level, for choosing places by how far a character walks to them.

A grid of 0.5 m cells on two levels, the ground and the school's upper floor, built from the
level's solids the way the navmesh sees them: walls block (their doorways do not), solid boxes
that stand in a character's way block, floors and painted ground do not. Stairs are links
between a ground cell and an upper cell with the flight's length as their cost. Distances come
from Dijkstra over the cells (8 neighbours), so they follow doorways, corridors and stairs, not
the straight line: close enough to the baked navmesh's paths to rank houses by distance.
"""
import heapq
import math

CELL = 0.5
CLEARANCE = 0.3  # a character's radius: walls and furniture keep it this far away
SQRT2 = math.sqrt(2.0)


class WalkGrid:
    def __init__(self, geometry, area, levels, upper_floor, links):
        """`area`: (x0, z0, x1, z1) of the grid; `levels`: walking heights (ground, upper);
        `upper_floor`: rectangles (x0, z0, x1, z1) walkable on the upper level;
        `links`: ((x, z) on the ground, (x, z) upstairs, length) for each flight of stairs."""
        self.x0, self.z0, x1, z1 = area
        self.nx = int(math.ceil((x1 - self.x0) / CELL))
        self.nz = int(math.ceil((z1 - self.z0) / CELL))
        self.levels = levels
        n = self.nx * self.nz
        self.free = [bytearray(b"\x01") * n, bytearray(n)]
        for rx0, rz0, rx1, rz1 in upper_floor:
            self._fill(1, rx0, rz0, rx1, rz1, 1)
        for g in geometry:
            self._block(g)
        self.links = {}
        for ground, upper, length in links:
            a, b = self.cell(0, *ground), self.cell(1, *upper)
            self.links.setdefault(a, []).append((b, length))
            self.links.setdefault(b, []).append((a, length))

    def cell(self, level, x, z):
        i = min(self.nx - 1, max(0, int((x - self.x0) / CELL)))
        k = min(self.nz - 1, max(0, int((z - self.z0) / CELL)))
        return level * self.nx * self.nz + k * self.nx + i

    def _fill(self, level, x0, z0, x1, z1, value):
        i0, i1 = int((x0 - self.x0) / CELL), int(math.ceil((x1 - self.x0) / CELL))
        k0, k1 = int((z0 - self.z0) / CELL), int(math.ceil((z1 - self.z0) / CELL))
        grid = self.free[level]
        for k in range(max(0, k0), min(self.nz, k1)):
            for i in range(max(0, i0), min(self.nx, i1)):
                grid[k * self.nx + i] = value

    def _level_of(self, y):
        for level, h in enumerate(self.levels):
            if abs(y - h) < 0.5:
                return level
        return None

    def _block(self, g):
        if not g.get("block", True):
            return
        if g["type"] == "wall":
            level = self._level_of(g["base"])
            if level is not None:
                self._block_wall(level, g)
            return
        mn, mx = g["min"], g["max"]
        for level, h in enumerate(self.levels):
            # In the way: reaches above a step's height and starts below head height.
            if mx[1] > h + 0.45 and mn[1] < h + 1.6:
                if g["type"] == "box" and g.get("walk") and mx[1] > h + 1.6:
                    continue
                self._fill(level, mn[0] - CLEARANCE, mn[2] - CLEARANCE,
                           mx[0] + CLEARANCE, mx[2] + CLEARANCE, 0)

    def _block_wall(self, level, g):
        (ax, az), (bx, bz) = g["from"], g["to"]
        length = math.hypot(bx - ax, bz - az)
        if length == 0:
            return
        cuts = sorted((o["at"] - o["width"] / 2, o["at"] + o["width"] / 2) for o in g["openings"])
        stretches, start = [], 0.0
        for a, b in cuts:
            if a > start:
                stretches.append((start, a))
            start = max(start, b)
        if start < length:
            stretches.append((start, length))
        reach = g["thickness"] / 2 + CLEARANCE
        dx, dz = (bx - ax) / length, (bz - az) / length
        grid = self.free[level]
        for s0, s1 in stretches:
            px0, pz0 = ax + dx * s0, az + dz * s0
            px1, pz1 = ax + dx * s1, az + dz * s1
            i0 = int((min(px0, px1) - reach - self.x0) / CELL)
            i1 = int((max(px0, px1) + reach - self.x0) / CELL) + 1
            k0 = int((min(pz0, pz1) - reach - self.z0) / CELL)
            k1 = int((max(pz0, pz1) + reach - self.z0) / CELL) + 1
            for k in range(max(0, k0), min(self.nz, k1)):
                cz = self.z0 + (k + 0.5) * CELL
                for i in range(max(0, i0), min(self.nx, i1)):
                    cx = self.x0 + (i + 0.5) * CELL
                    t = min(s1, max(s0, (cx - ax) * dx + (cz - az) * dz))
                    if math.hypot(cx - (ax + dx * t), cz - (az + dz * t)) < reach:
                        grid[k * self.nx + i] = 0

    def distances(self, level, x, z):
        """Walking distance from (x, z) on `level` to every cell (math.inf where unreachable)."""
        n = self.nx * self.nz
        dist = [math.inf] * (2 * n)
        start = self.cell(level, x, z)
        dist[start] = 0.0
        heap = [(0.0, start)]
        steps = [(1, 0, 1.0), (-1, 0, 1.0), (0, 1, 1.0), (0, -1, 1.0),
                 (1, 1, SQRT2), (1, -1, SQRT2), (-1, 1, SQRT2), (-1, -1, SQRT2)]
        while heap:
            d, c = heapq.heappop(heap)
            if d > dist[c]:
                continue
            lv, rest = divmod(c, n)
            k, i = divmod(rest, self.nx)
            grid = self.free[lv]
            for di, dk, cost in steps:
                ii, kk = i + di, k + dk
                if 0 <= ii < self.nx and 0 <= kk < self.nz and grid[kk * self.nx + ii]:
                    # No corner cutting: a diagonal step needs both sides free.
                    if di and dk and not (grid[k * self.nx + ii] and grid[kk * self.nx + i]):
                        continue
                    nc = lv * n + kk * self.nx + ii
                    nd = d + cost * CELL
                    if nd < dist[nc]:
                        dist[nc] = nd
                        heapq.heappush(heap, (nd, nc))
            for nc, length in self.links.get(c, ()):
                if d + length < dist[nc]:
                    dist[nc] = d + length
                    heapq.heappush(heap, (d + length, nc))
        return lambda lv, px, pz: dist[self.cell(lv, px, pz)]
