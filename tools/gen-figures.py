#!/usr/bin/env python3
"""Writes assets/models/figures.glb: the low-poly people of the levels (zombies,
peasants, maids, the princess, the king) as skinned meshes on one eleven-bone
skeleton, one mesh per kind, and their clips (walk, run, strike, flee, cower,
idle, cry, kiss, and the zombies' gaits: walk, shamble, lurch, stagger ...).

A kind's mesh holds all its bodies and headgear as numbered parts (the custom
vertex attribute _PART, 0 for always drawn; names in the mesh's extras:
{"parts": [...]}); assets/models/looks.json says which each character wears.

The bones carry the names of the game's ragdoll rig (Hips, Chest, Head, ArmL,
ArmR, LegL, LegR) plus ForearmL/R and ShinL/R, so a ragdoll moves the same
body that the clips move. Each part of a body follows one bone, like a jointed
wooden figure. Vertex colour alpha 0 marks clothing that takes the character's
tint; alpha 1 keeps its colour.

Clips carry their events in the animation's extras:
  {"loop": true, "events": [{"function": "Hit", "time": 0.55}]}   (time 0..1)

Everything is made in the game's frame (+X right, +Y up, +Z forward, metres,
a 1.8 m figure) and mirrored on X on the way out, since glTF's +X is the
figure's left. Run: python3 tools/gen-figures.py  (no arguments, no modules
beyond the standard library).
"""
import json
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "models", "figures.glb")

# --- skeleton: name, parent, local rest position (at 1.8 m) ---------------
BONES = [
    ("Hips", -1, (0, 1.0, 0)),
    ("Chest", 0, (0, 0.12, 0)),
    ("Head", 1, (0, 0.52, 0)),
    ("ArmL", 1, (-0.22, 0.45, 0)),
    ("ArmR", 1, (0.22, 0.45, 0)),
    ("LegL", 0, (-0.1, -0.1, 0)),
    ("LegR", 0, (0.1, -0.1, 0)),
    ("ForearmL", 3, (-0.3, 0, 0)),
    ("ForearmR", 4, (0.3, 0, 0)),
    ("ShinL", 5, (0, -0.45, 0)),
    ("ShinR", 6, (0, -0.45, 0)),
]
B = {name: i for i, (name, _, _) in enumerate(BONES)}


def world_rest(i):
    name, parent, p = BONES[i]
    if parent < 0:
        return p
    w = world_rest(parent)
    return (w[0] + p[0], w[1] + p[1], w[2] + p[2])


# --- small vector and quaternion helpers ------------------------------------
def qaxis(axis, deg):
    a = math.radians(deg) * 0.5
    s = math.sin(a)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(a))


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def euler(x=0.0, y=0.0, z=0.0):
    """Degrees, applied z first, then x, then y (the game's order)."""
    return qmul(qaxis((0, 1, 0), y), qmul(qaxis((1, 0, 0), x), qaxis((0, 0, 1), z)))


def qrot(q, v):
    x, y, z, w = q
    # v' = q v q*
    ix = w * v[0] + y * v[2] - z * v[1]
    iy = w * v[1] + z * v[0] - x * v[2]
    iz = w * v[2] + x * v[1] - y * v[0]
    iw = -x * v[0] - y * v[1] - z * v[2]
    return (ix * w + iw * -x + iy * -z - iz * -y,
            iy * w + iw * -y + iz * -x - ix * -z,
            iz * w + iw * -z + ix * -y - iy * -x)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    l = math.sqrt(a[0] ** 2 + a[1] ** 2 + a[2] ** 2) or 1.0
    return (a[0] / l, a[1] / l, a[2] / l)


