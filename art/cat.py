"""The ginger cat, sitting on its cushion."""

import math
import sys
from pathlib import Path

from mathutils import Vector

sys.path.insert(0, str(Path(__file__).parent))
import figure
import kit
from figure import Solid, oval, pair, patch, stroke
from kit import mix, ramp, rgb, spline, steps

FUR, STRIPE, CREAM = rgb("#F9AE5C"), rgb("#DE8438"), rgb("#FFF6E6")
ROSE, NOSE = rgb("#FFAEB0"), rgb("#EE7484")

CUSHION_HEIGHT = 0.1
HEAD = Solid((0, -0.02, 0.41), [((0, -0.015, 0.425), (0.158, 0.135, 0.126)),
                                ((0, -0.025, 0.372), (0.178, 0.122, 0.084))], 0.014, 2.1)
BODY = Solid((0, 0.01, 0.15), [((0, 0.03, 0.1), (0.128, 0.125, 0.11)),
                               ((0, -0.005, 0.215), (0.088, 0.086, 0.11))], 0.02)
EAR_ROOT = Vector((0.098, -0.02, 0.5))
TAIL = [(0.07, 0.11, 0.04), (0.18, 0.1, 0.045), (0.252, 0.08, 0.115), (0.258, 0.07, 0.21),
        (0.262, 0.06, 0.29), (0.3, 0.05, 0.35)]
TAIL_BONES = 5
CYCLES, CYCLE_FRAMES, HIT_FRAME = 3, 36, 24  # counted from 0


def head():
    cheeks = figure.cheeks(0.12, 0.372, 0.04, 0.028, 1.2, 0.2)
    skull = HEAD.mesh(30, 18).paint(FUR).tint(rgb("#FF9080"), lambda p: 0.55 * cheeks(p))
    return [skull.occluded(0.6).bind("Head"), *pair(ear())]


def ear():
    """A rounded triangle, hollow and pink in front."""
    outline = [(-0.066, -0.03), (0, -0.045), (0.062, -0.03), (0.056, 0.035), (0.03, 0.095),
               (0.008, 0.116), (-0.016, 0.096), (-0.05, 0.04), (-0.066, -0.03)]
    rim = [spline(outline, t) for t in steps(16)[:-1]]
    centre = Vector((0.003, 0.025))

    def ring(size, depth):
        return [Vector((x, depth * (1 - 0.55 * ramp(0, 0.12, z)), z))
                for x, z in (mix(centre, p, size) for p in (rim if size else rim[:1]))]

    sections = [(0, 0.05), (0.7, 0.036), (1, 0.002), (0.95, -0.022), (0.76, -0.032), (0.66, -0.027),
                (0, -0.008)]
    part = kit.loft([ring(*section) for section in sections]).paint(FUR)
    part.colours[-17:] = [ROSE] * 16 + [mix(ROSE, NOSE, 0.5)]
    return part.turn(0, 20, 10).move(*EAR_ROOT).occluded(0.5).bind("LeftEar")


def head_markings():
    parts = [patch(HEAD.front, oval(0, 0.356, 0.072, 0.047, 22), 0, 4, dome=0.016).paint(CREAM)]
    tip = kit.ball((0.016, 0.011, 0.011), 10, 6).warp(lambda p: (p.x * (1 + p.z * 50), p.y, p.z))
    parts.append(tip.move(*HEAD.front(0, 0.383, 0.016)).paint(NOSE))
    stripes = [stroke(HEAD.around, [(0, 64), (0, 45), (0, 25)], [9, 8, 3.5], 0.0015, 7),
               *pair(stroke(HEAD.around, [(26, 62), (20, 46), (15, 31)], [10, 7.5, 3], 0.0015, 6),
                     stroke(HEAD.around, [(92, 8), (76, 6), (60, 2)], [7, 6, 2.5], 0.0015, 5),
                     stroke(HEAD.around, [(92, -5), (78, -6), (64, -8)], [6, 5, 2.5], 0.0015, 5))]
    parts += [part.paint(STRIPE) for part in stripes]
    for root, end in ((0.366, 0.385), (0.353, 0.348), (0.341, 0.313)):
        start = HEAD.front(0.078, root, 0.002)
        path = [start, (0.155, start.y - 0.006, mix(root, end, 0.5) + 0.006),
                (0.21, start.y + 0.004, end)]
        parts += pair(kit.tube(path, [0.0027, 0.0016], 4, 3, 1).paint(CREAM).occluded(0))
    return [part.bind("Head") for part in parts]


def face():
    parts = [figure.eye(HEAD.front, (side * 0.076, 0.42), (0.028, 0.035), rgb("#7FB85A"), 0.011,
                        {"close": -0.42}, "eye_") for side in (1, -1)]
    lip = [(0, 0.374), (0.003, 0.357), (0.017, 0.347), (0.033, 0.356)]
    parts.append(pair(stroke(HEAD.front, lip, 0.0052, 0.0178).paint(rgb("#6B4444"))))
    return [part.bind("Head") for group in parts for part in group]


