#!/usr/bin/env python3
"""Writes the obstacle patterns of every pool into assets/patterns/<pool>/.

Each pattern is a recipe: a short list of motifs (ledges, a chimney, springs, a slider …)
stacked up the slot, with the motif sizes drawn from a generator seeded by the pattern's own
name, so a run always gives the same files. The JSON files are the shipped source: small
changes are made in them by hand, and a pool is regenerated only when it is remade:

    python3 tools/pattern_gen/gen.py [--pool easy] [--out assets/patterns]

Units are world units. The course interior is x in [-5.4, 5.4]; a pattern spans y in [0, 50)
(start patterns [0, 100)). The revive point x = 0, y = 0..2 (and y = 95 on start patterns) is
kept free.
"""
import argparse
import json
import math
import os
import random

EDGE = 5.4
HEIGHT = 50.0
START_HEIGHT = 100.0
BOTTOM_FREE = 3.2  # the frog reappears in the lowest two units at x = 0
COIN_R = 0.32
# Solids closer than this to each other or to a side wall leave a pocket the frog wedges in.
WEDGE_GAP = 1.3


def P(kind, x, y, **fields):
    piece = {"type": kind, "x": round(x, 2), "y": round(y, 2)}
    for key, value in fields.items():
        piece[key] = round(value, 2) if isinstance(value, float) else value
    return piece


def coin(x, y):
    return P("Coin", x, y)


# --- coin shapes ----------------------------------------------------------------------------

def coin_line(x0, y0, x1, y1, n):
    if n == 1:
        return [coin((x0 + x1) / 2, (y0 + y1) / 2)]
    return [coin(x0 + (x1 - x0) * i / (n - 1), y0 + (y1 - y0) * i / (n - 1)) for i in range(n)]