# --- mesh building -----------------------------------------------------------
class Body:
    def __init__(self):
        self.pos, self.nrm, self.col, self.bone, self.idx = [], [], [], [], []
        self.part, self.parts = 0, []  # per vertex: 0 always drawn, k: drawn with part k

    def tri(self, a, b, c, color, bone, inside=None):
        # Flat shaded: each triangle its own three vertices, turned to face
        # away from `inside` (every part is convex), as the game's meshes are.
        n = cross(sub(b, a), sub(c, a))
        if n[0] ** 2 + n[1] ** 2 + n[2] ** 2 < 1e-14:
            return
        n = norm(n)
        if inside is not None:
            mid = avg([a, b, c])
            d = sub(mid, inside)
            if n[0] * d[0] + n[1] * d[1] + n[2] * d[2] < 0:
                b, c = c, b
                n = (-n[0], -n[1], -n[2])
        base = len(self.pos)
        for p in (a, b, c):
            self.pos.append(p)
            self.nrm.append(n)
            self.col.append(color)
            self.bone.append(bone)
            self.parts.append(self.part)
        self.idx += [base, base + 1, base + 2]

    def quad(self, a, b, c, d, color, bone, inside=None):
        n = cross(sub(c, a), sub(d, b))
        if n[0] ** 2 + n[1] ** 2 + n[2] ** 2 < 1e-14:
            self.tri(a, b, c, color, bone, inside)
            self.tri(a, c, d, color, bone, inside)
            return
        n = norm(n)
        if inside is not None:
            e = sub(avg([a, b, c, d]), inside)
            if n[0] * e[0] + n[1] * e[1] + n[2] * e[2] < 0:
                b, d = d, b
                n = (-n[0], -n[1], -n[2])
        base = len(self.pos)
        for p in (a, b, c, d):
            self.pos.append(p)
            self.nrm.append(n)
            self.col.append(color)
            self.bone.append(bone)
            self.parts.append(self.part)
        self.idx += [base, base + 1, base + 2, base, base + 2, base + 3]

    def solid(self, rings, color, bone, caps=True):
        """Rings of points (same count each) joined side by side, closed at the ends."""
        n = len(rings[0])
        inside = avg([p for r in rings for p in r])
        for r0, r1 in zip(rings, rings[1:]):
            for i in range(n):
                j = (i + 1) % n
                self.quad(r0[i], r0[j], r1[j], r1[i], color, bone, inside)
        if caps:
            c0 = avg(rings[0])
            c1 = avg(rings[-1])
            for i in range(n):
                j = (i + 1) % n
                self.tri(c0, rings[0][j], rings[0][i], color, bone, inside)
                self.tri(c1, rings[-1][i], rings[-1][j], color, bone, inside)

    def box(self, center, size, color, bone, rot=None, taper=(1.0, 1.0)):
        """A box, its top face scaled by taper (x, z): a wedge-ish torso."""
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        tx, tz = taper
        bottom = [(-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz), (-hx, -hy, hz)]
        top = [(-hx * tx, hy, -hz * tz), (hx * tx, hy, -hz * tz), (hx * tx, hy, hz * tz), (-hx * tx, hy, hz * tz)]
        q = rot or (0, 0, 0, 1)
        place = lambda p: add(center, qrot(q, p))
        self.solid([[place(p) for p in bottom], [place(p) for p in top]], color, bone)

    def prism(self, a, b, ra, rb, color, bone, sides=6, squash=(1.0, 1.0)):
        """A tapered prism from point a (radius ra) to b (radius rb)."""
        axis = norm(sub(b, a))
        ref = (0, 0, 1) if abs(axis[2]) < 0.9 else (1, 0, 0)
        u = norm(cross(axis, ref))
        v = cross(u, axis)
        rings = []
        for p, r in ((a, ra), (b, rb)):
            ring = []
            for i in range(sides):
                t = 2 * math.pi * (i + 0.5) / sides
                cu, cv = math.cos(t) * r * squash[0], math.sin(t) * r * squash[1]
                ring.append(add(p, (u[0] * cu + v[0] * cv, u[1] * cu + v[1] * cv, u[2] * cu + v[2] * cv)))
            rings.append(ring)
        # Wind so the outside faces out whatever the axis.
        self.solid(rings, color, bone)

    def ball(self, center, radii, color, bone, seg=8, rings=5, cut=None):
        """A low-poly ellipsoid; `cut` keeps only the part above that height (a cap)."""
        pts = []
        lo = 0.0 if cut is None else math.acos(max(-1.0, min(1.0, cut)))
        for r in range(rings + 1):
            phi = lo + (math.pi - lo) * r / rings if cut is not None else math.pi * r / rings
            phi = (math.pi - phi) if cut is not None else phi
            ring = []
            for s in range(seg):
                th = 2 * math.pi * s / seg
                ring.append(add(center, (radii[0] * math.sin(phi) * math.cos(th), radii[1] * math.cos(phi),
                                         radii[2] * math.sin(phi) * math.sin(th))))
            pts.append(ring)
        if cut is None:
            pts = pts[::-1]
        self.solid(pts, color, bone, caps=cut is not None)

    def cone(self, apex_y, base_y, x, z, r_top, r_base, color, bone, sides=8, squash=1.0):
        self.prism((x, base_y, z), (x, apex_y, z), r_base, r_top, color, bone, sides, (1.0, squash))


def avg(pts):
    n = float(len(pts))
    return (sum(p[0] for p in pts) / n, sum(p[1] for p in pts) / n, sum(p[2] for p in pts) / n)


# --- colours -----------------------------------------------------------------
def C(r, g, b, tint=False):
    return (r, g, b, 0.0 if tint else 1.0)


CLOTH = C(1, 1, 1, True)           # takes the character's tint
CLOTH_DARK = C(0.62, 0.62, 0.62, True)
SKIN = C(0.96, 0.76, 0.6)
SKIN_TAN = C(0.82, 0.6, 0.45)
ZSKIN = C(0.52, 0.63, 0.45)
ZSKIN_DARK = C(0.4, 0.5, 0.36)
EYE_WHITE = C(0.97, 0.97, 0.95)
PUPIL = C(0.12, 0.1, 0.1)
ZEYE = C(1.0, 0.92, 0.3)
MOUTH = C(0.55, 0.2, 0.2)
ZMOUTH = C(0.18, 0.08, 0.08)
BOOT = C(0.3, 0.2, 0.12)
TROUSER = C(0.42, 0.3, 0.2)
ZTROUSER = C(0.28, 0.27, 0.3)
BELT = C(0.35, 0.22, 0.1)
STRAW = C(0.9, 0.78, 0.4)
WHITE = C(0.98, 0.97, 0.93)
GOLD = C(1.0, 0.8, 0.2)
GEM = C(0.85, 0.1, 0.25)
FUR = C(0.97, 0.96, 0.92)
ROBE = C(0.72, 0.1, 0.14)
GOWN = C(0.96, 0.55, 0.78)
GOWN_DARK = C(0.85, 0.4, 0.66)
CHEEK = C(0.98, 0.6, 0.6)
BROW = C(0.22, 0.14, 0.09)
HAIR_BROWN = C(0.45, 0.28, 0.12)
HAIR_DARK = C(0.2, 0.12, 0.08)
HAIR_FAIR = C(0.88, 0.7, 0.35)
HAIR_RED = C(0.7, 0.3, 0.12)
HAIR_GREY = C(0.7, 0.68, 0.64)
FELT = C(0.3, 0.34, 0.26)
SCARF = C(0.95, 0.88, 0.7)


# --- body parts ------------------------------------------------------------------
def legs(b, trousers, boots, thick=1.0, skirt=False):
    for side, leg, shin in ((-1, "LegL", "ShinL"), (1, "LegR", "ShinR")):
        x = 0.1 * side
        if not skirt:
            b.prism((x, 0.92, 0), (x, 0.46, 0), 0.09 * thick, 0.075 * thick, trousers, B[leg])
            b.prism((x, 0.47, 0), (x, 0.1, 0), 0.072 * thick, 0.06 * thick, trousers, B[shin])
        else:  # under a skirt only the shoes and ankles show; a leg would poke through the hem
            b.prism((x, 0.2, 0), (x, 0.08, 0), 0.05, 0.045, C(0.98, 0.95, 0.95), B[shin])
        b.box((x, 0.05, 0.04), (0.11, 0.1, 0.22), boots, B[shin])


