#!/usr/bin/env python3
"""Writes assets/world/town.json, the school town, from the layout below.

Run by hand after changing the layout:  python3 tools/level/make_town.py
The output is committed; the level check (tests/world) validates it.
North is +z, east is +x. Ground and the town floor are at height 0.68, the school's upper
floor at 6.2.
"""
import json
import math
import os
import random

import walk_grid

G = 0.68        # walkable height of the ground
UP = 6.2        # walkable height of the upper floors
STOREY = 5.32   # clear height of a storey
LAYER_GROUND, LAYER_WALL, LAYER_FLOOR, LAYER_ZONE = 13, 17, 19, 2

geometry, zones, spawns, props, signs = [], [], [], [], []
places = {}


def r2(v):
    return round(v, 3)


def box(name, mn, mx, mat, layer=LAYER_FLOOR, walk=False, block=True):
    geometry.append({"type": "box", "name": name, "min": [r2(v) for v in mn],
                     "max": [r2(v) for v in mx], "material": mat, "layer": layer,
                     "walk": walk, "block": block})


def slab(name, x0, z0, x1, z1, top, mat, layer=LAYER_FLOOR, thick=0.2):
    box(name, (x0, top - thick, z0), (x1, top, z1), mat, layer, walk=True)


def overlay(name, x0, z0, x1, z1, mat):
    # Painted ground (roads, courts): drawn only; the ground below carries the walking.
    box(name, (x0, G, z0), (x1, G + 0.005, z1), mat, LAYER_GROUND, walk=False, block=False)


def ramp(name, x0, z0, x1, z1, low, high, rises, mat):
    # A solid wedge whose top climbs from `low` to `high` toward `rises`.
    geometry.append({"type": "ramp", "name": name, "min": [r2(x0), r2(low - 0.2), r2(z0)],
                     "max": [r2(x1), r2(high), r2(z1)], "low": r2(low), "rises": rises,
                     "material": mat,
                     "layer": LAYER_FLOOR})


def wall(name, a, b, base, height, mat, openings=(), thick=0.3, layer=LAYER_WALL):
    geometry.append({"type": "wall", "name": name, "from": [r2(a[0]), r2(a[1])],
                     "to": [r2(b[0]), r2(b[1])], "base": r2(base), "height": r2(height),
                     "thickness": thick, "material": mat, "layer": layer,
                     "openings": [{"at": r2(o[0]), "width": r2(o[1]), "height": r2(o[2])}
                                  for o in openings]})


def decor(name, mn, mx, mat):
    # Seen but neither walked on nor solid: window panes, sills, chairs, awnings.
    box(name, mn, mx, mat, LAYER_WALL, walk=False, block=False)


def gable(name, x0, z0, x1, z1, eave, ridge, mat, along="x", block=True):
    # A pitched roof of two wedges meeting at the ridge, which runs along `along`.
    for half, rises in ((0, "+"), (1, "-")):
        if along == "x":
            zm = (z0 + z1) / 2
            za, zb = (z0, zm) if half == 0 else (zm, z1)
            mn, mx, axis = (x0, eave - 0.25, za), (x1, ridge, zb), "z"
        else:
            xm = (x0 + x1) / 2
            xa, xb = (x0, xm) if half == 0 else (xm, x1)
            mn, mx, axis = (xa, eave - 0.25, z0), (xb, ridge, z1), "x"
        geometry.append({"type": "ramp", "name": f"{name}{half}", "min": [r2(v) for v in mn],
                         "max": [r2(v) for v in mx], "low": r2(eave), "rises": rises + axis,
                         "material": mat, "layer": LAYER_WALL, "walk": False, "block": block})


pane_count = [0]


def pane(mat):
    # Every third pane stays dark at night ("glassunlit"): a town with every window lit looks
    # like a picture, not a place.
    pane_count[0] += 1
    return "glassunlit" if mat == "glass" and pane_count[0] % 3 == 0 else mat


def windows_x(name, x0, x1, z, base, count, mat="glass", sill=1.0, h=1.6, w=1.8, skip=()):
    # A row of panes through a wall along x at z, showing on both faces, evenly spaced.
    step = (x1 - x0) / count
    for k in range(count):
        cx = x0 + step * (k + 0.5)
        if any(abs(cx - s) < w / 2 + 1.6 for s in skip):
            continue
        decor(f"{name}Win{k}", (cx - w / 2, base + sill, z - 0.2), (cx + w / 2, base + sill + h, z + 0.2), pane(mat))
        decor(f"{name}Sill{k}", (cx - w / 2 - 0.1, base + sill - 0.12, z - 0.26), (cx + w / 2 + 0.1, base + sill, z + 0.26), "trim")


def windows_z(name, z0, z1, x, base, count, mat="glass", sill=1.0, h=1.6, w=1.8, skip=()):
    step = (z1 - z0) / count
    for k in range(count):
        cz = z0 + step * (k + 0.5)
        if any(abs(cz - s) < w / 2 + 1.6 for s in skip):
            continue
        decor(f"{name}Win{k}", (x - 0.2, base + sill, cz - w / 2), (x + 0.2, base + sill + h, cz + w / 2), pane(mat))
        decor(f"{name}Sill{k}", (x - 0.26, base + sill - 0.12, cz - w / 2 - 0.1), (x + 0.26, base + sill, cz + w / 2 + 0.1), "trim")


def prop(kind, x, y, z, yaw=0.0, scale=None, detail=0):
    # Dressing drawn in instanced batches; `detail` 0 shows at every graphics setting, 1 from
    # medium, 2 only at high.
    p = {"kind": kind, "pos": [r2(x), r2(y), r2(z)], "yaw": r2(yaw), "detail": detail}
    if scale is not None:
        p["scale"] = [r2(v) for v in scale] if isinstance(scale, (list, tuple)) else r2(scale)
    props.append(p)


def sign(text, x, y, z, yaw, w, h, colour, ink=(1.0, 1.0, 1.0)):
    # A board with Chinese text, 6 cm deep, centred at pos; at yaw 0 its face looks along +z
    # (yaw 180: along -z), like every prop.
    signs.append({"text": text, "pos": [r2(x), r2(y), r2(z)], "yaw": r2(yaw),
                  "size": [r2(w), r2(h)], "colour": list(colour), "ink": list(ink)})


def place(lst, x, y, z, yaw=0.0):
    places.setdefault(lst, []).append([r2(x), r2(y), r2(z), r2(yaw)])


def zone(tag, x0, y0, z0, x1, y1, z1, no=None, name=None):
    z = {"tag": tag, "name": name or tag, "min": [r2(x0), r2(y0), r2(z0)],
         "max": [r2(x1), r2(y1), r2(z1)]}
    if no is not None:
        z["no"] = no
    zones.append(z)


def spawn(kind, x, y, z, yaw=0.0, name=None, **extra):
    s = {"kind": kind, "name": name or kind, "pos": [r2(x), r2(y), r2(z)], "yaw": r2(yaw)}
    s.update(extra)
    spawns.append(s)


def door(kind, x, y, z, yaw, name, width=1.8):
    spawn(kind, x, y, z, yaw, name, width=width)