def body():
    trunk = BODY.mesh(20, 11).keep(lambda p: p.z > 0.005).paint(FUR)
    haunch = Solid((0.098, 0.015, 0.07), [((0.098, 0.015, 0.07), (0.062, 0.088, 0.076))])
    bands = [stroke(haunch.around, [(110, e + 6), (65, e + 4), (22, e - 4)], [14, 13, 5], 0.002, 6)
             for e in (14, 42)]
    leg = kit.tube([(0.052, -0.045, 0.2), (0.05, -0.083, 0.11), (0.046, -0.1, 0.03)],
                   [0.036, 0.034, 0.031], 10, 5).paint(FUR)
    leg.tint(CREAM, lambda p: ramp(0.085, 0.055, p.z))
    paws = [kit.ball((0.039, 0.046, 0.029), 12, 6).move(0.046, -0.113, 0.024),
            kit.ball((0.034, 0.048, 0.025), 10, 6).turn(z=25).move(0.128, -0.062, 0.02)]
    sides = pair(haunch.mesh(14, 8).paint(FUR), leg, *(paw.paint(CREAM) for paw in paws))
    collar = kit.lathe([(0.07, -0.014), (0.089, -0.01), (0.09, 0.004), (0.07, 0.014)], 18)
    collar.turn(x=12).move(0, -0.008, 0.282).paint(kit.BLUE).occluded(0.5)
    bell = kit.ball(0.02, 10, 6).move(0, -0.11, 0.247).paint(kit.SUN).occluded(0.4)
    bib = patch(BODY.front, oval(0, 0.17, 0.058, 0.11, 18), 0.0005, 4, dome=0.008).paint(CREAM)
    solid = [trunk, *sides, collar, bell]
    markings = [bib.occluded(0.6), *pair(*(band.paint(STRIPE) for band in bands))]
    return ([part.bind(figure.spine(0.08, 0.26)) for part in parts] for parts in (solid, markings))


def tail():
    segments, sides = 22, 8
    part = kit.tube(TAIL, [0.027, 0.029, 0.032, 0.033], sides, segments, 3)
    spine = [spline(TAIL, t) for t in steps(segments)]
    nearest = [min(range(segments + 1), key=lambda i: (spine[i] - p).length) for p in part.points]
    part.colours = [CREAM if i > 19 else STRIPE if i > 5 and i % 4 > 1 else FUR for i in nearest]
    joints = [kit.clamp(i / segments * TAIL_BONES - 0.5, 0, TAIL_BONES - 1) for i in nearest]
    part.weights = [{f"Tail{b + 1}": 1 - abs(joint - b) for b in range(TAIL_BONES)}
                    for joint in joints]
    return part


def cushion():
    h = CUSHION_HEIGHT
    part = kit.lathe([(0.18, 0), (0.228, h * 0.2), (0.243, h * 0.5), (0.228, h * 0.85),
                      (0.18, h * 1.05), (0.11, h * 1.04), (0, h)], 32)

    def pleat(p):
        return (1 + math.cos(8 * math.atan2(p.y, p.x))) ** 2 / 4

    part.paint(rgb("#7CC0E4")).tint(rgb("#4F9CCB"), pleat)
    return part.warp(lambda p: (*(p.xy * (1 - 0.045 * pleat(p))), p.z))


def wag(t):
    """Winds up towards the body, flicks out fully on the hit frame and swings back to rest."""
    cycle, phase = divmod(t * CYCLES, 1)
    hit = HIT_FRAME / CYCLE_FRAMES
    pose = {}
    for bone, reach in enumerate((5, 9, 13, 15, 15)):
        wound = 0.24 + 0.035 * bone
        swing = -0.45 * ramp(0, wound, phase) + 1.45 * ramp(wound, hit, phase) - ramp(hit, 1, phase)
        pose[f"Tail{bone + 1}"] = (0, reach * swing, -reach * swing * (0.3 + 0.2 * cycle))
    beat = ramp(0.3, hit, phase) - ramp(hit, 1, phase)
    return {**pose, "Chest": (0, -3.5 * beat, 0), "LeftEar": (0, 12 * beat * (cycle != 1), 0),
            "RightEar": (0, -12 * beat * (cycle != 0), 0)}


def bones():
    result = {"Hips": (None, (0, 0.02, 0.05)), "Chest": ("Hips", (0, 0, 0.12)),
              "Head": ("Chest", (0, -0.015, 0.345)), "LeftEar": ("Head", EAR_ROOT),
              "RightEar": ("Head", EAR_ROOT * Vector((-1, 1, 1)))}
    for bone in range(TAIL_BONES):
        result[f"Tail{bone + 1}"] = (f"Tail{bone}" if bone else "Hips",
                                     spline(TAIL, bone / TAIL_BONES))
    return {name: (parent, Vector(at) + Vector((0, 0, CUSHION_HEIGHT)))
            for name, (parent, at) in result.items()}


def cat():
    solid, markings = body()
    solid, markings, features = [*solid, *head(), tail()], markings + head_markings(), face()
    for part in solid + markings + features:
        part.move(z=CUSHION_HEIGHT)
    solid.append(cushion().bind("Hips"))
    fur = figure.baked("Fur", [([solid, markings], solid)], kit.material("Toy", 0.8), reach=0.09,
                       strength=0.7, floor=0)
    eyes = kit.build("Face", features, kit.material("Paint", unlit=True))
    skeleton = figure.Skeleton("Cat", bones(), [fur, eyes])
    skeleton.clip("TailBeat", CYCLES * CYCLE_FRAMES, wag)
    return skeleton


if __name__ == "__main__":
    kit.reset()
    cat().export("cat")
    kit.preview("cat", (-0.2, -1.5, 0.65), (0.03, 0, 0.37), size=(600, 600))