def torso(b, shirt, waist, belt=None, chest=(0.42, 0.52, 0.25), belly=1.0):
    w, h, d = chest
    b.box((0, 1.36, 0), (w * 0.82 * belly, h, d * belly), shirt, B["Chest"], taper=(1.0 / (0.82 * belly) * 1.0, 1.0 / belly))
    b.box((0, 1.0, 0), (0.36 * belly, 0.26, 0.23 * belly), waist, B["Hips"])
    if belt:
        b.box((0, 1.1, 0), (0.37 * belly, 0.05, 0.24 * belly), belt, B["Hips"])


def arms(b, sleeve, skin, forearm_sleeve=None, thick=1.0):
    for side, arm, fore in ((-1, "ArmL", "ForearmL"), (1, "ArmR", "ForearmR")):
        s = side
        b.prism((0.2 * s, 1.57, 0), (0.53 * s, 1.57, 0), 0.075 * thick, 0.062 * thick, sleeve, B[arm])
        b.prism((0.51 * s, 1.57, 0), (0.78 * s, 1.57, 0), 0.058 * thick, 0.05 * thick, forearm_sleeve or skin, B[fore])
        b.box((0.83 * s, 1.57, 0.0), (0.1, 0.1, 0.08), skin, B[fore])  # hand


def head(b, skin, eyes="human", mouth=MOUTH, hair=None, hair_style="short", nose=True, cheeks=False):
    hb = B["Head"]
    b.prism((0, 1.6, 0), (0, 1.68, 0), 0.06, 0.06, skin, hb)  # neck
    b.ball((0, 1.78, 0), (0.135, 0.15, 0.14), skin, hb, seg=8, rings=5)
    fz = 0.128
    if eyes == "human":
        for s in (-1, 1):
            b.box((0.052 * s, 1.8, fz), (0.05, 0.045, 0.02), EYE_WHITE, hb)
            b.box((0.052 * s, 1.797, fz + 0.012), (0.026, 0.032, 0.012), PUPIL, hb)
            b.box((0.052 * s, 1.835, fz - 0.005), (0.055, 0.012, 0.02), BROW, hb)
    else:
        for s in (-1, 1):
            b.box((0.055 * s, 1.8, fz), (0.055, 0.04, 0.02), ZEYE, hb)
            b.box((0.05 * s, 1.83, fz + 0.002), (0.06, 0.018, 0.02), ZSKIN_DARK, hb)  # heavy brow
    if nose:
        b.box((0, 1.765, fz + 0.01), (0.03, 0.05, 0.04), skin, hb)
    if mouth is not None:
        width = 0.07 if eyes == "human" else 0.09
        b.box((0, 1.715, fz - 0.004), (width, 0.018 if eyes == "human" else 0.035, 0.02), mouth, hb)
    if cheeks:
        for s in (-1, 1):
            b.box((0.085 * s, 1.752, fz - 0.02), (0.03, 0.02, 0.02), CHEEK, hb)
    if hair is not None:
        hair_piece(b, hair_style, hair)


def hair_piece(b, style, hair):
    """Hair, beards and hats sit on the head bone; each is its own part, so one
    body wears any of them."""
    hb = B["Head"]
    if style in ("short", "long", "bun", "messy"):
        b.ball((0, 1.81, -0.012), (0.145, 0.13, 0.15), hair, hb, seg=8, rings=4, cut=0.15)
    if style == "long":
        b.box((0, 1.66, -0.09), (0.27, 0.32, 0.08), hair, hb)
    if style == "bun":
        b.ball((0, 1.9, -0.1), (0.07, 0.06, 0.07), hair, hb, seg=6, rings=3)
    if style == "messy":
        for x, z, r in ((-0.08, 0.05, 25), (0.07, -0.02, -20), (0.0, -0.1, 10)):
            b.box((x, 1.92, z), (0.05, 0.1, 0.05), hair, hb, rot=euler(z=r))
    if style == "beard":
        b.box((0, 1.69, 0.1), (0.2, 0.12, 0.08), hair, hb)
        b.ball((0, 1.81, -0.012), (0.145, 0.13, 0.15), hair, hb, seg=8, rings=4, cut=0.3)
    if style == "plaits":
        b.ball((0, 1.81, -0.012), (0.145, 0.13, 0.15), hair, hb, seg=8, rings=4, cut=0.15)
        for x in (-0.12, 0.12):
            b.prism((x, 1.76, -0.04), (x * 1.1, 1.5, -0.02), 0.035, 0.028, hair, hb, sides=5)
    if style == "straw":
        b.prism((0, 1.88, 0), (0, 1.9, 0), 0.26, 0.26, hair, hb, sides=10)
        b.prism((0, 1.9, 0), (0, 2.0, 0), 0.14, 0.11, hair, hb, sides=10)
    if style == "cap":  # a soft felt cap with a short peak
        b.ball((0, 1.85, -0.01), (0.155, 0.1, 0.16), hair, hb, seg=8, rings=4, cut=0.1)
        b.box((0, 1.87, 0.15), (0.2, 0.018, 0.09), hair, hb, rot=euler(x=-8))
    if style == "scarf":
        b.ball((0, 1.83, -0.015), (0.155, 0.12, 0.16), hair, hb, seg=8, rings=4, cut=0.2)
    if style == "torn_cap":  # a zombie's flat cap, knocked askew
        b.ball((0.02, 1.86, -0.01), (0.15, 0.08, 0.155), hair, hb, seg=7, rings=3, cut=0.05)
        b.box((0.05, 1.87, 0.14), (0.18, 0.02, 0.08), hair, hb, rot=euler(z=-12))