materials = {
    "grass": [0.36, 0.58, 0.30], "asphalt": [0.28, 0.28, 0.30], "sidewalk": [0.70, 0.68, 0.64],
    "schoolwall": [0.93, 0.90, 0.82], "schoolroof": [0.45, 0.30, 0.25],
    "floor": [0.72, 0.58, 0.42], "corridor": [0.80, 0.78, 0.74], "stairs": [0.65, 0.65, 0.68],
    "desk": [0.60, 0.45, 0.30], "board": [0.15, 0.30, 0.20], "field": [0.30, 0.62, 0.28],
    "court": [0.70, 0.40, 0.30], "water": [0.25, 0.55, 0.85], "sand": [0.85, 0.78, 0.55],
    "house": [0.85, 0.80, 0.70], "houseroof": [0.55, 0.25, 0.22], "shop": [0.80, 0.85, 0.90],
    "police": [0.25, 0.35, 0.70], "fence": [0.62, 0.64, 0.64], "soil": [0.45, 0.33, 0.22],
    "tatami": [0.78, 0.75, 0.50], "gym": [0.80, 0.80, 0.86], "brick": [0.62, 0.32, 0.25],
    "tile": [0.85, 0.92, 0.95], "line": [0.95, 0.95, 0.95],
    "glass": [0.52, 0.68, 0.80], "glassunlit": [0.50, 0.66, 0.78], "trim": [0.72, 0.70, 0.66], "door": [0.42, 0.28, 0.18],
    "chair": [0.50, 0.36, 0.24], "roofblue": [0.32, 0.40, 0.52], "roofgreen": [0.30, 0.46, 0.42],
    "awningred": [0.82, 0.26, 0.22], "awningblue": [0.20, 0.48, 0.72],
    "awninggold": [0.92, 0.68, 0.22], "awninggreen": [0.24, 0.58, 0.36], "metal": [0.55, 0.57, 0.60],
    "skyline": [0.60, 0.64, 0.72], "skylinedark": [0.46, 0.50, 0.60], "hill": [0.34, 0.50, 0.38],
    "cabinet": [0.62, 0.64, 0.60], "pillar": [0.80, 0.78, 0.74],
    "fargrass": [0.33, 0.52, 0.30], "housepink": [0.88, 0.76, 0.72], "houseblue": [0.74, 0.80, 0.84],
}

# --- ground and streets --------------------------------------------------------------------
# The ground reaches past the pool and the gym on the east and behind the school on the north,
# where the students' houses stand (see "houses round the school grounds" below).
TOWN_X1, TOWN_Z1 = 160.0, 200.0
box("Ground", (-200, G - 1.0, -220), (TOWN_X1, G, TOWN_Z1), "grass", LAYER_GROUND, walk=True)
overlay("MainStreet", -200, -50, TOWN_X1, -40, "asphalt")
overlay("HomeStreet", -200, -188, TOWN_X1, -178, "asphalt")
# The avenue runs between the Store and the drug store, clear of both walls (the level check
# refuses a road under a building); the houses leave room for both avenues.
AVENUE_X0, AVENUE_X1 = -19.8, -12.2
overlay("Avenue", AVENUE_X0, -178, AVENUE_X1, -50, "asphalt")
overlay("WestAvenue", -160, -178, -150, 100, "asphalt")
# The walk from the gate to the school passes east of the gathering ground; painted ground
# never overlaps other paint at the same height (the level check refuses it: it flickers).
overlay("SchoolWalk", -56, -38, -28, -14, "sidewalk")
overlay("SchoolWalkEast", -36, -14, -28, 26, "sidewalk")
overlay("SchoolWalkNorth", -56, 26, -28, 78, "sidewalk")
for k, (x0, x1) in enumerate([(-200, -160), (-150, AVENUE_X0), (AVENUE_X1, TOWN_X1)]):
    overlay(f"MainStreetSouthWalk{k}", x0, -53, x1, -50, "sidewalk")
for k, (x0, x1) in enumerate([(-200, -160), (-150, -56), (-28, TOWN_X1)]):
    overlay(f"MainStreetNorthWalk{k}", x0, -40, x1, -38, "sidewalk")


def marking(name, x0, z0, x1, z1):
    # Paint on paint: 1.5 cm above the road, apart enough for the depth buffer.
    box(name, (x0, G + 0.015, z0), (x1, G + 0.02, z1), "line", LAYER_GROUND, walk=False, block=False)


for k in range(59):  # dashed centre lines
    x = -197.0 + 6.0 * k
    if not -48 < x < -34 and not -26 < x < -12 and not -162 < x < -148:
        marking(f"MainStreetDash{k}", x, -45.1, x + 3.0, -44.9)
    if not -26 < x < -12 and not -162 < x < -148:
        marking(f"HomeStreetDash{k}", x, -183.1, x + 3.0, -182.9)
for k in range(20):
    z = -175.0 + 6.0 * k
    if z + 3 < -63:
        marking(f"AvenueDash{k}", -16.1, z, -15.9, z + 3.0)
for k in range(8):  # the zebra crossing in front of the school gate
    x = -47.0 + 1.2 * k
    marking(f"GateCrossing{k}", x, -49.5, x + 0.6, -40.5)
for k in range(8):  # and one over the avenue where it leaves the main street
    z = -62.0 + 1.2 * k
    marking(f"AvenueCrossing{k}", AVENUE_X0 + 0.5, z, AVENUE_X1 - 0.5, z + 0.6)

# --- school fence and gate (south side of the grounds) ----------------------------------------
wall("FenceWest", (-70, -30), (-50, -30), G, 1.8, "fence", thick=0.2)
wall("FenceEast", (-34, -30), (TOWN_X1, -30), G, 1.8, "fence", thick=0.2)
spawn("gate", -42, G, -30, 0, "SchoolGate", openTo=[-58.0, G, -30.0])
for k, x in enumerate((-50.55, -33.45)):
    decor(f"GatePillar{k}", (x - 0.65, G, -30.6), (x + 0.65, G + 2.8, -29.4), "pillar")
sign("市立青城高级中学", -58.0, G + 1.1, -30.16, 180, 6.0, 0.7, (0.92, 0.90, 0.84), (0.15, 0.15, 0.18))

# --- the school: two storeys, seven bays, stair towers at both ends ---------------------------
SX0, SX1, SZ0, SZ1 = -36.0, 66.0, 80.0, 116.0
CORR = 86.0                                     # corridor z 80..86, rooms to the north
BACK_DOOR_IN = 1.2                              # a back door's centre from its room's west wall
bays = [(-36, -21), (-21, -6), (-6, 9), (9, 24), (24, 39), (39, 54), (54, 66)]
ground_rooms = ["Class1A", "Class1B", "Class1C", "StaffRoom", "ScienceRoom", "Office", "Washroom"]
upper_rooms = ["Class2A", "Class2B", "Class2C", "MusicRoom", "LibraryRoom", "ArtRoom", "ComputerRoom"]


def room_door(bay):
    # The rooms past the classrooms (the club rooms) have 2.4 m doors for the club rush. The
    # classrooms (the first three bays) keep 2 m: with 3.6 m doors two of 1-A's students, off
    # upstairs to their clubs, stood against the wall to 1-B all afternoon (docs/world.md).
    return 2.0 if bay < 3 else 2.4


for floor, base, rooms in ((0, G, ground_rooms), (1, UP, upper_rooms)):
    top = base + STOREY - (0.0 if floor == 0 else 0.2)
    h = top - base
    if floor == 1:
        slab("UpperFloor", SX0, SZ0, SX1, SZ1, UP, "floor")
    else:
        box("GroundFloor", (SX0, G - 0.01, SZ0), (SX1, G + 0.004, SZ1), "floor", LAYER_FLOOR,
            walk=False, block=False)
    entrances = [(16.0, 3.0, 3.0), (60.0, 3.0, 3.0)] if floor == 0 else []
    wall(f"SchoolSouth{floor}", (SX0, SZ0), (SX1, SZ0), base, h, "schoolwall", entrances)
    # The ground-floor classrooms have a back door onto the yard behind the school, beside the
    # blackboard's wall: the canteen and the houses on the north are a short walk from it.
    backs = [(a + BACK_DOOR_IN - SX0, 1.8, 2.4) for a, _ in bays[:3]] if floor == 0 else []
    wall(f"SchoolNorth{floor}", (SX0, SZ1), (SX1, SZ1), base, h, "schoolwall", backs)
    # The corridor opens onto the stair towers across its whole width: at 17:00 a hundred
    # students come back for their bags while those who have them leave, and a narrow doorway
    # with people meeting in it holds both sides up.
    wall(f"SchoolWest{floor}", (SX0, SZ0), (SX0, SZ1), base, h, "schoolwall", [(3.0, 5.0, 2.6)])
    wall(f"SchoolEast{floor}", (SX1, SZ0), (SX1, SZ1), base, h, "schoolwall", [(3.0, 5.0, 2.6)])
    # Corridor wall with a door into every room.
    ops = [((a + b) / 2 - SX0, room_door(k), 2.4) for k, (a, b) in enumerate(bays)]
    wall(f"CorridorWall{floor}", (SX0, CORR), (SX1, CORR), base, h, "schoolwall", ops)
    for a, _ in bays[1:]:
        wall(f"RoomWall{floor}_{a}", (a, CORR), (a, SZ1), base, h, "schoolwall")
    for (a, b), room in zip(bays, rooms):
        door("door_sliding", (a + b) / 2, base, CORR, 0, f"Door{room}", room_door(rooms.index(room)))
    if floor == 0:
        for (a, _), room in zip(bays[:3], rooms):
            door("door_sliding", a + BACK_DOOR_IN, base, SZ1, 0, f"Door{room}Back", 1.8)
    # Classroom windows to the north, corridor windows to the south (not over the entrances),
    # windows between corridor and rooms, and a band of trim where the floors meet.
    for a, b in bays:  # per bay, clear of the walls between the rooms
        back = (a + BACK_DOOR_IN,) if floor == 0 and (a, b) in bays[:3] else ()
        windows_x(f"SchoolNorth{floor}_{a}", a + 0.4, b - 0.4, SZ1, base, 3, h=1.8, w=2.4, skip=back)
        windows_x(f"SchoolSouth{floor}_{a}", a + 0.4, b - 0.4, SZ0, base, 3, h=1.8, w=2.4,
                  skip=(-20.0, 24.0) if floor == 0 else ())
    for (a, b) in bays:
        for k, x in enumerate((a + 1.5, b - 2.6)):
            decor(f"CorridorPane{floor}_{a}_{k}", (x - 0.5, base + 1.4, CORR - 0.2), (x + 0.5, base + 2.3, CORR + 0.2), "glass")
