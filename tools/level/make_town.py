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

G = 0.68        # walkable height of the ground
UP = 6.2        # walkable height of the upper floors
STOREY = 5.32   # clear height of a storey
LAYER_GROUND, LAYER_WALL, LAYER_FLOOR, LAYER_ZONE = 13, 17, 19, 2

geometry, zones, spawns = [], [], []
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
    "police": [0.25, 0.35, 0.70], "fence": [0.50, 0.52, 0.55], "soil": [0.45, 0.33, 0.22],
    "tatami": [0.78, 0.75, 0.50], "gym": [0.80, 0.80, 0.86], "brick": [0.62, 0.32, 0.25],
    "tile": [0.85, 0.92, 0.95], "line": [0.95, 0.95, 0.95],
}

# --- ground and streets --------------------------------------------------------------------
box("Ground", (-200, G - 1.0, -220), (130, G, 170), "grass", LAYER_GROUND, walk=True)
overlay("MainStreet", -200, -50, 130, -40, "asphalt")
overlay("HomeStreet", -200, -188, 130, -178, "asphalt")
overlay("Avenue", -25, -178, -15, -50, "asphalt")
overlay("WestAvenue", -160, -178, -150, 100, "asphalt")
overlay("SchoolWalk", -56, -40, -28, 78, "sidewalk")

# --- school fence and gate (south side of the grounds) ----------------------------------------
wall("FenceWest", (-70, -30), (-50, -30), G, 1.8, "fence", thick=0.2)
wall("FenceEast", (-34, -30), (125, -30), G, 1.8, "fence", thick=0.2)
spawn("gate", -42, G, -30, 0, "SchoolGate", openTo=[-58.0, G, -30.0])

# --- the school: two storeys, seven bays, stair towers at both ends ---------------------------
SX0, SX1, SZ0, SZ1 = -36.0, 66.0, 80.0, 116.0
CORR = 86.0                                     # corridor z 80..86, rooms to the north
bays = [(-36, -21), (-21, -6), (-6, 9), (9, 24), (24, 39), (39, 54), (54, 66)]
ground_rooms = ["Class1A", "Class1B", "Class1C", "StaffRoom", "ScienceRoom", "Office", "Washroom"]
upper_rooms = ["Class2A", "Class2B", "Class2C", "MusicRoom", "LibraryRoom", "ArtRoom", "ComputerRoom"]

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
    wall(f"SchoolNorth{floor}", (SX0, SZ1), (SX1, SZ1), base, h, "schoolwall")
    wall(f"SchoolWest{floor}", (SX0, SZ0), (SX0, SZ1), base, h, "schoolwall", [(3.0, 2.4, 2.6)])
    wall(f"SchoolEast{floor}", (SX1, SZ0), (SX1, SZ1), base, h, "schoolwall", [(3.0, 2.4, 2.6)])
    # Corridor wall with a door into every room.
    ops = [((a + b) / 2 - SX0, 2.0, 2.4) for a, b in bays]
    wall(f"CorridorWall{floor}", (SX0, CORR), (SX1, CORR), base, h, "schoolwall", ops)
    for a, _ in bays[1:]:
        wall(f"RoomWall{floor}_{a}", (a, CORR), (a, SZ1), base, h, "schoolwall")
    for (a, b), room in zip(bays, rooms):
        door("door_sliding", (a + b) / 2, base, CORR, 0, f"Door{room}", 2.0)
box("Roof", (SX0 - 0.5, UP + STOREY - 0.2, SZ0 - 0.5), (SX1 + 0.5, UP + STOREY, SZ1 + 0.5),
    "schoolroof", LAYER_WALL)
door("door_double_sliding", -20, G, SZ0, 180, "SchoolEntrance", 3.0)
# The school's outdoor speaker for the chime, on the front wall over the entrance, facing the
# yard, the road to the gate and the gathering ground.
spawn("speaker", -20, 7.6, SZ0 - 0.4, 180, "ChaimuPos")
door("door_double_sliding", 24, G, SZ0, 180, "SchoolEntranceEast", 3.0)