# --- the figures -------------------------------------------------------------------
# One mesh per kind of character holds every body and headgear of that kind as
# numbered parts; a character shows one body and a choice of the rest (its
# look, drawn from assets/models/looks.json), so all of one kind draw together.
def zombie_rags(b):  # torn shirt, trousers
    legs(b, ZTROUSER, BOOT)
    torso(b, CLOTH, ZTROUSER, belt=BELT)
    b.box((0.08, 1.16, 0.125), (0.16, 0.1, 0.02), ZSKIN, B["Chest"])  # torn belly
    arms(b, CLOTH, ZSKIN)
    head(b, ZSKIN, eyes="zombie", mouth=ZMOUTH)


def zombie_stout(b):  # stout, a vest over bare arms, a scar on the scalp
    legs(b, CLOTH_DARK, C(0.22, 0.2, 0.2), thick=1.15)
    torso(b, CLOTH, CLOTH_DARK, belly=1.12)
    arms(b, ZSKIN, ZSKIN, thick=1.1)
    head(b, ZSKIN, eyes="zombie", mouth=ZMOUTH)
    b.box((-0.06, 1.86, 0.08), (0.06, 0.02, 0.06), ZSKIN_DARK, B["Head"])


def zombie_thin(b):  # thin, long sleeves, one bare forearm
    legs(b, ZTROUSER, ZSKIN_DARK, thick=0.9)
    torso(b, CLOTH, C(0.3, 0.25, 0.22), chest=(0.38, 0.52, 0.22))
    arms(b, CLOTH, ZSKIN, thick=0.9)
    b.prism((-0.51, 1.57, 0), (-0.7, 1.57, 0), 0.06, 0.055, CLOTH, B["ForearmL"])
    head(b, ZSKIN, eyes="zombie", mouth=ZMOUTH)


def peasant_tunic(b):
    legs(b, TROUSER, BOOT)
    torso(b, CLOTH, CLOTH, belt=BELT)
    arms(b, CLOTH, SKIN)
    head(b, SKIN)


def peasant_vest(b):  # a vest over a white shirt
    legs(b, C(0.3, 0.3, 0.45), BOOT)
    torso(b, CLOTH, C(0.3, 0.3, 0.45), belt=BELT)
    b.box((0, 1.4, 0.126), (0.12, 0.4, 0.02), WHITE, B["Chest"])
    arms(b, WHITE, SKIN_TAN)
    head(b, SKIN_TAN)


def peasant_dress(b):  # a woman in a long dress and apron
    b.cone(1.12, 0.2, 0, 0, 0.2, 0.34, CLOTH, B["Hips"], sides=8)
    legs(b, TROUSER, BOOT, skirt=True)
    torso(b, CLOTH, CLOTH)
    b.box((0, 0.72, 0.2), (0.3, 0.6, 0.03), WHITE, B["Hips"], rot=euler(x=-12))
    arms(b, CLOTH, SKIN)
    head(b, SKIN, cheeks=True)


def maid_body(b):
    b.cone(1.12, 0.25, 0, 0, 0.2, 0.36, CLOTH, B["Hips"], sides=10)
    legs(b, TROUSER, C(0.15, 0.12, 0.12), skirt=True)
    torso(b, CLOTH, CLOTH)
    b.box((0, 0.74, 0.215), (0.32, 0.66, 0.03), WHITE, B["Hips"], rot=euler(x=-13))  # apron
    b.box((0, 1.32, 0.128), (0.22, 0.3, 0.02), WHITE, B["Chest"])
    arms(b, CLOTH, SKIN)
    head(b, SKIN, cheeks=True)


def maid_cap(b):
    b.box((0, 1.93, 0.0), (0.22, 0.05, 0.12), WHITE, B["Head"])


def princess(b):
    b.cone(1.12, 0.05, 0, 0, 0.18, 0.42, GOWN, B["Hips"], sides=12)
    b.prism((0, 0.4, 0), (0, 0.32, 0), 0.41, 0.43, GOWN_DARK, B["Hips"], sides=12)
    legs(b, GOWN, C(0.9, 0.4, 0.6), skirt=True)
    torso(b, GOWN, GOWN, belt=GOLD, chest=(0.38, 0.52, 0.22))
    arms(b, GOWN, SKIN, thick=0.85)
    head(b, SKIN, hair=C(0.98, 0.8, 0.3), hair_style="long", cheeks=True)
    for i in range(5):
        a = 2 * math.pi * i / 5
        b.box((0.09 * math.cos(a), 1.97, 0.09 * math.sin(a)), (0.04, 0.07, 0.04), GOLD, B["Head"])
    b.prism((0, 1.9, 0), (0, 1.94, 0), 0.1, 0.1, GOLD, B["Head"], sides=10)
    b.box((0, 1.93, 0.1), (0.03, 0.03, 0.02), GEM, B["Head"])


def king(b):
    b.cone(1.3, 0.05, 0, -0.02, 0.25, 0.4, ROBE, B["Hips"], sides=10)
    legs(b, ROBE, C(0.2, 0.1, 0.08), skirt=True)
    torso(b, C(0.3, 0.2, 0.55), C(0.3, 0.2, 0.55), belt=GOLD, belly=1.1)
    b.box((0, 1.56, -0.02), (0.5, 0.1, 0.3), FUR, B["Chest"])  # ermine collar
    b.box((0, 1.3, -0.14), (0.48, 0.55, 0.04), ROBE, B["Chest"])  # the cape's top
    arms(b, ROBE, SKIN, thick=1.05)
    head(b, SKIN, hair=C(0.92, 0.92, 0.9), hair_style="beard")
    b.prism((0, 1.9, 0), (0, 2.02, 0), 0.115, 0.13, GOLD, B["Head"], sides=8)
    for i in range(8):
        a = 2 * math.pi * (i + 0.5) / 8
        b.box((0.12 * math.cos(a), 2.05, 0.12 * math.sin(a)), (0.035, 0.06, 0.035), GOLD, B["Head"])
    b.box((0, 1.97, 0.125), (0.04, 0.04, 0.02), GEM, B["Head"])


