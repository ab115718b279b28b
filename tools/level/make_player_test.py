#!/usr/bin/env python3
"""Writes assets/world/player-test.json, the player's test yard (scene "player-test").

Run by hand after changing the layout:  python3 tools/level/make_player_test.py
The yard uses the town's coordinates round the player's start (-42, 0.68, 46), so the start
place and the fall-out point (-52.15, 0.68, 8.28) both stand on its floor. The player faces -Z:
ahead a low step and a wall, to the camera's left (+X) a chair and a bed, to its right a pool.
"""
import json
import os

G = 0.68  # the floor's top, as the town's ground
LAYER_GROUND, LAYER_WALL, LAYER_FLOOR = 13, 17, 19


def box(name, mn, mx, mat, layer, walk=False, block=True):
    return {"type": "box", "name": name, "min": mn, "max": mx, "material": mat,
            "layer": layer, "walk": walk, "block": block}


level = {
    "format": "vornet-level", "version": 1, "name": "player-test",
    "materials": {"grass": [0.36, 0.58, 0.3], "stairs": [0.65, 0.65, 0.68],
                  "schoolwall": [0.93, 0.9, 0.82], "water": [0.25, 0.55, 0.8],
                  "desk": [0.6, 0.45, 0.3], "chair": [0.5, 0.36, 0.24],
                  "tile": [0.85, 0.88, 0.9], "line": [0.95, 0.95, 0.95]},
    "geometry": [
        box("Ground", [-80, G - 1.0, 0], [-4, G, 80], "grass", LAYER_GROUND, walk=True),
        # Low enough (0.25) to be walked up without a jump.
        box("Step", [-46, G, 38], [-38, G + 0.25, 41], "stairs", LAYER_FLOOR, walk=True),
        box("Wall", [-52, G, 29.8], [-32, G + 3.0, 30.2], "schoolwall", LAYER_WALL),
        box("PoolDeck", [-64, G, 40], [-52, G + 0.005, 52], "tile", LAYER_GROUND, block=False),
        box("PoolWater", [-62, G + 0.006, 42], [-54, G + 0.02, 50], "water", LAYER_GROUND,
            block=False),
        # The chair is drawn only, as the school's chairs are; one sits at its seat point.
        box("ChairSeat", [-34.22, G + 0.42, 45.78], [-33.78, G + 0.47, 46.22], "chair",
            LAYER_FLOOR, block=False),
        box("ChairBack", [-34.22, G + 0.47, 45.74], [-33.78, G + 0.95, 45.8], "chair",
            LAYER_FLOOR, block=False),
        # The bed frame is solid, as the town's is; the pillow at the head's end (-X).
        box("BedFrame", [-30, G, 41], [-26, G + 0.5, 43], "desk", LAYER_FLOOR),
        box("Pillow", [-29.8, G + 0.5, 41.3], [-29.0, G + 0.62, 42.7], "tile", LAYER_FLOOR,
            block=False),
    ],
    "places": {},
    "zones": [
        # Four units high, so that a jump inside stays inside.
        {"tag": "Pool", "name": "PoolWaterZone", "min": [-62, G - 0.5, 42],
         "max": [-54, G + 4.0, 50]},
        {"tag": "Chair", "name": "PlayerSeatZone", "min": [-34.5, G, 45.5],
         "max": [-33.5, G + 1.5, 46.5]},
        {"tag": "Bed", "name": "BedZone", "min": [-30.5, G, 40.5], "max": [-25.5, G + 2.0, 45.0]},
    ],
    "spawns": [
        {"kind": "player_seat", "name": "PlayerSeat", "pos": [-34.0, G, 46.0], "yaw": 0},
        {"kind": "bed", "name": "PlayerBed", "pos": [-28.0, G, 42.0], "yaw": 90},
    ],
    "props": [], "signs": [],
}
out = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "world", "player-test.json")
with open(out, "w", encoding="utf-8") as f:
    json.dump(level, f, indent=1)
    f.write("\n")
print(f"wrote {os.path.normpath(out)}")