box("SchoolBand", (SX0 - 0.3, UP - 0.3, SZ0 - 0.3), (SX1 + 0.3, UP + 0.1, SZ0 - 0.12), "trim", LAYER_WALL, block=False)
box("SchoolBandNorth", (SX0 - 0.3, UP - 0.3, SZ1 + 0.12), (SX1 + 0.3, UP + 0.1, SZ1 + 0.3), "trim", LAYER_WALL, block=False)
RT = UP + STOREY  # the roof's top
for name, a, b in (("S", (SX0 - 0.25, SZ0 - 0.25), (SX1 + 0.25, SZ0 - 0.25)),
                   ("N", (SX0 - 0.25, SZ1 + 0.25), (SX1 + 0.25, SZ1 + 0.25))):
    wall(f"Parapet{name}", a, b, RT, 1.0, "trim", layer=LAYER_WALL)
for name, x in (("W", SX0 - 0.25), ("E", SX1 + 0.25)):
    wall(f"Parapet{name}", (x, SZ0 - 0.1), (x, SZ1 + 0.1), RT, 1.0, "trim", layer=LAYER_WALL)
decor("RoofStairHouse", (-30, RT, 100), (-24, RT + 3.0, 108), "schoolwall")
decor("RoofTank", (50, RT + 0.6, 104), (56, RT + 3.2, 110), "metal")
decor("RoofTankLegs", (51, RT, 105), (55, RT + 0.6, 109), "fence")
decor("EntranceCanopy", (-24.0, G + 3.4, 76.8), (-16.0, G + 3.7, 79.85), "trim")
decor("EntranceCanopyEast", (20.0, G + 3.4, 76.8), (28.0, G + 3.7, 79.85), "trim")
for k, x in enumerate((-23.6, -16.4, 20.4, 27.6)):
    decor(f"CanopyPost{k}", (x - 0.15, G, 77.0), (x + 0.15, G + 3.4, 77.3), "pillar")
sign("青城高中", -20.0, G + 4.6, SZ0 - 0.17, 180, 6.0, 1.1, (0.18, 0.32, 0.55))
box("Roof", (SX0 - 0.5, UP + STOREY - 0.2, SZ0 - 0.5), (SX1 + 0.5, UP + STOREY, SZ1 + 0.5),
    "roofgreen", LAYER_WALL)
door("door_double_sliding", -20, G, SZ0, 180, "SchoolEntrance", 3.0)
# The school's outdoor speaker for the chime, on the front wall over the entrance, facing the
# yard, the road to the gate and the gathering ground.
spawn("speaker", -20, 7.6, SZ0 - 0.4, 180, "ChaimuPos")
door("door_double_sliding", 24, G, SZ0, 180, "SchoolEntranceEast", 3.0)

for side, tx0, tx1, rx0, rx1 in (("West", -44.0, -36.0, -44.0, -39.0), ("East", 66.0, 74.0, 69.0, 74.0)):
    # A stair tower: a ramp climbing south from z 112 to z 88 and a landing over the corridor.
    ramp(f"Stairs{side}", rx0, 88, rx1, 112, G, UP, "-z", "stairs")
    slab(f"Landing{side}", tx0 + 0.15, 80.15, tx1 - 0.15, 88, UP, "stairs")
    outer = tx0 if side == "West" else tx1
    wall(f"Tower{side}Outer", (outer, 80), (outer, 116), G, 11.0, "schoolwall", [(34.0, 2.4, 2.6)])
    wall(f"Tower{side}South", (tx0, 80), (tx1, 80), G, 11.0, "schoolwall")
    # A door at the foot of the stairs, out to the yard behind the school, in the passage beside
    # the flight: those coming down reach the canteen without going round the building.
    px = (rx1 + tx1) / 2 if side == "West" else (tx0 + rx0) / 2
    wall(f"Tower{side}North", (tx0, 116), (tx1, 116), G, 11.0, "schoolwall", [(px - tx0, 2.6, 2.6)])
    door("door_sliding", px, G, 116, 0, f"Tower{side}BackDoor", 2.6)
    box(f"Tower{side}Roof", (tx0 - 0.5, 11.0, 79.5), (tx1 + 0.5, 11.3, 116.5), "roofgreen", LAYER_WALL)
    windows_z(f"Tower{side}", 82, 114, outer, G, 6, sill=1.4, h=1.4, w=1.2, skip=(114.0,))
    windows_z(f"Tower{side}Up", 82, 114, outer, UP, 6, sill=1.2, h=1.4, w=1.2)

# --- classrooms ---------------------------------------------------------------------------------
SEATS_PER_CLASS = 17
# Seats are listed by StudentNo: entry n is student n's seat in its class's room, the desk of
# its attendance number. The character data says who sits where; seats nobody uses follow.
DATA = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "DATA")
seat_of, class_of = {}, {}
for n in range(101):
    with open(os.path.join(DATA, "StudentData %d.json" % n), encoding="utf-8") as f:
        d = json.load(f)
    seat_of[(d["ClassNo"], d["AttendNo"])] = d["StudentNo"]
    class_of[d["StudentNo"]] = d["ClassNo"]
desks = {}
places["SeatObjList"] = []  # filled after the rooms, but listed where it always was
class_bays = [(0, 0, "Class1A"), (0, 1, "Class1B"), (0, 2, "Class1C"),
              (1, 0, "Class2A"), (1, 1, "Class2B"), (1, 2, "Class2C")]
for c, (floor, bay, room) in enumerate(class_bays):
    a, b = bays[bay]
    cx = (a + b) / 2
    y = G if floor == 0 else UP
    seat = 0
    for row in range(3):
        for col in range(6):
            if seat == SEATS_PER_CLASS:
                break
            x = cx - 5.0 + 2.0 * col
            z = 96.0 + 3.0 * row
            desks[(c, seat)] = (x, y, z)
            box(f"Desk{c}_{seat}", (x - 0.45, y, z + 0.55), (x + 0.45, y + 0.75, z + 1.15), "desk")
            decor(f"ChairSeat{c}_{seat}", (x - 0.22, y + 0.42, z - 0.2), (x + 0.22, y + 0.47, z + 0.22), "chair")
            decor(f"ChairBack{c}_{seat}", (x - 0.22, y + 0.47, z - 0.26), (x + 0.22, y + 0.95, z - 0.2), "chair")
            spawn("chair", x, y, z, 0, f"Chair{c}_{seat}", seat=seat_of.get((c, seat), -1))
            seat += 1
    place("SenseiPositionObjList", cx, y, 111.5, 180)
    box(f"Lectern{c}", (cx - 1.0, y, 112.3), (cx + 1.0, y + 1.1, 113.0), "desk")
    box(f"Blackboard{c}", (cx - 4.0, y + 1.0, 115.55), (cx + 4.0, y + 2.6, 115.8), "board")
    decor(f"BoardFrame{c}", (cx - 4.15, y + 0.9, 115.62), (cx + 4.15, y + 2.7, 115.84), "desk")
    decor(f"BoardLedge{c}", (cx - 4.0, y + 0.92, 115.4), (cx + 4.0, y + 1.0, 115.6), "desk")
    # On the north wall, turned (yaw 180) so its face looks south into the room.
    spawn("clock", cx + 5.5, y + 3.2, 115.7, 180, f"Clock{room}", room=room)
    zone("Location", a, y, CORR, b, y + 3, SZ1, no=10 + c, name=f"Location{room}")