def hair(style, colour):
    return lambda b: hair_piece(b, style, colour)


def kind(pieces):
    """pieces: (part name or None for always drawn, builder). Part k is the k-th name."""
    b = Body()
    names = []
    for name, make in pieces:
        if name is None:
            b.part = 0
        else:
            names.append(name)
            b.part = len(names)
        make(b)
    assert len(names) <= 24, "a look's parts travel as the bits of one float"
    return b, names


FIGURES = [
    ("Zombie", kind([("Rags", zombie_rags), ("Stout", zombie_stout), ("Thin", zombie_thin),
                     ("HairMessy", hair("messy", C(0.25, 0.22, 0.18))), ("HairLank", hair("long", C(0.35, 0.32, 0.25))),
                     ("TornCap", hair("torn_cap", C(0.3, 0.27, 0.24)))])),
    ("Peasant", kind([("Tunic", peasant_tunic), ("Vest", peasant_vest), ("Dress", peasant_dress),
                      ("HairBrown", hair("short", HAIR_BROWN)), ("HairFair", hair("short", HAIR_FAIR)),
                      ("Beard", hair("beard", C(0.3, 0.18, 0.08))), ("BeardGrey", hair("beard", HAIR_GREY)),
                      ("StrawHat", hair("straw", STRAW)), ("FeltCap", hair("cap", FELT)),
                      ("Bun", hair("bun", C(0.55, 0.32, 0.12))), ("BunFair", hair("bun", HAIR_FAIR)),
                      ("Plaits", hair("plaits", HAIR_RED)), ("Scarf", hair("scarf", SCARF))])),
    ("Maid", kind([(None, maid_body), (None, maid_cap), ("Bun", hair("bun", HAIR_DARK)),
                   ("Long", hair("long", HAIR_FAIR)), ("Plaits", hair("plaits", HAIR_RED))])),
    ("Princess", kind([(None, princess)])),
    ("King", kind([(None, king)])),
]


# --- clips ---------------------------------------------------------------------------
# A clip: name, length (s), loop, events, and keys: {bone: [(t, quat)]} and
# hips translation offsets [(t, (x, y, z))]. Keys are sampled at regular steps
# from a pose function of the phase (0..1), so every clip loops seamlessly.
ARMS_DOWN_L, ARMS_DOWN_R = 78, -78


def sample(name, length, loop, pose, steps, events=()):
    rot = {}
    hips = []
    for k in range(steps + 1):
        ph = k / steps
        t = length * ph
        p = pose(ph)
        for bone, q in p.items():
            if bone == "_hips":
                hips.append((t, q))
            else:
                rot.setdefault(bone, []).append((t, q))
    return {"name": name, "length": length, "loop": loop, "rot": rot, "hips": hips,
            "events": [{"function": f, "time": tm} for f, tm in events]}


def S(ph, k=1.0, off=0.0):
    return math.sin(2 * math.pi * (ph * k + off))


def idle(ph):
    br = S(ph)
    return {"Chest": euler(x=1.5 * br), "Head": euler(x=-1 * br, y=6 * S(ph, 1, 0.25)),
            "ArmL": euler(z=ARMS_DOWN_L + 2 * br, y=8), "ArmR": euler(z=ARMS_DOWN_R - 2 * br, y=-8),
            "ForearmL": euler(y=12), "ForearmR": euler(y=-12),
            "LegL": euler(), "LegR": euler(), "ShinL": euler(), "ShinR": euler(),
            "_hips": (0, 0.006 * br, 0)}


def walk(ph, stride=26, arm=22, lean=3, bob=0.03):
    s = S(ph)
    c = math.cos(2 * math.pi * ph)
    return {"Chest": euler(x=lean, y=5 * s), "Head": euler(x=-lean * 0.5, y=-4 * s),
            "ArmL": euler(z=ARMS_DOWN_L - 4, x=arm * s), "ArmR": euler(z=ARMS_DOWN_R + 4, x=-arm * s),
            "ForearmL": euler(y=15 + 10 * max(0, s)), "ForearmR": euler(y=-15 - 10 * max(0, -s)),
            "LegL": euler(x=-stride * s), "LegR": euler(x=stride * s),
            "ShinL": euler(x=18 * max(0, c)), "ShinR": euler(x=18 * max(0, -c)),
            "_hips": (0, bob * abs(c) - bob, 0)}


def run(ph):
    s = S(ph)
    c = math.cos(2 * math.pi * ph)
    return {"Chest": euler(x=12, y=8 * s), "Head": euler(x=-8),
            "ArmL": euler(z=70, x=40 * s), "ArmR": euler(z=-70, x=-40 * s),
            "ForearmL": euler(y=85), "ForearmR": euler(y=-85),
            "LegL": euler(x=-45 * s), "LegR": euler(x=45 * s),
            "ShinL": euler(x=50 * max(0, c) + 10), "ShinR": euler(x=50 * max(0, -c) + 10),
            "_hips": (0, 0.06 * abs(c) - 0.06, 0)}


def flee(ph):
    """A panicked run: hands flung up by the head, looking back over the shoulder."""
    s = S(ph)
    c = math.cos(2 * math.pi * ph)
    return {"Chest": euler(x=8, y=6 * s), "Head": euler(x=-6, y=35 * S(ph, 0.5)),
            "ArmL": euler(z=-35 + 15 * s, y=20), "ArmR": euler(z=35 + 15 * s, y=-20),
            "ForearmL": euler(z=-40 - 20 * s, y=30), "ForearmR": euler(z=40 - 20 * s, y=-30),
            "LegL": euler(x=-42 * s), "LegR": euler(x=42 * s),
            "ShinL": euler(x=50 * max(0, c) + 10), "ShinR": euler(x=50 * max(0, -c) + 10),
            "_hips": (0, 0.05 * abs(c) - 0.05, 0)}