def coin_arc(cx, cy, radius, a0, a1, n):
    out = []
    for i in range(n):
        a = math.radians(a0 + (a1 - a0) * i / max(1, n - 1))
        out.append(coin(cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return out


def coin_grid(cx, cy, cols, rows, step):
    out = []
    for r in range(rows):
        for c in range(cols):
            out.append(coin(cx + (c - (cols - 1) / 2) * step, cy + (r - (rows - 1) / 2) * step))
    return out


def coin_diamond(cx, cy, size, step=0.9):
    out = []
    for r in range(-size, size + 1):
        width = size - abs(r)
        for c in range(-width, width + 1):
            out.append(coin(cx + c * step, cy + r * step))
    return out


def coin_heart(cx, cy, scale):
    out = []
    for i in range(20):
        t = 2 * math.pi * i / 20
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        out.append(coin(cx + x * scale / 16, cy + y * scale / 16))
    return out


def coin_spiral(cx, cy, turns, n, r0, r1):
    out = []
    for i in range(n):
        t = i / (n - 1)
        a = 2 * math.pi * turns * t
        r = r0 + (r1 - r0) * t
        out.append(coin(cx + r * math.cos(a), cy + r * math.sin(a) + t * 4))
    return out


def coin_wave(y0, y1, amp, n, phase=0.0):
    out = []
    for i in range(n):
        t = i / (n - 1)
        out.append(coin(amp * math.sin(phase + t * 2 * math.pi * 1.5), y0 + (y1 - y0) * t))
    return out


# --- motifs: each returns (pieces, height) for a band starting at y = 0 ------------------------

def ledges(r, lvl, fever=False):
    n = r.choice([3, 4])
    gap = r.uniform(3.8, 4.6)
    side = r.choice([-1, 1])
    out = []
    for i in range(n):
        length = r.uniform(3.0, 4.4 if lvl < 2 else 5.0)
        x = side * (EDGE - length / 2)
        y = 0.6 + i * gap
        out.append(P("Wall", x, y, w=length, h=0.6))
        if (lvl >= 3 and i > 0) or (lvl >= 2 and i % 2 == 1):
            out.append(P("Spike", x + side * 0.2, y - 0.55, w=length - 0.4, h=0.4, rotation=180))
        elif r.random() < 0.35:
            out.append(P("Creeper", x - side * (length / 2 - 0.5), y - 1.3, h=1.8))
        free = -side * r.uniform(1.2, 2.6)
        count = 3 if fever else 2
        out += coin_line(free, y + 0.9, free + side * 0.8, y + 2.1, count)
        side = -side
    return out, n * gap + 0.6


def chimney(r, lvl, fever=False):
    h = r.uniform(8, 12)
    half = r.uniform(1.6, 2.3) - 0.1 * lvl
    cx = r.uniform(-1.5, 1.5)
    out = [P("Wall", cx - half, h / 2, w=0.6, h=h), P("Wall", cx + half, h / 2, w=0.6, h=h)]
    if lvl >= 2:
        # The outside faces bite: the way in is from below.
        for s in (-1, 1):
            out.append(P("Spike", cx + s * (half + 0.5), h * 0.55, w=h * 0.6, h=0.4, rotation=-90 * s))
    if lvl >= 1 and r.random() < 0.6:
        out.append(P("Round", cx, h + 1.6, radius=0.6))
        out += [coin(cx - 1.2, h + 1.6), coin(cx + 1.2, h + 1.6)]
    n = int(h / (0.9 if fever else 1.4))
    out += coin_line(cx, 1, cx, h - 0.6, n)
    return out, h + 3


def springs(r, lvl, fever=False):
    out = []
    side = r.choice([-1, 1])
    n = r.choice([1, 2])
    for i in range(n):
        x = side * r.uniform(2.2, 3.4)
        y = 1 + i * 9
        angle = side * r.uniform(10, 25)  # leaning towards the middle
        power = r.uniform(14, 18)
        out.append(P("JumpingBlock", x, y, rotation=angle, power=power))
        # Coins along the throw.
        dx = -math.sin(math.radians(angle))
        dy = math.cos(math.radians(angle))
        for k in range(1, 5 if fever else 4):
            out.append(coin(x + dx * 1.6 * k, y + dy * 1.6 * k))
        if lvl >= 2:
            out.append(P("Round", x + dx * 8.5, y + dy * 8.5 + 0.4, radius=0.5))
        side = -side
    return out, n * 9 + 1


def slider(r, lvl, fever=False):
    out = []
    rows = 2 if lvl >= 2 else 1
    for i in range(rows):
        w = r.uniform(2.2, 3.4)
        reach = EDGE - w / 2 - 0.2
        y = 1.2 + i * 4.5
        speed = r.uniform(2.5, 3.5) + 1.3 * lvl
        out.append(P("ObstacleMoveHorizontal", r.uniform(-2, 2), y, w=w, h=0.4, leftEnd=-reach, rightEnd=reach,
                     speed=speed, startLeft=(i % 2 == 0) == (r.random() < 0.5)))
        out += coin_line(-2.4, y + 2.2, 2.4, y + 2.2, 5 if fever else 3)
    return out, rows * 4.5 + 2.5


def spinner(r, lvl, fever=False):
    w = r.uniform(3.0, 4.2)
    x = r.choice([-1, 0, 1]) * r.uniform(0.8, 1.4)
    y = w / 2 + 0.8
    speed = (r.uniform(20, 30) + 15 * lvl) * r.choice([-1, 1])
    out = [P("ObstacleRotate", x, y, w=w, h=0.4, speed=speed)]
    ring = w / 2 + 0.9
    n = 10 if fever else 6
    out += coin_arc(x, y, ring, 20, 340, n) if fever else coin_arc(x, y, ring, 30, 150, n)
    if lvl >= 3:
        out.append(P("Spike", x, y, w=0.8, h=0.8))  # the hub bites
    return out, w + 2.6


def shuttle(r, lvl, fever=False):
    out = []
    if r.random() < 0.5:
        # A door that slides across the way up.
        length = r.uniform(2.0, 3.0)
        y = length / 2 + 0.6
        out.append(P("ObstacleMoveForwardBack", 0, y, w=length, h=0.4, rotation=-90 * r.choice([-1, 1]),
                     forwardEnd=r.uniform(5.0, 6.0), backwardEnd=r.uniform(5.0, 6.0), speed=3 + lvl,
                     smooth=r.random() < 0.5))
        out += coin_line(-2.5, y, 2.5, y, 4 if fever else 2)
        return out, length + 2.5
    # A lift that rises and falls beside the line.
    x = r.choice([-1, 1]) * r.uniform(2.4, 3.4)
    up = r.uniform(6, 8)
    y = 3
    out.append(P("ObstacleMoveForwardBack", x, y, w=2.2, h=0.4, forwardEnd=up, backwardEnd=2.5, speed=2 + lvl,
                 smooth=r.random() < 0.5))
    out += coin_line(x, y + 1.2, x, y + up - 1.5, 5 if fever else 3)
    return out, up + 2


def bumpers(r, lvl, fever=False):
    out = []
    rows = 3
    for row in range(rows):
        y = 1.2 + row * 2.8
        xs = [-3.2, 0, 3.2] if row % 2 == 0 else [-1.6, 1.6]
        shift = r.uniform(-0.4, 0.4)
        for x in xs:
            radius = r.uniform(0.45, 0.75)
            # The outer bumpers leave the frog room to pass by the side walls.
            radius = min(radius, EDGE - WEDGE_GAP - abs(x + shift))
            out.append(P("Round", x + shift, y, radius=radius))
        for x in ([-1.6, 1.6] if row % 2 == 0 else [-3.2, 0, 3.2]):
            out.append(coin(x + shift, y))
    if lvl >= 2:
        out.append(P("Spike", r.choice([-3.2, 3.2]), rows * 2.8 + 0.6, w=1.6, h=0.4))
    return out, rows * 2.8 + 1.2


def spinblocks(r, lvl, fever=False):
    out = []
    n = r.choice([2, 3])
    xs = [-2.6, 2.6] if n == 2 else [-3.4, 0, 3.4]
    y = 1.5
    for i, x in enumerate(xs):
        size = r.uniform(1.0, 1.6)
        out.append(P("ObjectRotate", x, y + (i % 2) * 1.5, w=size, h=size))
    gaps = [0] if n == 2 else [-1.7, 1.7]
    for gx in gaps:
        out += coin_line(gx, y - 0.5, gx, y + 2.5, 4 if fever else 3)
    return out, 4.5


def crosser(r, lvl, fever=False):
    w = r.uniform(1.6, 2.6)
    y = 1.4
    out = [P("MovingObstacle", r.uniform(-2, 2), y, w=w, h=0.4)]
    out += coin_line(-3, y + 2.1, 3, y + 2.1, 7 if fever else 3)
    return out, 4


def funnel(r, lvl, fever=False):
    gap = r.uniform(2.6, 3.2) - 0.25 * lvl
    tilt = r.uniform(30, 42)
    # The walls' outer top ends stay clear of the side walls: a pocket narrower than the frog
    # there catches it and holds it.
    room = EDGE - WEDGE_GAP - gap / 2 - 0.3
    h = min(4.8, (room - 0.3 * math.cos(math.radians(tilt))) / math.sin(math.radians(tilt)))
    if h < 3.0:
        h = 3.0
        tilt = math.degrees(math.asin((room - 0.3) / h))
    x_in = gap / 2 + 0.3 + math.sin(math.radians(tilt)) * h / 2
    y = h / 2 * math.cos(math.radians(tilt)) + 0.6
    out = [P("Wall", -x_in, y, w=0.6, h=h, rotation=tilt), P("Wall", x_in, y, w=0.6, h=h, rotation=-tilt)]
    out += coin_line(0, y - 1.5, 0, y + 2.5, 5 if fever else 3)
    if lvl >= 2:
        # Caps on the walls' top ends.
        reach = h / 2 + 0.2
        tx, ty = x_in + math.sin(math.radians(tilt)) * reach, y + math.cos(math.radians(tilt)) * reach
        out.append(P("Spike", -tx, ty, w=0.7, h=0.4, rotation=tilt))
        out.append(P("Spike", tx, ty, w=0.7, h=0.4, rotation=-tilt))
    return out, h + 1.8


def rocks(r, lvl, fever=False):
    out = []
    n = 2 + (lvl >= 3)
    for i in range(n):
        x = (1 if i % 2 == 0 else -1) * r.uniform(1.8, 4.2)
        out.append(P("FallingObject", x, 3 + i * 2.5, radius=r.uniform(0.4, 0.6),
                     fallingSpeed=r.uniform(0.8, 1.6), rotatingSpeed=r.uniform(60, 140)))
    out += coin_line(0, 1, 0, 6, 5 if fever else 3)
    return out, 8


def spike_gap(r, lvl, fever=False):
    gap = 3.0 - 0.3 * lvl
    gx = r.uniform(-2.5, 2.5)
    y = 0.8
    out = []
    left_w = gx - gap / 2 + EDGE
    right_w = EDGE - (gx + gap / 2)
    if left_w > 0.6:
        out.append(P("Block", -EDGE + left_w / 2, y, w=left_w, h=0.5))
        out.append(P("Spike", -EDGE + left_w / 2, y - 0.45, w=left_w, h=0.4, rotation=180))
    if right_w > 0.6:
        out.append(P("Block", EDGE - right_w / 2, y, w=right_w, h=0.5))
        out.append(P("Spike", EDGE - right_w / 2, y - 0.45, w=right_w, h=0.4, rotation=180))
    out += coin_line(gx, y - 1.4, gx, y + 1.6, 4)
    return out, 3.2


def stairs(r, lvl, fever=False):
    side = r.choice([-1, 1])
    n = 4
    out = []
    for i in range(n):
        x = side * (3.2 - i * 1.8)  # the lowest step leaves room by the side wall
        y = 0.6 + i * 2.6
        w = r.uniform(1.2, 1.8)
        out.append(P("Block", x, y, w=w, h=0.5))
        if lvl >= 3 and i == 2:
            out.append(P("Spike", x, y - 0.45, w=w, h=0.4, rotation=180))
        out += coin_line(x, y + 0.9, x - side * 0.9, y + 1.8, 3 if fever else 2)
    return out, n * 2.6 + 1.2


def twin_spin(r, lvl, fever=False):
    w = r.uniform(2.4, 3.0)
    y = w / 2 + 0.6
    speed = r.uniform(25, 35) + 12 * lvl
    out = [P("ObstacleRotate", -2.6, y, w=w, h=0.4, speed=speed),
           P("ObstacleRotate", 2.6, y, w=w, h=0.4, speed=-speed)]
    out += coin_line(0, y - 1.5, 0, y + 1.5, 5 if fever else 3)
    return out, w + 1.8


def wall_bounce(r, lvl, fever=False):
    # A long wall on one side: jump at it and let the bounce carry across.
    side = r.choice([-1, 1])
    h = r.uniform(6, 8)
    x = side * r.uniform(3.2, EDGE - WEDGE_GAP - 0.3)  # the slot behind it stays wider than the frog
    out = [P("Wall", x, h / 2, w=0.6, h=h)]
    out += coin_arc(x, h / 2, 1.6, 90 + side * 90 - 60, 90 + side * 90 + 60, 5 if fever else 3)
    out += coin_line(-x * 0.6, h - 1, -x * 0.3, h, 2)
    if lvl >= 2:
        out.append(P("Spike", x + side * 0.5, h / 2, w=h * 0.7, h=0.4, rotation=-90 * side))
    return out, h + 0.8


MOTIFS = {
    "stairs": stairs, "twin_spin": twin_spin, "wall_bounce": wall_bounce,
    "ledges": ledges, "chimney": chimney, "springs": springs, "slider": slider, "spinner": spinner,
    "shuttle": shuttle, "bumpers": bumpers, "spinblocks": spinblocks, "crosser": crosser, "funnel": funnel,
    "rocks": rocks, "spike_gap": spike_gap,
}


# --- the fever coin fields ----------------------------------------------------------------------

def fever_shape(r, kind):
    if kind == "grid":
        return coin_grid(r.uniform(-1, 1), 2.4, 5, 4, 1.1), 5.5
    if kind == "diamond":
        return coin_diamond(r.uniform(-1, 1), 3.2, 3), 7
    if kind == "heart":
        return coin_heart(0, 4.2, 4.2), 9
    if kind == "spiral":
        return coin_spiral(0, 3, 2, 18, 0.8, 3.2), 11
    if kind == "wave":
        return coin_wave(0.5, 10, r.uniform(2.5, 3.8), 14, r.uniform(0, 3)), 11
    if kind == "ring":
        return coin_arc(0, 3.3, 2.8, 0, 337.5, 16), 7.5
    if kind == "column":
        return coin_line(-1.5, 0.5, -1.5, 8.5, 9) + coin_line(1.5, 0.5, 1.5, 8.5, 9), 9.5
    if kind == "arrow":
        return coin_line(-3, 0.5, 0, 5, 6) + coin_line(3, 0.5, 0, 5, 6)[:-1] + \
            coin_line(0, 0.5, 0, 4, 4), 6.5
    raise KeyError(kind)


FEVER_SHAPES = ["grid", "diamond", "heart", "spiral", "wave", "ring", "column", "arrow"]


# --- assembling ---------------------------------------------------------------------------------

EXTRAS = {
    0: ["ledges", "springs", "funnel", "bumpers", "wall_bounce", "stairs"],
    1: ["ledges", "springs", "funnel", "bumpers", "spinblocks", "stairs", "wall_bounce", "slider", "twin_spin"],
    2: ["spinner", "crosser", "stairs", "twin_spin", "spike_gap", "shuttle", "wall_bounce", "rocks", "slider"],
    3: ["spike_gap", "twin_spin", "crosser", "spinner", "stairs", "wall_bounce", "slider", "rocks"],
}
MIN_GAP = 1.4


def build(r, part, lvl, fever):
    if part in MOTIFS:
        return MOTIFS[part](r, lvl, fever)
    return fever_shape(r, part)


def trail(r, y0, y1, fever):
    """Coins across an empty stretch, so the line between two motifs reads."""
    n = int((y1 - y0) / (1.1 if fever else 1.8))
    if n < 2:
        return []
    x0, x1 = r.uniform(-2.2, 2.2), r.uniform(-2.2, 2.2)
    return coin_line(x0, y0 + 0.7, x1, y1 - 0.7, n)


def stack(r, parts, lvl, top, fever=False, extras=0, extra_pool=None):
    """Builds each part (and up to `extras` more drawn for the pool), then spreads them
    evenly between BOTTOM_FREE and `top` with coin trails across the wider gaps."""
    built = [build(r, part, lvl, fever) for part in parts]
    bottom = BOTTOM_FREE
    room = top - bottom
    pool = extra_pool or EXTRAS[lvl]
    for _ in range(extras):
        choice = r.choice(pool)
        extra = build(r, choice, lvl, fever)
        if sum(h for _, h in built) + extra[1] + MIN_GAP * (len(built) + 2) <= room:
            # Never before the first part: on the tutorial stages that is the lesson.
            built.insert(r.randrange(1, len(built) + 1), extra)
    total = sum(h for _, h in built)
    spare = max(0.0, room - total)
    gap = spare / (len(built) + 1)
    y = bottom + gap
    pieces = []
    for index, (items, h) in enumerate(built):
        for p in items:
            moved = dict(p)
            moved["y"] = round(p["y"] + y, 2)
            pieces.append(moved)
        if index + 1 < len(built) and gap >= 3.0:
            pieces += trail(r, y + h, y + h + gap, fever)
        y += h + gap
    if y - gap > top + 0.01:
        raise ValueError("parts overflow by %.1f: %s" % (y - gap - top, parts))
    return pieces


FEVER_RECIPES = [
    ["grid", "springs", "diamond"],
    ["wave", "spinner", "heart"],
    ["column", "slider", "ring"],
    ["arrow", "bumpers", "spiral"],
    ["diamond", "ledges", "grid"],
    ["heart", "crosser", "wave"],
    ["ring", "chimney", "arrow"],
    ["spiral", "spinblocks", "column"],
    ["grid", "funnel", "heart", "arrow"],
    ["wave", "springs", "ring"],
    ["arrow", "shuttle", "diamond", "grid"],
    ["column", "spinner", "spiral"],
    ["heart", "slider", "grid", "ring"],
    ["diamond", "bumpers", "wave"],
    ["ring", "springs", "column"],
    ["spiral", "crosser", "heart"],
    ["grid", "ledges", "arrow"],
    ["wave", "funnel", "diamond"],
    ["arrow", "spinblocks", "ring", "heart"],
    ["column", "shuttle", "grid"],
    ["heart", "chimney", "wave"],
    ["diamond", "spinner", "column", "arrow"],
    ["ring", "slider", "spiral"],
    ["spiral", "springs", "grid", "diamond"],
    ["grid", "heart", "ring", "arrow"],
]


POOLS = {
    "easy": ("EASY", "Pattern_Easy", 1, [
        ["ledges", "springs", "bumpers"],
        ["chimney", "slider", "ledges"],
        ["funnel", "spinner", "springs"],
        ["bumpers", "shuttle", "ledges"],
        ["springs", "spinblocks", "chimney"],
        ["slider", "funnel", "bumpers", "crosser"],
        ["ledges", "spinner", "spinblocks"],
        ["shuttle", "chimney", "funnel"],
        ["spinblocks", "springs", "slider", "funnel"],
        ["crosser", "ledges", "shuttle"],
        ["chimney", "bumpers", "spinner"],
    ]),
    "normal": ("NORMAL", "Pattern_Normal", 2, [
        ["ledges", "slider", "spinner"],
        ["chimney", "crosser", "springs"],
        ["spike_gap", "bumpers", "shuttle", "funnel"],
        ["spinner", "ledges", "crosser"],
        ["rocks", "chimney", "slider"],
        ["funnel", "spinblocks", "spike_gap", "springs"],
        ["shuttle", "spinner", "ledges"],
        ["springs", "rocks", "funnel", "crosser"],
        ["slider", "spike_gap", "chimney"],
        ["bumpers", "spinner", "shuttle"],
        ["crosser", "funnel", "ledges"],
        ["spinblocks", "slider", "rocks", "spike_gap"],
        ["ledges", "shuttle", "bumpers"],
        ["chimney", "spinner", "spinblocks"],
        ["spike_gap", "springs", "slider", "funnel"],
    ]),
    "hard": ("HARD", "Pattern_Hard", 3, [
        ["spike_gap", "slider", "spinner", "ledges"],
        ["chimney", "crosser", "spike_gap", "rocks"],
        ["ledges", "spinner", "shuttle", "spike_gap"],
        ["rocks", "funnel", "slider", "crosser"],
        ["spike_gap", "chimney", "spinblocks", "spinner"],
        ["slider", "ledges", "crosser", "spike_gap"],
        ["spinner", "spike_gap", "spinner", "funnel"],
        ["shuttle", "rocks", "chimney", "crosser"],
        ["bumpers", "spike_gap", "slider", "ledges"],
        ["funnel", "crosser", "spike_gap", "shuttle", "spike_gap"],
    ]),
    # The fever stages: coin fields between the gentlest motifs.
    "fever": ("FEVER", "Pattern_Fever", 0, FEVER_RECIPES),
}




# The tutorial stages, in stage order, each taking one lesson up a double-height slot.
START_RECIPES = [
    # (the parts, the level, what the stage teaches: later stages may reuse it)
    ("start0", 0, []),
    (["wall_bounce", "column", "wall_bounce", "ledges", "wave"], 0, ["wall_bounce", "ledges"]),
    (["springs", "column", "springs", "ring", "wall_bounce"], 0, ["springs"]),
    (["ledges", "springs", "funnel", "springs", "grid"], 0, ["funnel", "stairs"]),
    (["slider", "column", "slider", "ledges", "arrow"], 0, ["slider"]),
    (["spinner", "wave", "spinner", "funnel", "ring"], 0, ["spinner"]),
    (["shuttle", "column", "shuttle", "springs", "diamond"], 0, ["shuttle"]),
    (["spinblocks", "bumpers", "spinblocks", "wave", "chimney"], 0, ["spinblocks", "bumpers", "chimney"]),
    (["crosser", "grid", "crosser", "ledges", "spinner", "arrow"], 1, ["crosser", "twin_spin"]),
    (["rocks", "funnel", "slider", "spinner", "crosser", "heart"], 1, ["rocks"]),
]


def start_zero():
    pieces = []
    # Coins straight up the middle, the lesson being a straight jump.
    for band in range(6):
        y = 5 + band * 14
        pieces += coin_line(0, y, 0, y + 4, 5)
        side = -1 if band % 2 == 0 else 1
        pieces.append(P("Wall", side * 4.4, y + 7, w=2.0, h=0.6))
        pieces.append(P("Creeper", side * 4.6, y + 5.8, h=1.6))
    pieces += coin_arc(0, 88, 2.2, 200, 340, 5)
    # A first look at the springy block, off the line: the next stage teaches it.
    pieces.append(P("JumpingBlock", 3.4, 61.0, rotation=12, power=15.0))
    pieces += coin_line(3.0, 62.8, 2.4, 65.6, 3)
    return pieces


def document(pool, base, number, pieces):
    return {"name": "%s_%d" % (base, number), "pool": pool, "number": number, "pieces": pieces}


def write(out_dir, folder, doc):
    path = os.path.join(out_dir, folder, doc["name"] + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("{\n")
        f.write('  "name": "%s",\n  "pool": "%s",\n  "number": %d,\n  "pieces": [\n' %
                (doc["name"], doc["pool"], doc["number"]))
        f.write(",\n".join("    " + json.dumps(p) for p in doc["pieces"]))
        f.write("\n  ]\n}\n")


def generate(out_dir, only=None):
    for folder, (pool, base, lvl, recipes) in POOLS.items():
        if only and only != folder:
            continue
        fever = folder == "fever"
        for number, parts in enumerate(recipes):
            r = random.Random("%s_%d" % (base, number))
            pieces = stack(r, parts, lvl, HEIGHT - 0.8, fever=fever, extras=2 if fever else 4)
            write(out_dir, folder, document(pool, base, number, pieces))
    if not only or only == "start":
        taught = []
        for number, (parts, lvl, lesson) in enumerate(START_RECIPES):
            r = random.Random("Pattern_Start_%d" % number)
            taught += lesson
            if parts == "start0":
                pieces = start_zero()
            else:
                # The top restart point at (0, 95) stays clear: everything ends by 92.
                pieces = stack(r, parts, lvl, 92.0, extras=5, extra_pool=list(taught))
            write(out_dir, "start", document("START", "Pattern_Start", number, pieces))


if __name__ == "__main__":
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets", "patterns"))
    ap.add_argument("--pool")
    a = ap.parse_args()
    generate(a.out, a.pool)