by_student = sorted(desks, key=lambda k: (seat_of[k] if k in seat_of else 1000, k))
for k in by_student:
    place("SeatObjList", *desks[k], 0)
# The player's own seat: the free desk of class 2-B (front row, right).
spawn("player_seat", -8.5, UP, 102.0, 0, "PlayerSeat")
box("PlayerDesk", (-8.95, UP, 102.55), (-8.05, UP + 0.75, 103.15), "desk")
zone("Chair", -9.0, UP, 101.5, -8.0, UP + 1.5, 102.5, name="PlayerSeatZone")

# Staff room: a chair per teacher, around two desks.
a, b = bays[3]
for t in range(6):
    x = a + 3.0 + 2.0 * (t % 3) + (4.5 if t >= 3 else 0)
    place("SenseiChairList", x, G, 100.0 + (t // 3) * 0.0, 0)
    box(f"StaffDesk{t}", (x - 0.5, G, 100.6), (x + 0.5, G + 0.75, 101.3), "desk")
    decor(f"StaffChair{t}", (x - 0.25, G + 0.42, 99.8), (x + 0.25, G + 0.48, 100.3), "chair")
    decor(f"StaffChairBack{t}", (x - 0.25, G + 0.48, 99.7), (x + 0.25, G + 1.0, 99.8), "chair")
for k in range(5):  # filing cabinets along the back wall
    box(f"StaffCabinet{k}", (a + 1.0 + 2.6 * k, G, 114.6), (a + 3.2 + 2.6 * k, G + 1.8, 115.6), "cabinet", LAYER_FLOOR)
zone("Location", a, G, CORR, b, G + 3, SZ1, no=20, name="LocationStaffRoom")

# --- cafeteria and the outdoor terrace ------------------------------------------------------
CX0, CX1, CZ0, CZ1 = -30.0, 10.0, 124.0, 152.0
# The lunch rush comes from the school's back doors and the west stairs: a 6 m front entrance
# and a west door, so the whole school is in within a few minutes of the chime.
wall("CafeSouth", (CX0, CZ0), (CX1, CZ0), G, 4.5, "schoolwall", [(20.0, 6.0, 2.8)])
wall("CafeNorth", (CX0, CZ1), (CX1, CZ1), G, 4.5, "schoolwall")
wall("CafeWest", (CX0, CZ0), (CX0, CZ1), G, 4.5, "schoolwall", [(4.0, 3.0, 2.8)])
wall("CafeEast", (CX1, CZ0), (CX1, CZ1), G, 4.5, "schoolwall", [(14.0, 2.4, 2.6)])
gable("CafeRoof", CX0 - 0.6, CZ0 - 0.6, CX1 + 0.6, CZ1 + 0.6, G + 4.5, G + 7.0, "roofblue")
windows_x("CafeSouth", CX0, CX1, CZ0, G, 8, h=1.8, w=2.6, skip=(-10.0,))
windows_x("CafeNorth", CX0, CX1, CZ1, G, 8, h=1.6, w=2.6)
windows_z("CafeWest", CZ0, CZ1, CX0, G, 5, h=1.8, w=2.6, skip=(CZ0 + 4.0,))
box("CafeCounter", (-26.0, G, 149.4), (-6.0, G + 1.0, 150.4), "trim", LAYER_FLOOR)
# A tiled floor inside, a paved terrace outside: painted ground, the grass below walks.
overlay("CafeFloor", CX0, CZ0, CX1, CZ1, "tile")
overlay("TerraceFloor", 12, 124, 38, 152, "sidewalk")
sign("食堂", -10.0, G + 3.6, CZ0 - 0.17, 180, 3.0, 1.0, (0.70, 0.20, 0.18))
door("door_double_sliding", -10, G, CZ0, 180, "CafeteriaDoor", 6.0)
door("door_double_sliding", CX0, G, CZ0 + 4.0, 270, "CafeteriaWestDoor", 3.0)
zone("Location", CX0, G, CZ0, CX1, G + 3, CZ1, no=2, name="LocationCafeteria")
cafe_spots, terrace_spots = [], []
for t in range(6):
    tx = CX0 + 5.0 + (t % 3) * 11.0
    tz = 132.0 + (t // 3) * 10.0
    box(f"CafeTable{t}", (tx - 3.0, G, tz - 0.5), (tx + 3.0, G + 0.75, tz + 0.5), "desk")
    for side in (-1, 1):
        decor(f"CafeBench{t}_{side}", (tx - 3.0, G + 0.4, tz + side * 1.1 - 0.22), (tx + 3.0, G + 0.46, tz + side * 1.1 + 0.22), "chair")
    for side in (-1, 1):
        for k in range(6):
            cafe_spots.append((tx - 2.5 + k, G, tz + side * 1.1, 180 if side > 0 else 0))
# The teachers' table by the east wall.
box("CafeTeacherTable", (4.0, G, 145.0), (8.0, G + 0.75, 146.0), "desk")
for k in range(6):
    place("SenseiEatObjList", 4.5 + 1.5 * (k % 3), G, 144.0 if k < 3 else 147.0, 0 if k < 3 else 180)
# Outdoor terrace benches east of the cafeteria.
for k in range(30):
    x = 16.0 + (k % 10) * 2.0
    z = 128.0 + (k // 10) * 7.0
    terrace_spots.append((x, G, z, 0))
    if k % 10 == 0:
        box(f"TerraceTable{k // 10}", (15.5, G, z + 0.6), (35.5, G + 0.75, z + 1.4), "desk")
# Eating places are listed by StudentNo (entry n is student n's). The terrace, east of the
# canteen, goes to the classes whose back doors are nearest it (1-C, then 1-B); everyone else
# eats inside, which the west stairs and the other back doors reach. Spare places come last.
eaters = sorted(class_of, key=lambda n: ({2: 0, 1: 1}.get(class_of[n], 2), n))
eat_of = dict(zip(eaters, terrace_spots))
inside = iter(cafe_spots)
for n in sorted(class_of):
    if n not in eat_of:
        eat_of[n] = next(inside)
for n in sorted(eat_of):
    place("EatObjList", *eat_of[n])
used = set(eat_of.values())
for spot in cafe_spots + terrace_spots:
    if spot not in used:
        place("EatObjList", *spot)
zone("Location", 12, G, 124, 38, G + 3, 152, no=3, name="LocationTerrace")

# --- morning gathering area in front of the school --------------------------------------------
# The ground right in front of the school's south wall, by the main entrance (x -20). At the
# 08:50 chime the groups go to their seats for the register; a minute is 5 s then and they walk
# the first 24 s, and the seats of 1-A and 1-B are already 20 m of corridor and aisles past the
# entrance. So each class stands two abreast, 1.2 m apart, with ranks 1.5 m apart, and only the
# first three ranks are ever used (the places of AttendNo 0 to 5); 1-A and 1-B stand under the
# canopy either side of the way in, the others a little back: 2-A to the west of 1-A, and 1-C,
# 2-B and 2-C to the east of 1-B, in the order they walk on along the corridor and up the west
# stairs. The two pupils whose desks lie at the ends of the row (AttendNo 0 and 5), the
# farthest from the classroom door, stand in front, the middle desks' (2 and 3) at the back.
# The hedge and the school walk are to the west; a tree moved 5 m east to stand clear of it.
overlay("GatheringGround", -26.5, 58, -6.0, 78, "sand")
zone("Location", -26.5, G, 58, -6.0, G + 3, 79.5, no=1, name="LocationGathering")
# Per class: the file nearer the entrance, the other file, the front rank's z.
MORNING_FILES = [(-21.4, -22.6, 78.0), (-18.6, -17.4, 78.0), (-15.0, -13.8, 77.5),
                 (-24.8, -26.0, 77.5), (-11.6, -10.4, 77.5), (-8.2, -7.0, 77.5)]
MORNING_RANK = {0: (0, 0), 5: (0, 1), 1: (1, 0), 4: (1, 1), 2: (2, 0), 3: (2, 1)}
for c, (near, far, front) in enumerate(MORNING_FILES):
    for k in range(18):
        rank, side = MORNING_RANK.get(k, (k // 2, k % 2))
        place(f"MorningPosClass{c + 1}List", (near, far)[side], G, front - 1.5 * rank, 180)
box("Podium", (-19.5, G, 59.5), (-13.5, G + 0.3, 61.5), "desk", walk=True)

# --- clubs --------------------------------------------------------------------------------------
def club_row(lst, x0, z0, dx, dz, y=G, yaw=0.0, n=10):
    for k in range(n):
        place(lst, x0 + dx * k, y, z0 + dz * k, yaw)


# Pool (swimming, club 0).
overlay("PoolDeck", 80, 10, 120, 50, "tile")
box("PoolWater", (86, G + 0.006, 18), (114, G + 0.02, 42), "water", LAYER_GROUND, walk=False, block=False)
zone("Pool", 86, G - 0.5, 18, 114, G + 1.5, 42, name="PoolWaterZone")
zone("Location", 80, G, 10, 120, G + 3, 50, no=4, name="LocationPool")
club_row("SwimClubPositionList", 88, 30, 2.8, 0, yaw=90)
spawn("showers", 82, G, 46, 90, "PoolShowers")
# The pool house between the deck and the gym: changing rooms, a door onto the deck.
wall("PoolHouseSouth", (102, 51.5), (117, 51.5), G, 3.6, "tile", [(7.5, 2.2, 2.5)])
wall("PoolHouseNorth", (102, 57.5), (117, 57.5), G, 3.6, "tile")
wall("PoolHouseWest", (102, 51.5), (102, 57.5), G, 3.6, "tile")
wall("PoolHouseEast", (117, 51.5), (117, 57.5), G, 3.6, "tile")
box("PoolHouseRoof", (101.5, G + 3.6, 51.0), (117.5, G + 3.9, 58.0), "roofblue", LAYER_WALL)
windows_x("PoolHouseSouth", 102, 117, 51.5, G, 4, sill=1.6, h=0.8, w=2.0, skip=(109.5,))
sign("游泳馆", 109.5, G + 3.0, 51.5 - 0.17, 180, 3.0, 0.7, (0.20, 0.48, 0.72))
# Football field (club 1).
overlay("FootballField", -140, -10, -80, 70, "field")
zone("Location", -140, G, -10, -80, G + 3, 70, no=5, name="LocationFootball")
club_row("SoccerClubPositionList", -125, 20, 3.0, 1.5, yaw=90)
# Tennis court (club 5).
overlay("TennisCourt", 22, 12, 58, 48, "court")
zone("Location", 22, G, 12, 58, G + 3, 48, no=6, name="LocationTennis")
club_row("TennisClubPositionList", 26, 20, 3.5, 0, yaw=0)
# Gymnasium: basketball (4) and volleyball (2).
GX0, GX1, GZ0, GZ1 = 80.0, 120.0, 60.0, 116.0
wall("GymSouth", (GX0, GZ0), (GX1, GZ0), G, 10, "gym", [(20.0, 4.0, 3.0)])
wall("GymNorth", (GX0, GZ1), (GX1, GZ1), G, 10, "gym")
wall("GymWest", (GX0, GZ0), (GX0, GZ1), G, 10, "gym", [(28.0, 3.0, 3.0)])
wall("GymEast", (GX1, GZ0), (GX1, GZ1), G, 10, "gym")
gable("GymRoof", GX0 - 0.6, GZ0 - 0.6, GX1 + 0.6, GZ1 + 0.6, G + 10, G + 13.5, "roofblue", along="z")
windows_z("GymWestHigh", GZ0, GZ1, GX0, G, 9, sill=6.5, h=2.0, w=3.6)
windows_z("GymEastHigh", GZ0, GZ1, GX1, G, 9, sill=6.5, h=2.0, w=3.6)
sign("体育馆", 100.0, G + 5.0, GZ0 - 0.17, 180, 4.5, 1.2, (0.18, 0.32, 0.55))
door("door_double_rotation", 100, G, GZ0, 180, "GymDoor", 4.0)
overlay("BasketCourt", 82, 62, 100, 114, "court")
overlay("VolleyCourt", 100, 62, 118, 114, "floor")
zone("Location", GX0, G, GZ0, GX1, G + 3, GZ1, no=7, name="LocationGym")
club_row("BasketClubPositionList", 85, 70, 0, 4.0, yaw=90)
club_row("VolleyClubPositionList", 110, 70, 0, 4.0, yaw=-90)
# Kendo hall (club 9) north of the gym.
KX0, KX1, KZ0, KZ1 = 80.0, 120.0, 124.0, 150.0
wall("DojoSouth", (KX0, KZ0), (KX1, KZ0), G, 5, "brick", [(20.0, 3.0, 2.6)])
wall("DojoNorth", (KX0, KZ1), (KX1, KZ1), G, 5, "brick")
wall("DojoWest", (KX0, KZ0), (KX0, KZ1), G, 5, "brick")
wall("DojoEast", (KX1, KZ0), (KX1, KZ1), G, 5, "brick")
gable("DojoRoof", KX0 - 0.8, KZ0 - 0.8, KX1 + 0.8, KZ1 + 0.8, G + 5, G + 8.0, "schoolroof")
windows_x("DojoSouth", KX0, KX1, KZ0, G, 8, sill=1.2, h=1.4, w=2.4, skip=(100.0,))
windows_x("DojoNorth", KX0, KX1, KZ1, G, 8, sill=1.2, h=1.4, w=2.4)
sign("剑道场", 100.0, G + 3.7, KZ0 - 0.17, 180, 3.6, 1.0, (0.25, 0.18, 0.12))
overlay("DojoTatami", 82, 126, 118, 148, "tatami")
door("door_rotation", 100, G, KZ0, 180, "DojoDoor", 3.0)
zone("Location", KX0, G, KZ0, KX1, G + 3, KZ1, no=8, name="LocationDojo")
club_row("KendoClubPositionList", 86, 137, 3.0, 0, yaw=0)
# Rooms of the upper floor: music (6), library (7), art (10), computer (3); science (8) below.
def room_clubs(lst, bay, y, sit_desks=False):
    a, b = bays[bay]
    for k in range(10):
        x = a + 2.5 + (k % 5) * min(2.4, (b - a - 5.0) / 4)
        z = 95.0 + (k // 5) * 6.0
        place(lst, x, y, z, 0)
        if sit_desks:
            box(f"{lst}Desk{k}", (x - 0.45, y, z + 0.55), (x + 0.45, y + 0.75, z + 1.15), "desk")


room_clubs("MusicClubPositionList", 3, UP)
room_clubs("LibraryClubPositionList", 4, UP)
room_clubs("ArtClubPositionList", 5, UP)
room_clubs("ComputerClubPositionList", 6, UP, sit_desks=True)
room_clubs("SienceClubPositionList", 4, G, sit_desks=True)
for bay, no, room in ((3, 30, "Music"), (4, 31, "Library"), (5, 32, "Art"), (6, 33, "Computer")):
    a, b = bays[bay]
    zone("Location", a, UP, CORR, b, UP + 3, SZ1, no=no, name=f"Location{room}Room")
zone("Location", bays[4][0], G, CORR, bays[4][1], G + 3, SZ1, no=21, name="LocationScienceRoom")
# Garden (club 11) behind the school, west.
overlay("Garden", -70, 124, -44, 150, "soil")
zone("Location", -70, G, 124, -44, G + 3, 150, no=9, name="LocationGarden")
club_row("GardenClubPositionList", -67, 130, 2.5, 1.5, yaw=0)

# --- washroom: toilets, showers, dressing corner (ground floor, east bay) --------------------
a, b = bays[6]
wall("WashroomDivider", (a + 0.15, 101), (b - 0.15, 101), G, 3.0, "tile", [(5.85, 2.0, 2.4)], layer=LAYER_WALL)
for k in range(3):
    spawn("toilet", a + 2.0 + 3.5 * k, G, 114.5, 180, f"Toilet{k}")
for k in range(3):
    spawn("shower", a + 2.0 + 3.5 * k, G, 88.5, 0, f"Shower{k}")
zone("Shower", a + 0.5, G, 86.5, b - 0.5, G + 2.5, 90.5, name="ShowerZone")
zone("DressChange", a + 0.5, G, 94.0, a + 4.5, G + 2.5, 99.0, name="DressingCorner")
zone("Location", a, G, CORR, b, G + 3, SZ1, no=22, name="LocationWashroom")
# Office: the director's desk and the nurse's bed.
a, b = bays[5]
box("DirectorDesk", (a + 6, G, 108), (a + 9, G + 0.8, 109.2), "desk")
zone("Location", a, G, CORR, b, G + 3, SZ1, no=23, name="LocationOffice")

# --- incinerator yard ------------------------------------------------------------------------
overlay("IncineratorYard", 44, 124, 70, 150, "sidewalk")
spawn("incinerator", 57, G, 140, 180, "Incinerator")
zone("Incinerator", 54.5, G, 135.5, 59.5, G + 2.5, 138.0, name="IncineratorZone")
zone("Location", 44, G, 124, 70, G + 3, 150, no=24, name="LocationIncinerator")

# --- the town ----------------------------------------------------------------------------------
def building(name, x0, z0, x1, z1, mat, door_x, height=4.0, door_kind="door_sliding",
             roof=None, pitched=False, storeys=1, shopfront=None):
    wall(f"{name}North", (x0, z1), (x1, z1), G, height, mat, [(door_x - x0, 2.2, 2.6)])
    wall(f"{name}South", (x0, z0), (x1, z0), G, height, mat)
    wall(f"{name}West", (x0, z0), (x0, z1), G, height, mat)
    wall(f"{name}East", (x1, z0), (x1, z1), G, height, mat)
    roof = roof or ("houseroof" if mat == "house" else "schoolroof")
    if pitched:
        gable(f"{name}Roof", x0 - 0.5, z0 - 0.5, x1 + 0.5, z1 + 0.5, G + height,
              G + height + (z1 - z0) * 0.3, roof)
    else:
        box(f"{name}Roof", (x0 - 0.3, G + height, z0 - 0.3), (x1 + 0.3, G + height + 0.3, z1 + 0.3),
            roof, LAYER_WALL)
    door(door_kind, door_x, G, z1, 0, f"{name}Door", 2.2)
    # The floor seen through the doorway, painted above the roads some buildings stand on.
    box(f"{name}Floor", (x0, G + 0.03, z0), (x1, G + 0.035, z1), "floor", LAYER_GROUND, walk=False,
        block=False)
    # The door frame around the opening, the street front's windows, the floors above.
    decor(f"{name}DoorFrame", (door_x - 1.35, G + 2.55, z1 - 0.22), (door_x + 1.35, G + 2.85, z1 + 0.22), "door")
    n = max(2, int((x1 - x0) / 3.2))
    if shopfront:
        # Wide display windows either side of the door and an awning over them.
        for k, (a, b) in enumerate(((x0 + 0.8, door_x - 1.8), (door_x + 1.8, x1 - 0.8))):
            if b - a > 1.0:
                decor(f"{name}Display{k}", (a, G + 0.6, z1 - 0.2), (b, G + 2.5, z1 + 0.2), "glass")
        decor(f"{name}Awning", (x0 + 0.2, G + 2.95, z1 + 0.2), (x1 - 0.2, G + 3.15, z1 + 1.6), shopfront)
        sign(SHOP_SIGNS[name], (x0 + x1) / 2, G + 3.6, z1 + 0.17, 0, min(6.0, x1 - x0 - 2), 0.7,
             SIGN_COLOURS[name])
        first = 1
    else:
        windows_x(f"{name}Front0", x0, x1, z1, G, n, sill=1.0, h=1.4, w=1.5, skip=(door_x,))
        first = 1
    windows_x(f"{name}Back0", x0, x1, z0, G, n, sill=1.0, h=1.4, w=1.5)
    for f in range(first, storeys):
        windows_x(f"{name}Front{f}", x0, x1, z1, G + 3.2 * f, n, sill=0.9, h=1.4, w=1.5)
        windows_x(f"{name}Back{f}", x0, x1, z0, G + 3.2 * f, n, sill=0.9, h=1.4, w=1.5)


SHOP_SIGNS = {"Store": "便利店", "DrugStore": "药店", "CoffeeShop": "咖啡馆", "HairSalon": "美发店",
              "PolicePost": "派出所"}
SIGN_COLOURS = {"Store": (0.15, 0.55, 0.35), "DrugStore": (0.20, 0.45, 0.75),
                "CoffeeShop": (0.45, 0.28, 0.18), "HairSalon": (0.75, 0.25, 0.45),
                "PolicePost": (0.15, 0.25, 0.55)}


shops = [("Store", -40, -20, 2, "StoreClerk"), ("DrugStore", -12, 4, 4, "DragClerk"),
         ("CoffeeShop", 10, 28, 5, "CoffeeShopClerk"), ("HairSalon", 34, 48, 3, "HairStylist")]
for i, (name, x0, x1, npc, role) in enumerate(shops):
    building(name, x0, -75, x1, -56, "shop", (x0 + x1) / 2, height=7.0, storeys=2,
             shopfront=("awninggreen", "awningblue", "awningred", "awninggold")[i])
    cx = (x0 + x1) / 2
    spawn("cash_register", cx + 3.0, G, -70.0, 0, f"{name}Register")
    zone("CashRegister", cx + 2.0, G, -69.0, cx + 4.0, G + 2.0, -67.0, name=f"{name}RegisterZone")
    spawn("staff", cx + 3.0, G, -72.0, 0, f"{role}", npcNo=npc)
    spawn("vending_machine", x0 + 1.5, G, -54.5, 0, f"{name}Vending")
    zone("VendingMachine", x0 + 0.5, G, -54.0, x0 + 2.5, G + 2.0, -52.5, name=f"{name}VendingZone")
    zone("Location", x0, G, -75, x1, G + 3, -56, no=40 + i, name=f"Location{name}")
spawn("hair_seat", 38.0, G, -66.0, 0, "SalonSeat")
zone("HairChange", 37.0, G, -67.0, 39.0, G + 2.0, -65.0, name="SalonSeatZone")
spawn("vending_machine", -30.0, G, 78.5, 180, "SchoolVending")
zone("VendingMachine", -31.0, G, 76.5, -29.0, G + 2.0, 78.0, name="SchoolVendingZone")

# Police post on the main street.
building("PolicePost", -85, -72, -68, -56, "police", -76.5, height=6.4, storeys=2,
         shopfront="awningblue")
place("PoliceObj", -76.5, G, -52.0, 0)
zone("Location", -85, G, -72, -68, G + 3, -56, no=50, name="LocationPolice")

# The player's house with the bed.
building("PlayerHouse", -125, -80, -105, -60, "house", -115, height=6.0, door_kind="door_home",
         pitched=True, storeys=2)
spawn("bed", -120.0, G, -76.0, 90, "PlayerBed")
box("BedFrame", (-122.0, G, -77.0), (-118.0, G + 0.5, -75.0), "desk")
zone("Bed", -122.5, G, -78.0, -117.5, G + 2.0, -73.5, name="BedZone")
zone("Location", -125, G, -80, -105, G + 3, -60, no=51, name="LocationHome")

# Houses of the students and teachers along the home street, with an appear point each.
HOUSE_W, HOUSE_GAP = 9.0, 2.0
ROAD_CORRIDORS = [(-161.0, -149.0), (AVENUE_X0 - 1.0, AVENUE_X1 + 1.0)]  # kerbs included
house_x = []
x0 = -195.0
while len(house_x) < 26:
    for a, b in ROAD_CORRIDORS:
        if x0 < b and x0 + HOUSE_W > a:
            x0 = b
    house_x.append(x0)
    x0 += HOUSE_W + HOUSE_GAP
for k, x0 in enumerate(house_x):
    building(f"House{k}", x0, -172, x0 + HOUSE_W, -160, ("house", "housepink", "houseblue")[k % 3],
             x0 + HOUSE_W / 2, height=6.0, door_kind="door_home", pitched=True, storeys=2,
             roof=("houseroof", "roofblue", "roofgreen", "schoolroof")[(k * 7) % 4])


# --- houses round the school grounds, and everyone's appear point ----------------------------
# The students walk home at 17:00, each from its seat, where it fetches its bag first. Houses
# ring the grounds (behind the school, past the pool and the gym, beside the west stair tower)
# so that home is a short walk from the classrooms rather than the far side of the town.
FRONT_YAW = {"n": 0, "s": 180, "e": 90, "w": 270}


def house(name, x0, z0, x1, z1, front, k):
    # A two-storey house with its door on the `front` side. Nobody goes in (the students vanish
    # on the doorstep), so the door is a closed panel on the wall, not a doorway.
    mat = ("house", "housepink", "houseblue")[k % 3]
    roof = ("houseroof", "roofblue", "roofgreen", "schoolroof")[(k * 7) % 4]
    height = 6.0
    wall(f"{name}North", (x0, z1), (x1, z1), G, height, mat)
    wall(f"{name}South", (x0, z0), (x1, z0), G, height, mat)
    wall(f"{name}West", (x0, z0), (x0, z1), G, height, mat)
    wall(f"{name}East", (x1, z0), (x1, z1), G, height, mat)
    along_x = front in ("n", "s")
    depth = (z1 - z0) if along_x else (x1 - x0)
    gable(f"{name}Roof", x0 - 0.5, z0 - 0.5, x1 + 0.5, z1 + 0.5, G + height,
          G + height + depth * 0.3, roof, along="x" if along_x else "z")
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    face = {"n": z1, "s": z0, "e": x1, "w": x0}[front]
    out = 1.0 if front in ("n", "e") else -1.0
    skin = face + out * 0.2
    if along_x:
        decor(f"{name}Door", (cx - 0.55, G, min(face, skin)), (cx + 0.55, G + 2.2, max(face, skin)), "door")
        decor(f"{name}DoorFrame", (cx - 0.85, G + 2.2, min(face, skin) - 0.04),
              (cx + 0.85, G + 2.45, max(face, skin) + 0.04), "trim")
        for f in range(2):
            windows_x(f"{name}Front{f}", x0, x1, face, G + 3.2 * f, 2, sill=0.9 + 0.1 * (1 - f),
                      h=1.4, w=1.5, skip=(cx,) if f == 0 else ())
            windows_x(f"{name}Back{f}", x0, x1, z0 + z1 - face, G + 3.2 * f, 2, sill=0.9, h=1.4, w=1.5)
        door_at = (cx, face + out * 1.6)
    else:
        decor(f"{name}Door", (min(face, skin), G, cz - 0.55), (max(face, skin), G + 2.2, cz + 0.55), "door")
        decor(f"{name}DoorFrame", (min(face, skin) - 0.04, G + 2.2, cz - 0.85),
              (max(face, skin) + 0.04, G + 2.45, cz + 0.85), "trim")
        for f in range(2):
            windows_z(f"{name}Front{f}", z0, z1, face, G + 3.2 * f, 2, sill=0.9 + 0.1 * (1 - f),
                      h=1.4, w=1.5, skip=(cz,) if f == 0 else ())
            windows_z(f"{name}Back{f}", z0, z1, x0 + x1 - face, G + 3.2 * f, 2, sill=0.9, h=1.4, w=1.5)
        door_at = (face + out * 1.6, cz)
    return {"name": name, "door": door_at, "front": front}


homes = []
HOME_D = 12.0
for k in range(19):  # behind the school, doors to the south, over a lane from the yard
    x0 = -78.0 + (HOUSE_W + HOUSE_GAP) * k
    homes.append(house(f"NorthHouse{k}", x0, 166.0, x0 + HOUSE_W, 166.0 + HOME_D, "s", k))
for k in range(15):  # past the pool and the gym, doors to the west
    z0 = -22.0 + (HOUSE_W + HOUSE_GAP) * k
    homes.append(house(f"EastHouse{k}", 134.0, z0, 134.0 + HOME_D, z0 + HOUSE_W, "w", k + 1))
for k in range(4):  # beside the west stair tower, south of the garden, doors to the east
    z0 = 81.0 + (HOUSE_W + HOUSE_GAP) * k
    homes.append(house(f"WestHouse{k}", -66.0, z0, -66.0 + HOME_D, z0 + HOUSE_W, "e", k + 2))
overlay("NorthLane", -81, 158, 131, 165, "sidewalk")
overlay("EastLane", 128, -28, 133, 158, "sidewalk")
overlay("WestLane", -53, 80, -45, 123, "sidewalk")

# Each student's appear point is on the doorstep of the house nearest, by the walking path, to
# its seat (the walk home starts there, with the bag); four share a house, and a house is
# filled nearest first. The teachers' are by the east entrance, the staff room's nearest way
# out.
HOUSE_SPOTS = (-1.8, -0.6, 0.6, 1.8)
grid = walk_grid.WalkGrid(
    geometry, (-200.0, -35.0, TOWN_X1, TOWN_Z1), (G, UP),
    [(SX0, SZ0, SX1, SZ1), (-43.85, 80.15, -36.15, 88.0), (66.15, 80.15, 73.85, 88.0)],
    [((-41.5, 112.75), (-41.5, 87.25), 25.0), ((71.5, 112.75), (71.5, 87.25), 25.0)])
pairs = []
for c, (floor, bay, _) in enumerate(class_bays):
    a, b = bays[bay]
    to = grid.distances(floor, (a + b) / 2, 90.0)
    for h, home in enumerate(homes):
        d = to(0, *home["door"])
        for n in (n for n in class_of if class_of[n] == c):
            pairs.append((d, n, h))
home_of, taken = {}, [0] * len(homes)
for d, n, h in sorted(pairs):
    if n not in home_of and taken[h] < len(HOUSE_SPOTS) and d < math.inf:
        home_of[n] = (h, taken[h])
        taken[h] += 1
assert len(home_of) == len(class_of), "a student has no house it can walk to"
for n in range(107):
    if n in home_of:
        h, spot = home_of[n]
        home = homes[h]
        x, z = home["door"]
        if home["front"] in ("n", "s"):
            x += HOUSE_SPOTS[spot]
        else:
            z += HOUSE_SPOTS[spot]
        place("AppearObjList", x, G, z, FRONT_YAW[home["front"]])
    else:
        place("AppearObjList", 21.0 + 1.2 * (n - 101), G, 74.5, 180)

# Parked vehicles along the main street, dig spots in the garden and the park.
for k in range(8):
    x = -150.0 + 25.0 * k
    spawn("vehicle", x, G, -47.5, 90, f"Vehicle{k}", vehicleNo=k % 12)
    zone("Vehicle", x - 2.5, G, -49.0, x + 2.5, G + 2.0, -46.0, name=f"Vehicle{k}Zone")
spawn("vehicle", -76.5, G, -47.5, 90, "PoliceCar", vehicleNo=11)
for k, (x, z) in enumerate([(-66, 146), (-60, 146), (-52, 128), (-170, 60), (-176, 30), (-165, 10)]):
    spawn("dig_spot", x, G, z, 0, f"DigSpot{k}")

# Staff of the school and the rough characters around town.
spawn("staff", 26.0, UP, 112.0, 180, "Librarian", npcNo=0)
spawn("staff", 45.0, G, 112.0, 180, "Nurse", npcNo=1)
spawn("staff", 47.5, G, 110.5, 180, "Director", npcNo=6)
spawn("staff", 118.0, G, 56.0, 180, "Sukeban", npcNo=7)
spawn("staff", -170.0, G, 40.0, 90, "Bancho", npcNo=8)
spawn("staff", 60.0, G, -90.0, 0, "Yakuza", npcNo=9)
spawn("staff", -38.0, G, -24.0, 180, "Council", npcNo=10)
for club, (x, y, z, yaw) in enumerate([(84, G, 30, 90), (-128, G, 16, 90), (112, G, 66, -90),
                                       (56, UP, 92, 0), (86, G, 66, 90), (24, G, 16, 0),
                                       (11, UP, 92, 0), (26, UP, 92, 0), (26, G, 92, 0),
                                       (86, G, 134, 0), (41, UP, 92, 0), (-68, G, 127, 0)]):
    spawn("club_leader", x, y, z, yaw, f"ClubLeader{club}", clubNo=club)
spawn("cat", -58.0, G, 136.0, 0, "Cat")
spawn("fireplace", -170.0, G, 70.0, 0, "Bonfire")

# --- warp points of the player, student 26's places -------------------------------------------
for x, y, z, yaw in [(-42, G, 46, 180), (-20, G, 76, 0), (-13.5, UP, 92, 0), (-10, G, 120, 0),
                     (100, G, 56, 0), (84, G, 24, 90), (-110, G, 20, 90), (40, G, 8, 0),
                     (-115, G, -57, 180), (-30, G, -52, 180), (-76.5, G, -52, 180), (57, G, 132, 0)]:
    place("WarpPosObjList", x, y, z, yaw)
for x, y, z, yaw in [(-14.4, UP, 108.76, 180), (-40, G, 40, 180), (20, G, 130, 0), (-58, G, 140, 0)]:
    place("SenpaiObjList", x, y, z, yaw)

# --- dressing: trees, hedges, lamps, benches, racks, cars, the far ground and the horizon -------
rng = random.Random(7)
# The far ground rings the town's ground rather than lying under it: a software renderer pays
# for every layer of ground it shades.
for k, (x0, z0, x1, z1) in enumerate([(-1500, -1500, 1500, -220), (-1500, TOWN_Z1, 1500, 1500),
                                      (-1500, -220, -200, TOWN_Z1), (TOWN_X1, -220, 1500, TOWN_Z1)]):
    box(f"FarGround{k}", (x0, G - 1.6, z0), (x1, G - 0.3, z1), "fargrass", LAYER_GROUND,
        walk=False, block=False)
for x in range(-66, 124, 8):  # along the inside of the school fence, not at the gate
    if not -58 < x < -26:
        prop("tree", x, G, -26.5, rng.uniform(0, 360), rng.uniform(0.85, 1.2), detail=(x // 8) % 2)
for x in range(-66, 124, 10):  # behind the school grounds, along the lane to the houses
    prop("tree", x, G, 156.0, rng.uniform(0, 360), rng.uniform(0.9, 1.3), detail=(x // 10) % 2)
for z in range(-168, 96, 12):  # both sides of the west avenue
    for x in (-163.0, -147.0):
        if not -56 < z < -34 and z > -158:  # not on the main street nor among the houses
            prop("tree", x, G, z, rng.uniform(0, 360), rng.uniform(0.8, 1.1), detail=1 + (z // 12) % 2)
for z in range(-152, -78, 12):  # and of the avenue, between the houses and the shops
    for x in (AVENUE_X0 - 1.2, AVENUE_X1 + 1.2):
        prop("tree", x, G, z, rng.uniform(0, 360), rng.uniform(0.8, 1.1), detail=1)
for a, b in zip(house_x, house_x[1:]):  # in the gaps between the houses
    if b - a == HOUSE_W + HOUSE_GAP:
        prop("tree", a + HOUSE_W + HOUSE_GAP / 2, G, -166.0, rng.uniform(0, 360), 0.7, detail=2)
for x, z in [(-72, 122), (-72, 136), (-72, 150), (-42, 122), (-42, 152), (-185, 20),
             (-188, 45), (-182, 70), (-178, 92), (-190, 0), (-140, 80), (-120, 80), (-100, 80),
             (76, 8), (76, 30), (124, 20), (124, 44), (-3, 60), (8, 60),
             (38, 60), (60, 60), (-74, 30), (-74, 0), (-74, -20)]:
    prop("tree", x, G, z, rng.uniform(0, 360), rng.uniform(0.9, 1.4), detail=0)
for side, x in (("W", -57.0), ("E", -27.0)):  # hedges along the school walk
    for z0, z1 in ((-26.0, -16.0), (30.0, 74.0)):
        prop("hedge", x, G, (z0 + z1) / 2, 0, (0.9, 1.0, z1 - z0), detail=1)
prop("hedge", -66.0, G, 6.0, 0, (0.9, 1.0, 38.0), detail=1)
for x in range(-190, int(TOWN_X1), 24):  # street lamps on both sides of the main street
    prop("lamp", x, G, -52.4, 0, detail=0)
    prop("lamp", x + 12, G, -38.6, 180, detail=0)
for x in range(-186, int(TOWN_X1), 30):
    prop("lamp", x, G, -177.4, 0, detail=1)
for z in (-20, 0, 20, 40, 60):
    prop("lamp", -27.6, G, z, 90, detail=0)
for x, z, yaw in [(-62, 28, 180), (-58, 28, 180), (-36.5, 10, 270), (-36.5, 0, 270), (-66, 120, 0),
                  (-50, 120, 0), (20, 10, 0), (30, 10, 0), (40, 10, 0), (-100, -53.5, 0),
                  (0, -37.5, 180), (60, -37.5, 180), (78, 20, 90), (78, 36, 90)]:
    prop("bench", x, G, z, yaw, detail=1)
for k in range(4):  # bicycle racks by the school entrance and the shops
    prop("bike_rack", -34.0 + 1.5 * k, G, 72.0, 0, detail=1)
prop("bike_rack", -46.0, G, -36.0, 90, detail=2)
prop("bike_rack", 52.0, G, -53.8, 0, detail=2)
for s_ in spawns:
    if s_["kind"] == "vending_machine":
        prop("vending", s_["pos"][0], G, s_["pos"][2], s_["yaw"], detail=0)
for k, x in enumerate((-172.0, -131.0, -66.0, 12.0, 71.0, 104.0)):  # parked on the home street
    prop("car", x, G, -186.6, 90 if k % 2 else 270, detail=k % 2)
prop("car", -96.0, G, -64.0, 0, detail=0)  # beside the police post
prop("car", -93.0, G, -64.0, 0, detail=1)
# The horizon: city blocks past the town's edge, hills beyond them, both faded by the fog.
for k in range(48):
    a = rng.uniform(0, 2 * math.pi)
    d = rng.uniform(330, 520)
    w, h = rng.uniform(18, 40), rng.uniform(15, 70)
    prop("block", -35 + math.cos(a) * d, G - 0.3, -10 + math.sin(a) * d, rng.uniform(0, 90),
         (w, h, rng.uniform(18, 40)), detail=0 if k % 2 == 0 else 1)
for k in range(16):
    a = 2 * math.pi * k / 16 + rng.uniform(-0.1, 0.1)
    d = rng.uniform(650, 800)
    w = rng.uniform(200, 320)
    prop("hill", -35 + math.cos(a) * d, G - 1.0, -10 + math.sin(a) * d, rng.uniform(0, 360),
         (w, rng.uniform(50, 110), w * rng.uniform(0.7, 1.0)), detail=0)

# Teachers look their places up by their StudentNo, which the character data gives as the
# character number (101..106). Entries 101..106 are each teacher's own places; the entries
# before them repeat the six so that a class number 0..5 finds the same place.
for lst in ("SenseiPositionObjList", "SenseiChairList", "SenseiEatObjList"):
    own = places[lst]
    places[lst] = [own[i % 6] for i in range(101)] + own

level = {
    "format": "vornet-level", "version": 1, "name": "town",
    "materials": materials, "geometry": geometry, "places": places, "zones": zones,
    "spawns": spawns, "props": props, "signs": signs,
}
out = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "world", "town.json")
with open(out, "w", encoding="utf-8") as f:
    json.dump(level, f, indent=1, separators=(",", ":"))
    f.write("\n")
print(f"wrote {os.path.normpath(out)}: {len(geometry)} shapes, "
      f"{sum(len(v) for v in places.values())} places, {len(zones)} zones, {len(spawns)} spawns, "
      f"{len(props)} props, {len(signs)} signs")