def cower(ph):
    """Crouched, arms over the head, shaking."""
    sh = 2.5 * S(ph, 6)
    return {"Chest": euler(x=35 + sh), "Head": euler(x=25),
            "ArmL": euler(z=-20, y=55), "ArmR": euler(z=20, y=-55),
            "ForearmL": euler(y=110, z=-10 + sh), "ForearmR": euler(y=-110, z=10 - sh),
            "LegL": euler(x=-75, z=-8), "LegR": euler(x=-75, z=8),
            "ShinL": euler(x=110), "ShinR": euler(x=110),
            "_hips": (0, -0.38, -0.05)}


def zombie_walk(ph):
    """Hunched, arms out in front, a dragging limp."""
    s = S(ph)
    c = math.cos(2 * math.pi * ph)
    return {"Chest": euler(x=24, y=6 * s, z=4 * s), "Head": euler(x=-10, z=12 + 5 * s),
            "ArmL": euler(y=82 - 6 * s, z=14 + 4 * c), "ArmR": euler(y=-82 - 6 * s, z=-14 + 4 * c),
            "ForearmL": euler(y=8), "ForearmR": euler(y=-8),
            "LegL": euler(x=-26 * s, z=-3), "LegR": euler(x=22 * s, z=3),
            "ShinL": euler(x=12 * max(0, c) + 6), "ShinR": euler(x=6 + 4 * max(0, -c)),
            "_hips": (0.02 * s, 0.025 * abs(c) - 0.04, 0)}


def strike(ph):
    """Both arms raised over the head, then clubbed down (the blow lands at 0.55)."""
    def lift(p):  # 0 -> 1 raising until 0.45, smashed down by 0.58, back to the ready pose by 1
        if p < 0.45:
            return 0.5 - 0.5 * math.cos(math.pi * p / 0.45)
        if p < 0.58:
            return 1 - (p - 0.45) / 0.13 * 1.25
        return -0.25 + 0.25 * (p - 0.58) / 0.42
    l = lift(ph)
    return {"Chest": euler(x=20 - 25 * l + (18 if ph > 0.5 and ph < 0.7 else 0)), "Head": euler(x=-10 - 10 * l),
            "ArmL": euler(y=85, z=10 - 120 * l), "ArmR": euler(y=-85, z=-10 + 120 * l),
            "ForearmL": euler(y=20 * l), "ForearmR": euler(y=-20 * l),
            "LegL": euler(x=-18), "LegR": euler(x=12), "ShinL": euler(x=14), "ShinR": euler(x=4),
            "_hips": (0, -0.05 - 0.04 * max(0.0, -l), 0)}


def zombie_shamble(ph):
    """Slow and stooped: short shuffling steps, one arm dangling, the other
    reaching out, the head lolling on one shoulder."""
    s = S(ph)
    c = math.cos(2 * math.pi * ph)
    return {"Chest": euler(x=30, y=4 * s, z=6 + 2 * s), "Head": euler(x=6, z=22 + 4 * s),
            "ArmL": euler(z=ARMS_DOWN_L - 8, x=10 * s, y=12), "ArmR": euler(z=-5 + 4 * c, y=-75),
            "ForearmL": euler(y=6), "ForearmR": euler(y=-18),
            "LegL": euler(x=-22 * s, z=-4), "LegR": euler(x=22 * s, z=4),
            "ShinL": euler(x=10 + 14 * max(0, c)), "ShinR": euler(x=10 + 14 * max(0, -c)),
            "_hips": (0.03 * s, 0.015 * abs(c) - 0.07, 0)}


def zombie_lurch(ph):
    """A limp: the right leg drags stiff behind while the left steps, the body
    dipping and tilting over the bad side; one arm reaches, one hangs."""
    s = S(ph)
    c = math.cos(2 * math.pi * ph)
    dip = max(0.0, s)
    return {"Chest": euler(x=20, y=10 * s, z=10 + 6 * s), "Head": euler(x=-6, z=-14 - 4 * s),
            "ArmL": euler(y=76, z=8 + 6 * c), "ArmR": euler(z=ARMS_DOWN_R + 2, x=-10 * s),
            "ForearmL": euler(y=10), "ForearmR": euler(y=-4),
            "LegL": euler(x=-30 * s - 4), "LegR": euler(x=14 + 6 * s, z=6),
            "ShinL": euler(x=10 + 30 * max(0, c)), "ShinR": euler(x=2),
            "_hips": (0.04 * s, -0.03 - 0.05 * dip, 0)}


def zombie_stagger(ph):
    """A runner: pitched forward, arms flailing out in front, long ragged strides."""
    s = S(ph)
    c = math.cos(2 * math.pi * ph)
    return {"Chest": euler(x=32 + 4 * abs(s), y=10 * s, z=3 * c), "Head": euler(x=-24, z=6 * s),
            "ArmL": euler(y=70 + 14 * s, z=-4 + 12 * c), "ArmR": euler(y=-70 + 14 * s, z=4 + 12 * c),
            "ForearmL": euler(y=22), "ForearmR": euler(y=-22),
            "LegL": euler(x=-34 * s), "LegR": euler(x=34 * s),
            "ShinL": euler(x=12 + 45 * max(0, c)), "ShinR": euler(x=12 + 45 * max(0, -c)),
            "_hips": (0.03 * c, 0.05 * abs(c) - 0.09, 0)}


def lunge(ph):
    """The second blow: hands thrust out to grab (0.42), then the body snaps in
    behind a headbutt as the front foot stamps (0.6), and back."""
    def ramp(a, b):
        return max(0.0, min(1.0, (ph - a) / (b - a)))
    grab = ramp(0.2, 0.42) * (1 - ramp(0.75, 1.0))
    butt = ramp(0.45, 0.6) * (1 - ramp(0.62, 0.95))
    return {"Chest": euler(x=18 + 10 * grab + 28 * butt, y=-6 * grab), "Head": euler(x=-12 + 30 * butt),
            "ArmL": euler(y=84 - 8 * grab, z=16 - 22 * grab), "ArmR": euler(y=-84 + 8 * grab, z=-16 + 22 * grab),
            "ForearmL": euler(y=8 + 40 * butt), "ForearmR": euler(y=-8 - 40 * butt),
            "LegL": euler(x=-8 - 22 * grab), "LegR": euler(x=10 + 8 * grab),
            "ShinL": euler(x=10 + 10 * grab), "ShinR": euler(x=8),
            "_hips": (0, -0.05 - 0.04 * butt, 0.06 * grab)}


