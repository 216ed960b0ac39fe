"""The duck pond's waves: writes Resources/SmallGame/DaYaZi/Conf_DaYaZi_Path.json.

    python3 assets/artgen/make_dayazi_waves.py

Three wave sets (RandGroup 1 to 3); the game draws one per play. Each set opens with
eight waves that get busier and quicker (GroupID 1 to 8, played once), then repeats
its four hardest waves (GroupID 90 to 93) for as long as the player lasts. Sets 2 and 3
are set 1 mirrored and with the lanes swapped round, so every play reads differently
but rises just as fast.

Points are in the 640 x 960 design space, y up; the game scales them to the phone.
Ducks, bunnies, bombs and tin discs ride the three lanes of wave boards; rockets,
saucers, tin stars and heart balloons fly through the air between and above them.
"""

import json
import os

LANES = {1: 290, 2: 480, 3: 670}   # duck centre heights of the front, middle and back lane
LEFT, RIGHT = -80, 720             # just off either side of the 640-wide field

YELLOW, WHITE, PINK, GOLDEN = 1, 2, 3, 4
BULLSEYE, STAR, BUNNY, ROCKET, SAUCER, BOMB, BALLOON = 6, 7, 8, 9, 10, 11, 12


def lane(kind, number, rightward, delay):
    y = LANES[number]
    return (kind, delay, (LEFT, y) if rightward else (RIGHT, y),
            (RIGHT, y) if rightward else (LEFT, y))


def rocket(x, delay, lean=160):
    return (ROCKET, delay, (x, 120), (x + lean, 1020))


def saucer(rightward, delay, y=760):
    return (SAUCER, delay, (LEFT, y) if rightward else (RIGHT, y),
            (RIGHT, y - 60) if rightward else (LEFT, y - 60))


def star(rightward, delay):
    return (STAR, delay, (LEFT, 780) if rightward else (RIGHT, 780),
            (RIGHT, 560) if rightward else (LEFT, 560))


def balloon(x, delay):
    return (BALLOON, delay, (x, 120), (x + 60, 1020))


# (GroupID, flight speed, flights) of set 1.
SET1 = [
    (1, 1.0, [lane(YELLOW, 2, True, 0), lane(YELLOW, 1, False, 1.5), lane(YELLOW, 2, True, 3.0)]),
    (2, 1.0, [lane(YELLOW, 1, False, 0), lane(YELLOW, 3, True, 1.0), lane(BULLSEYE, 2, False, 2.0),
              lane(YELLOW, 1, False, 3.5)]),
    (3, 1.1, [lane(YELLOW, 2, True, 0), lane(BOMB, 1, False, 0.8), lane(WHITE, 3, False, 1.6),
              lane(YELLOW, 1, False, 2.6), lane(YELLOW, 2, True, 3.4)]),
    (4, 1.15, [lane(WHITE, 1, True, 0), rocket(200, 1.0), lane(YELLOW, 3, False, 1.2),
               lane(BUNNY, 2, True, 2.0), lane(WHITE, 2, True, 3.2), lane(YELLOW, 1, True, 4.0)]),
    (5, 1.2, [saucer(False, 0), lane(WHITE, 3, True, 0.5), lane(YELLOW, 2, False, 1.2),
              lane(BOMB, 2, False, 2.4), lane(PINK, 1, True, 2.8), lane(BULLSEYE, 3, False, 3.5)]),
    (6, 1.25, [lane(GOLDEN, 2, False, 0), lane(WHITE, 1, True, 0.6), lane(PINK, 3, False, 1.2),
               lane(BUNNY, 1, True, 2.0), star(True, 2.5), lane(YELLOW, 2, True, 3.0),
               lane(WHITE, 3, False, 3.8)]),
    (7, 1.3, [lane(PINK, 1, True, 0), lane(BOMB, 2, False, 0.5), lane(WHITE, 3, True, 1.0),
              rocket(440, 1.4, -160), lane(PINK, 2, False, 2.0), lane(BOMB, 1, True, 2.6),
              lane(WHITE, 1, False, 3.2), balloon(150, 3.6)]),
    (8, 1.4, [lane(WHITE, 2, True, 0), lane(YELLOW, 3, False, 0.4), saucer(True, 0.8),
              lane(PINK, 1, False, 1.2), lane(BUNNY, 3, True, 1.9), lane(WHITE, 1, True, 2.4),
              lane(YELLOW, 2, False, 3.0), lane(PINK, 3, False, 3.6)]),
    (90, 1.6, [lane(PINK, 1, True, 0), lane(WHITE, 2, False, 0.4), lane(YELLOW, 3, True, 0.9),
               lane(BOMB, 1, False, 1.4), star(False, 1.8), lane(WHITE, 3, False, 2.2),
               rocket(260, 2.6), lane(PINK, 2, True, 3.0)]),
    (91, 1.75, [lane(WHITE, 3, False, 0), lane(YELLOW, 1, True, 0.3), lane(BUNNY, 2, True, 0.8),
               lane(PINK, 2, False, 1.3), lane(GOLDEN, 3, True, 1.8), lane(BOMB, 3, False, 2.3),
               lane(WHITE, 1, False, 2.6), lane(YELLOW, 2, True, 3.1), lane(PINK, 1, True, 3.5)]),
    (92, 1.9, [lane(YELLOW, 2, False, 0), lane(BOMB, 1, True, 0.4), lane(WHITE, 3, True, 0.7),
               saucer(False, 1.0), lane(PINK, 1, False, 1.4), lane(BOMB, 2, True, 1.9),
               balloon(480, 2.2), lane(WHITE, 2, False, 2.6), lane(PINK, 3, True, 3.1)]),
    (93, 2.05, [lane(WHITE, 1, False, 0), lane(PINK, 2, True, 0.3), lane(YELLOW, 3, False, 0.6),
               lane(BUNNY, 1, True, 1.0), rocket(380, 1.3, -120), lane(WHITE, 2, False, 1.6),
               lane(PINK, 3, True, 2.0), star(True, 2.4), lane(YELLOW, 1, False, 2.8),
               lane(WHITE, 3, True, 3.2)]),
]


def variant(waves, mirror, lane_map):
    """The same waves mirrored left to right and with the lanes swapped round."""
    heights = {LANES[n]: LANES[lane_map[n]] for n in LANES}
    out = []
    for group, speed, flights in waves:
        moved = []
        for kind, delay, start, end in flights:
            (sx, sy), (ex, ey) = start, end
            if sy == ey and sy in heights:   # a lane: ride another lane
                sy = ey = heights[sy]
            if mirror:
                sx, ex = 640 - sx, 640 - ex
            moved.append((kind, delay, (sx, sy), (ex, ey)))
        out.append((group, speed, moved))
    return out


def rows():
    sets = [SET1, variant(SET1, True, {1: 2, 2: 3, 3: 1}), variant(SET1, False, {1: 3, 2: 1, 3: 2})]
    out = []
    for number, waves in enumerate(sets, start=1):
        for group, speed, flights in waves:
            for kind, delay, (sx, sy), (ex, ey) in flights:
                out.append({"RandGroup": number, "GroupID": group, "TypeID": kind,
                            "DelayTime": delay, "Speed": speed,
                            "StartPos": "%d,%d" % (sx, sy), "EndPos": "%d,%d" % (ex, ey)})
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "..", "Resources", "SmallGame", "DaYaZi",
                        "Conf_DaYaZi_Path.json")
    lines = [json.dumps(row) for row in rows()]
    with open(path, "w") as f:
        f.write("[\n  " + ",\n  ".join(lines) + "\n]\n")


if __name__ == "__main__":
    main()