for side, tx0, tx1, rx0, rx1 in (("West", -44.0, -36.0, -44.0, -39.0), ("East", 66.0, 74.0, 69.0, 74.0)):
    # A stair tower: a ramp climbing south from z 112 to z 88 and a landing over the corridor.
    ramp(f"Stairs{side}", rx0, 88, rx1, 112, G, UP, "-z", "stairs")
    slab(f"Landing{side}", tx0, 80, tx1, 88, UP, "stairs")
    outer = tx0 if side == "West" else tx1
    wall(f"Tower{side}Outer", (outer, 80), (outer, 116), G, 11.0, "schoolwall", [(34.0, 2.4, 2.6)])
    wall(f"Tower{side}South", (tx0, 80), (tx1, 80), G, 11.0, "schoolwall")
    wall(f"Tower{side}North", (tx0, 116), (tx1, 116), G, 11.0, "schoolwall")
    box(f"Tower{side}Roof", (tx0, 11.0, 80), (tx1, 11.2, 116), "schoolroof", LAYER_WALL)

# --- classrooms ---------------------------------------------------------------------------------
SEATS_PER_CLASS = 17
# Seats are listed by StudentNo: entry n is student n's seat in its class's room, the desk of
# its attendance number. The character data says who sits where; seats nobody uses follow.
DATA = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "DATA")
seat_of = {}
for n in range(101):
    with open(os.path.join(DATA, "StudentData %d.json" % n), encoding="utf-8") as f:
        d = json.load(f)
    seat_of[(d["ClassNo"], d["AttendNo"])] = d["StudentNo"]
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
            spawn("chair", x, y, z, 0, f"Chair{c}_{seat}", seat=seat_of.get((c, seat), -1))
            seat += 1
    place("SenseiPositionObjList", cx, y, 111.5, 180)
    box(f"Lectern{c}", (cx - 1.0, y, 112.3), (cx + 1.0, y + 1.1, 113.0), "desk")
    box(f"Blackboard{c}", (cx - 4.0, y + 1.0, 115.6), (cx + 4.0, y + 2.6, 115.8), "board")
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
zone("Location", a, G, CORR, b, G + 3, SZ1, no=20, name="LocationStaffRoom")