def float_(ph):
    s = S(ph)
    return {"Chest": euler(x=-10 + 6 * s), "Head": euler(x=-15),
            "ArmL": euler(z=-10 + 25 * s, y=15), "ArmR": euler(z=10 - 25 * s, y=-15),
            "ForearmL": euler(z=-20 * s), "ForearmR": euler(z=20 * s),
            "LegL": euler(x=-25 + 20 * s, z=-18), "LegR": euler(x=-25 - 20 * s, z=18),
            "ShinL": euler(x=30), "ShinR": euler(x=30), "_hips": (0, 0, 0)}


def dance(ph):
    s = S(ph)
    return {"Chest": euler(z=8 * s, y=10 * s), "Head": euler(z=-10 * s),
            "ArmL": euler(z=-30 + 25 * s), "ArmR": euler(z=30 + 25 * s),
            "ForearmL": euler(z=-50), "ForearmR": euler(z=50),
            "LegL": euler(x=-20 * max(0, s), z=-5), "LegR": euler(x=-20 * max(0, -s), z=5),
            "ShinL": euler(x=35 * max(0, s)), "ShinR": euler(x=35 * max(0, -s)),
            "_hips": (0.05 * s, 0.03 * abs(s) - 0.03, 0)}


def cheer(ph):
    s = S(ph)
    return {"Chest": euler(x=-6), "Head": euler(x=-12),
            "ArmL": euler(z=-65 - 12 * s), "ArmR": euler(z=65 + 12 * s),
            "ForearmL": euler(z=-15), "ForearmR": euler(z=15),
            "LegL": euler(), "LegR": euler(), "ShinL": euler(x=12 * (0.5 + 0.5 * s)), "ShinR": euler(x=12 * (0.5 + 0.5 * s)),
            "_hips": (0, 0.08 * abs(s) - 0.02, 0)}


def cry(ph):
    """Hands to the face, head bowed, shoulders shaking with sobs; the feet
    keep stepping (she cries out while she hurries on)."""
    sob = S(ph, 6)
    s = S(ph, 2)
    c = math.cos(2 * math.pi * ph * 2)
    return {"Chest": euler(x=14 + 3 * sob), "Head": euler(x=22 + 4 * sob, y=8 * S(ph)),
            "ArmL": euler(z=60, y=70), "ArmR": euler(z=-60, y=-70),
            "ForearmL": euler(y=120, z=-35), "ForearmR": euler(y=-120, z=35),
            "LegL": euler(x=-24 * s), "LegR": euler(x=24 * s),
            "ShinL": euler(x=20 * max(0, c)), "ShinR": euler(x=20 * max(0, -c)),
            "_hips": (0, -0.02 + 0.01 * sob, 0)}


def kiss(ph):
    """Leans in, a hand to the lips, then blows the kiss out (at half time)."""
    k = 0.5 - 0.5 * math.cos(2 * math.pi * min(ph / 0.5, 1.0) * 0.5) if ph < 0.5 else 1.0 - (ph - 0.5) / 0.5
    blow = max(0.0, min(1.0, (ph - 0.45) / 0.2)) * (1 - max(0.0, (ph - 0.8) / 0.2))
    return {"Chest": euler(x=10 * k), "Head": euler(x=-6 * k, z=6 * k),
            "ArmL": euler(z=ARMS_DOWN_L - 10, y=10), "ArmR": euler(z=-60 + 80 * blow - 10 * k, y=-70 + 60 * blow),
            "ForearmL": euler(y=15), "ForearmR": euler(y=-125 + 100 * blow),
            "LegL": euler(x=-12 * k), "LegR": euler(x=20 * k), "ShinL": euler(), "ShinR": euler(x=30 * k),
            "_hips": (0, 0, 0)}


CLIPS = [
    sample("Idle", 2.0, True, idle, 16),
    sample("Walk", 1.0, True, walk, 16),
    sample("Run", 0.6, True, run, 12),
    sample("Flee", 0.55, True, flee, 12),
    sample("Cower", 1.2, True, cower, 24),
    sample("ZombieWalk", 1.2, True, zombie_walk, 16),
    # At animation speed 1 a zombie covers 1.6 m a second: each gait's steps
    # cover about that in its length, so the feet keep to the ground.
    sample("ZombieShamble", 1.0, True, zombie_shamble, 16),
    sample("ZombieLurch", 1.1, True, zombie_lurch, 16),
    sample("ZombieStagger", 0.9, True, zombie_stagger, 12),
    sample("Strike", 1.0, True, strike, 40, events=[("Hit", 0.55), ("HandHit", 0.56), ("FootHit", 0.58)]),
    sample("Lunge", 1.0, True, lunge, 40, events=[("HandHit", 0.42), ("Hit", 0.6), ("HeadHit", 0.6), ("FootHit", 0.61)]),
    sample("Float", 2.0, True, float_, 16),
    sample("Dance", 1.2, True, dance, 16),
    sample("Cheer", 0.8, True, cheer, 12),
    sample("Cry", 1.5, True, cry, 24),
    sample("Kiss", 1.6, True, kiss, 32, events=[("Kiss", 0.5)]),
]


# --- glTF writing --------------------------------------------------------------------
def mirror_p(p):
    return (-p[0], p[1], p[2])


def mirror_q(q):
    return (q[0], -q[1], -q[2], q[3])