# --- cafeteria and the outdoor terrace ------------------------------------------------------
CX0, CX1, CZ0, CZ1 = -30.0, 10.0, 124.0, 152.0
wall("CafeSouth", (CX0, CZ0), (CX1, CZ0), G, 4.5, "schoolwall", [(20.0, 3.0, 2.8)])
wall("CafeNorth", (CX0, CZ1), (CX1, CZ1), G, 4.5, "schoolwall")
wall("CafeWest", (CX0, CZ0), (CX0, CZ1), G, 4.5, "schoolwall")
wall("CafeEast", (CX1, CZ0), (CX1, CZ1), G, 4.5, "schoolwall", [(14.0, 2.4, 2.6)])
box("CafeRoof", (CX0, G + 4.5, CZ0), (CX1, G + 4.7, CZ1), "schoolroof", LAYER_WALL)
door("door_double_sliding", -10, G, CZ0, 180, "CafeteriaDoor", 3.0)
zone("Location", CX0, G, CZ0, CX1, G + 3, CZ1, no=2, name="LocationCafeteria")
eat = 0
for t in range(6):
    tx = CX0 + 5.0 + (t % 3) * 11.0
    tz = 132.0 + (t // 3) * 10.0
    box(f"CafeTable{t}", (tx - 3.0, G, tz - 0.5), (tx + 3.0, G + 0.75, tz + 0.5), "desk")
    for side in (-1, 1):
        for k in range(6):
            place("EatObjList", tx - 2.5 + k, G, tz + side * 1.1, 180 if side > 0 else 0)
            eat += 1
# The teachers' table by the east wall.
box("CafeTeacherTable", (4.0, G, 145.0), (8.0, G + 0.75, 146.0), "desk")
for k in range(6):
    place("SenseiEatObjList", 4.5 + 1.5 * (k % 3), G, 144.0 if k < 3 else 147.0, 0 if k < 3 else 180)
# Outdoor terrace benches east of the cafeteria.
for k in range(30):
    x = 16.0 + (k % 10) * 2.0
    z = 128.0 + (k // 10) * 7.0
    place("EatObjList", x, G, z, 0)
    if k % 10 == 0:
        box(f"TerraceTable{k // 10}", (15.5, G, z + 0.6), (35.5, G + 0.75, z + 1.4), "desk")
zone("Location", 12, G, 124, 38, G + 3, 152, no=3, name="LocationTerrace")

# --- morning gathering area in front of the school --------------------------------------------
overlay("GatheringGround", -64, -14, -36, 26, "sand")
zone("Location", -64, G, -14, -36, G + 3, 26, no=1, name="LocationGathering")
for c in range(6):
    x = -61.0 + 4.0 * c + (0.5 if c >= 3 else 0.0)
    for k in range(18):
        place(f"MorningPosClass{c + 1}List", x, G, 23.0 - 1.9 * k, 180)
box("Podium", (-52, G, -13.5), (-46, G + 0.3, -11.5), "desk", walk=True)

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
box("GymRoof", (GX0, G + 10, GZ0), (GX1, G + 10.3, GZ1), "schoolroof", LAYER_WALL)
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
box("DojoRoof", (KX0, G + 5, KZ0), (KX1, G + 5.2, KZ1), "schoolroof", LAYER_WALL)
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
wall("WashroomDivider", (a, 101), (b, 101), G, 3.0, "tile", [(6.0, 2.0, 2.4)], layer=LAYER_WALL)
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
def building(name, x0, z0, x1, z1, mat, door_x, height=4.0, door_kind="door_sliding"):
    wall(f"{name}North", (x0, z1), (x1, z1), G, height, mat, [(door_x - x0, 2.2, 2.6)])
    wall(f"{name}South", (x0, z0), (x1, z0), G, height, mat)
    wall(f"{name}West", (x0, z0), (x0, z1), G, height, mat)
    wall(f"{name}East", (x1, z0), (x1, z1), G, height, mat)
    box(f"{name}Roof", (x0, G + height, z0), (x1, G + height + 0.2, z1), "houseroof"
        if mat == "house" else "schoolroof", LAYER_WALL)
    door(door_kind, door_x, G, z1, 0, f"{name}Door", 2.2)


shops = [("Store", -40, -20, 2, "StoreClerk"), ("DrugStore", -12, 4, 4, "DragClerk"),
         ("CoffeeShop", 10, 28, 5, "CoffeeShopClerk"), ("HairSalon", 34, 48, 3, "HairStylist")]
for i, (name, x0, x1, npc, role) in enumerate(shops):
    building(name, x0, -75, x1, -56, "shop", (x0 + x1) / 2)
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
building("PolicePost", -85, -72, -68, -56, "police", -76.5)
place("PoliceObj", -76.5, G, -52.0, 0)
zone("Location", -85, G, -72, -68, G + 3, -56, no=50, name="LocationPolice")

# The player's house with the bed.
building("PlayerHouse", -125, -80, -105, -60, "house", -115, height=5.0, door_kind="door_home")
spawn("bed", -120.0, G, -76.0, 90, "PlayerBed")
box("BedFrame", (-122.0, G, -77.0), (-118.0, G + 0.5, -75.0), "desk")
zone("Bed", -122.5, G, -78.0, -117.5, G + 2.0, -73.5, name="BedZone")
zone("Location", -125, G, -80, -105, G + 3, -60, no=51, name="LocationHome")

# Houses of the students and teachers along the home street, with an appear point each.
for k in range(26):
    x0 = -192.0 + 12.0 * k
    building(f"House{k}", x0, -172, x0 + 10, -160, "house", x0 + 5, height=5.0, door_kind="door_home")
for i in range(107):
    place("AppearObjList", -190.0 + 2.8 * i, G, -176.5, 180)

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

# Teachers look their places up by their StudentNo, which the character data gives as the
# character number (101..106). Entries 101..106 are each teacher's own places; the entries
# before them repeat the six so that a class number 0..5 finds the same place.
for lst in ("SenseiPositionObjList", "SenseiChairList", "SenseiEatObjList"):
    own = places[lst]
    places[lst] = [own[i % 6] for i in range(101)] + own

level = {
    "format": "vornet-level", "version": 1, "name": "town",
    "materials": materials, "geometry": geometry, "places": places, "zones": zones,
    "spawns": spawns,
}
out = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "world", "town.json")
with open(out, "w", encoding="utf-8") as f:
    json.dump(level, f, indent=1, separators=(",", ":"))
    f.write("\n")
print(f"wrote {os.path.normpath(out)}: {len(geometry)} shapes, "
      f"{sum(len(v) for v in places.values())} places, {len(zones)} zones, {len(spawns)} spawns")