class Writer:
    def __init__(self):
        self.bin = bytearray()
        self.views, self.accessors = [], []

    def add(self, data, fmt_count, comp, kind, count, target=None, minmax=None, normalized=False, stride=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        off = len(self.bin)
        self.bin += data
        view = {"buffer": 0, "byteOffset": off, "byteLength": len(data)}
        if target:
            view["target"] = target
        if stride:
            view["byteStride"] = stride
        self.views.append(view)
        acc = {"bufferView": len(self.views) - 1, "componentType": comp, "count": count, "type": kind}
        if normalized:
            acc["normalized"] = True
        if minmax:
            acc["min"], acc["max"] = minmax
        self.accessors.append(acc)
        return len(self.accessors) - 1

    def floats(self, rows, kind, target=None, bounds=False):
        flat = [v for r in rows for v in r]
        mm = None
        if bounds:
            n = len(rows[0])
            mm = ([min(r[i] for r in rows) for i in range(n)], [max(r[i] for r in rows) for i in range(n)])
        return self.add(struct.pack("<%df" % len(flat), *flat), None, 5126, kind, len(rows), target, mm)


def build():
    w = Writer()
    nodes = []
    for name, parent, p in BONES:
        nodes.append({"name": name, "translation": list(mirror_p(p))})
    for i, (_, parent, _) in enumerate(BONES):
        if parent >= 0:
            nodes[parent].setdefault("children", []).append(i)
    inv = []
    for i in range(len(BONES)):
        x, y, z = mirror_p(world_rest(i))
        inv.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1))
    inv_acc = w.floats(inv, "MAT4")
    skin = {"name": "Figure", "joints": list(range(len(BONES))), "skeleton": 0, "inverseBindMatrices": inv_acc}

    meshes = []
    mesh_nodes = []
    for name, (body, part_names) in FIGURES:
        pos = [mirror_p(p) for p in body.pos]
        nrm = [mirror_p(n) for n in body.nrm]
        idx = []
        for t in range(0, len(body.idx), 3):  # the mirror turns the winding over
            idx += [body.idx[t], body.idx[t + 2], body.idx[t + 1]]
        a_pos = w.floats(pos, "VEC3", 34962, bounds=True)
        a_nrm = w.floats(nrm, "VEC3", 34962)
        cols = bytes(max(0, min(255, round(v * 255))) for c in body.col for v in c)
        a_col = w.add(cols, None, 5121, "VEC4", len(body.col), 34962, normalized=True)
        joints = bytes(v for j in body.bone for v in (j, 0, 0, 0))
        a_jnt = w.add(joints, None, 5121, "VEC4", len(body.bone), 34962)
        a_wgt = w.add(bytes((255, 0, 0, 0)) * len(body.bone), None, 5121, "VEC4", len(body.bone), 34962, normalized=True)
        a_idx = w.add(struct.pack("<%dH" % len(idx), *idx), None, 5123, "SCALAR", len(idx), 34963)
        attributes = {"POSITION": a_pos, "NORMAL": a_nrm, "COLOR_0": a_col, "JOINTS_0": a_jnt, "WEIGHTS_0": a_wgt}
        if part_names:
            # One byte a vertex, each on a four-byte boundary as vertex attributes must be.
            padded = bytes(v for p in body.parts for v in (p, 0, 0, 0))
            attributes["_PART"] = w.add(padded, None, 5121, "SCALAR", len(body.parts), 34962, stride=4)
        meshes.append({"name": name, "primitives": [{"attributes": attributes, "indices": a_idx, "mode": 4}],
                       "extras": {"parts": part_names}})
        nodes.append({"name": name, "mesh": len(meshes) - 1, "skin": 0})
        mesh_nodes.append(len(nodes) - 1)

    animations = []
    for clip in CLIPS:
        samplers, channels = [], []
        for bone, keys in clip["rot"].items():
            t_acc = w.add(struct.pack("<%df" % len(keys), *[k[0] for k in keys]), None, 5126, "SCALAR", len(keys),
                          minmax=([keys[0][0]], [keys[-1][0]]))
            v_acc = w.floats([mirror_q(k[1]) for k in keys], "VEC4")
            samplers.append({"input": t_acc, "output": v_acc, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": B[bone], "path": "rotation"}})
        if clip["hips"]:
            keys = clip["hips"]
            rest = BONES[0][2]
            t_acc = w.add(struct.pack("<%df" % len(keys), *[k[0] for k in keys]), None, 5126, "SCALAR", len(keys),
                          minmax=([keys[0][0]], [keys[-1][0]]))
            v_acc = w.floats([mirror_p(add(rest, k[1])) for k in keys], "VEC3")
            samplers.append({"input": t_acc, "output": v_acc, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": 0, "path": "translation"}})
        animations.append({"name": clip["name"], "samplers": samplers, "channels": channels,
                           "extras": {"loop": clip["loop"], "events": clip["events"]}})

    gltf = {
        "asset": {"version": "2.0", "generator": "wallbow tools/gen-figures.py"},
        "scene": 0,
        "scenes": [{"nodes": [0] + mesh_nodes}],
        "nodes": nodes,
        "skins": [skin],
        "meshes": meshes,
        "animations": animations,
        "accessors": w.accessors,
        "bufferViews": w.views,
        "buffers": [{"byteLength": len(w.bin)}],
    }
    js = json.dumps(gltf, separators=(",", ":")).encode()
    while len(js) % 4:
        js += b" "
    while len(w.bin) % 4:
        w.bin.append(0)
    total = 12 + 8 + len(js) + 8 + len(w.bin)
    out = struct.pack("<III", 0x46546C67, 2, total) + struct.pack("<II", len(js), 0x4E4F534A) + js
    out += struct.pack("<II", len(w.bin), 0x004E4942) + bytes(w.bin)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(out)
    print("wrote %s: %d bytes, %d figures, %d clips" % (os.path.normpath(OUT), len(out), len(FIGURES), len(CLIPS)))


if __name__ == "__main__":
    build()
