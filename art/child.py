"""The child, seated, with the hands in the lap: the left one holds the harmonica's end."""

import math
import sys
from pathlib import Path

from mathutils import Matrix, Vector

sys.path.insert(0, str(Path(__file__).parent))
import figure
import harmonica
import kit
import stool
from figure import Solid, pair, patch, shaped, stroke
from kit import mix, ramp, rgb, rotation, spline, steps

SKIN, BLUSH = rgb("#FFDCC0"), rgb("#FF9C94")
HAIR, HAIR_SHEEN = rgb("#5C3B2E"), rgb("#8A5C42")
JUMPER, RIBBING, SHORTS = rgb("#FFCF45"), rgb("#F7B52E"), rgb("#4F7FC0")

HEAD = Solid((0, 0, 1.02), [((0, 0.005, 1.04), (0.232, 0.212, 0.212)),
                            ((0, -0.018, 0.93), (0.222, 0.182, 0.138))], 0.02, 2.15)
TORSO = Solid((0, 0, 0.59), [((0, 0, 0.678), (0.134, 0.106, 0.12)),
                             ((0, -0.004, 0.52), (0.165, 0.132, 0.15))], 0.025, 2.3)
SPINE = figure.spine(0.46, 0.66)
MOUTH_Z = 0.882
MIRROR = Matrix.Diagonal((-1, 1, 1, 1))

SHOULDER = Vector((0.122, -0.005, 0.714))
ELBOW_POLE = Vector((0.42, -0.05, 0.42))
ARM_BONE = 0.175  # upper arm and forearm alike
HIP = Vector((0.08, -0.02, 0.425))
KNEE = Vector((0.088, -0.225, 0.41))
ANKLE = Vector((0.088, -0.255, 0.225))
HANDS = {"Left": Matrix.Translation((0.185, -0.195, 0.505)) @ rotation(-15, 10, 8),
         "Right": Matrix.Translation((-0.165, -0.175, 0.5)) @ rotation(55, 20, -25)}


def on_side(side, point):
    """A point of the left side, or its mirror image."""
    return Vector(point) * Vector((1 if side == "Left" else -1, 1, 1))


def shoulder_and_elbow(side, wrist=None, bend=(1, 0.6, -0.5)):
    """For the hand in the lap, unless a `wrist` is given."""
    shoulder, bend = on_side(side, SHOULDER), on_side(side, bend)
    span = (wrist or HANDS[side].translation) - shoulder
    bend = (bend - bend.project(span)).normalized()
    return shoulder, shoulder + span / 2 + bend * math.sqrt(ARM_BONE ** 2 - span.length_squared / 4)


def head():
    cheeks = figure.cheeks(0.152, 0.915, 0.062, 0.044, 1.15, 0.25)
    skull = HEAD.mesh(44, 24, top=50).paint(SKIN).tint(BLUSH, lambda p: 0.8 * cheeks(p))
    skull.keep(lambda p: p.y < 0.1 or p.z < 0.93)
    ear = kit.lathe([(0, -0.016), (0.036, -0.012), (0.048, 0.004), (0.043, 0.017), (0.031, 0.018),
                     (0.02, 0.009), (0, 0.006)], 14).paint(SKIN)
    ear.tint(BLUSH, lambda p: 0.15 + 0.4 * ramp(0.04, 0.015, p.xy.length))
    ear.scale((0.9, 1.08, 1)).turn(90, 0, 22).move(0.255, -0.005, 0.962)
    nose = kit.ball((0.017, 0.014, 0.0125), 12, 6).move(*HEAD.front(0, 0.934, -0.002))
    neck = kit.tube([(0, 0, 0.74), (0, 0, 0.81)], 0.058, 12, round_ends=0).paint(SKIN)
    return [part.occluded(0.4).bind("Head")
            for part in (skull, *pair(ear), nose.paint(mix(SKIN, BLUSH, 0.45)), neck)]


def face():
    parts = []
    for side in (1, -1):
        parts += figure.eye(HEAD.front, (side * 0.1, 0.982), (0.034, 0.045), rgb("#9A6242"), 0.014,
                            {"close": -0.4, "enjoy": 0.7})

        def brow(rise):
            line = [(0.078, 1.055), (0.103, 1.062), (0.128, 1.054)]
            return stroke(HEAD.front, [(side * x, z + rise) for x, z in line],
                          [0.009, 0.011, 0.007], 0.003, 6)
        parts.append(shaped(brow, (0,), up=(0.008,), down=(-0.005,), close=(-0.005,),
                            enjoy=(0.004,)).paint(rgb("#7A503C")))

    def smile(width, depth):
        line = [(x * width, MOUTH_Z + depth * (x * x - 0.45)) for x in (-1, -0.55, 0, 0.55, 1)]
        return stroke(HEAD.front, line, [0.007, 0.0095, 0.007], 0.003, 10)
    parts.append(shaped(smile, (0.034, 0.016), enjoy=(0.046, 0.023)).paint(rgb("#B5534A")))
    return [part.bind("Head") for part in parts]


def scalp(azimuth, elevation, lift):
    """The hair stands fuller than the skull, most of all on the crown."""
    return HEAD.around(azimuth, elevation, lift + 0.026 * ramp(15, 75, elevation))


def lock(path, width, height, segments=10):
    """A plump lock of hair along (azimuth, elevation) points, tapering to a soft tip."""
    spine = [scalp(*spline(path, t), 0) - HEAD.centre for t in steps(segments)]
    rings = []
    for t, point, along in zip(steps(segments), spine, kit.tangents(spine)):
        across = along.cross(point).normalized()
        size = spline([0.45, 0.85, 1, 0.95, 0.68, 0.1], t)
        level = spline([0.018, 0.026, 0.028, 0.024, 0.017, 0.008], t)
        ring = []
        for angle in (-60, 0, 35, 70, 110, 145, 180, 240):
            c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
            way = (point - across * (c * width * size)).normalized()
            ring.append(scalp(math.degrees(math.atan2(way.x, -way.y)),
                              math.degrees(math.asin(way.z)), level + s * height * size))
        rings.append(ring)
    return kit.loft(rings + [[HEAD.centre + spine[-1] + along * 0.006]])


def hair():
    def cap_point(azimuth, t):
        hairline = spline([40, 38, 22, 2, -22, -40, -44], abs(azimuth) / 180)
        lift = 0.036 * min(1, t * 9) ** 0.5 - 0.003 + 0.018 * ramp(0.45, 1, t)
        return scalp(azimuth, mix(hairline, 90, t), lift)

    azimuths = [mix(-180, 180, t) for t in steps(28)[:-1]]
    cap = kit.loft([[cap_point(a, t) for a in azimuths]
                    for t in (0, 0.03, 0.11, 0.25, 0.4, 0.55, 0.7, 0.85)] + [[cap_point(0, 1)]])
    locks = [lock([(34, 66), (14, 47), (-8, 28), (-33, 13)], 0.068, 0.03, 12),
             lock([(30, 72), (-16, 57), (-42, 34), (-60, 5)], 0.07, 0.03, 12),
             lock([(20, 82), (-58, 62), (-72, 30), (-72, -12)], 0.066, 0.028, 12),
             lock([(34, 62), (28, 44), (19, 28), (5, 15)], 0.046, 0.026),
             lock([(32, 68), (46, 48), (51, 28), (52, 8)], 0.052, 0.028),
             lock([(34, 78), (72, 56), (76, 24), (72, -12)], 0.062, 0.028, 12),
             lock([(-90, 86), (-104, 58), (-104, 28), (-100, -4)], 0.075, 0.022, 8),
             lock([(90, 86), (106, 58), (106, 28), (100, -4)], 0.075, 0.022, 8)]
    for part in (cap, *locks):
        part.paint(HAIR).tint(HAIR_SHEEN, lambda p: ramp(0.09, 0, abs(p.z - 1.225))).bind("Head")
    cowlick = kit.tube([(0.02, -0.03, 1.3), (0.016, -0.032, 1.345), (0.042, -0.035, 1.382),
                        (0.08, -0.035, 1.388), (0.105, -0.035, 1.368)],
                       [0.013, 0.017, 0.014, 0.005], 7, 12)
    return [cap, *locks, cowlick.paint(mix(HAIR, HAIR_SHEEN, 0.4)).bind("Cowlick")]


def jumper():
    body = TORSO.mesh(24, 14).keep(lambda p: p.z > 0.44).paint(JUMPER)
    hem = kit.lathe([(0.9, 0.432), (1, 0.437), (1.03, 0.455), (1.02, 0.474), (0.85, 0.486)], 24)
    return [part.bind(SPINE) for part in (body, hem.scale((0.174, 0.15, 1)).paint(RIBBING))]


def trimmings():
    flap = [(1, 64), (4, 52), (15, 43), (32, 42), (52, 48), (72, 58), (85, 70), (45, 76), (1, 64)]
    collar = patch(TORSO.around, [spline(flap, t) for t in steps(20)[:-1]], 0, 3, dome=0.013)
    buttons = [kit.ball((0.0135, 0.007, 0.0135), 10, 5).move(*TORSO.front(0, z, 0.001))
               for z in (0.672, 0.625)]
    return [part.bind(SPINE) for part in (*pair(collar.paint(kit.PAPER).occluded(0.3)),
                                          *(b.paint(kit.CORAL) for b in buttons))]


def sleeve(side):
    shoulder, elbow = shoulder_and_elbow(side)
    wrist = HANDS[side].translation
    upper, fore = (elbow - shoulder).normalized(), (wrist - elbow).normalized()
    corner = [elbow - upper * 0.055, elbow, elbow + fore * 0.055]
    bend = [mix(mix(*corner[:2], t), mix(*corner[1:], t), t) for t in steps(4)]
    path = [shoulder, shoulder + upper * 0.06, *bend, wrist - fore * 0.075, wrist - fore * 0.045]

    def weights(point):
        past = ramp(-0.045, 0.045, (point - elbow).dot((upper + fore).normalized()))
        return {f"{side}Arm": 1 - past, f"{side}Forearm": past}

    cloth = kit.tube(path, [0.049, 0.051, 0.049, 0.048, 0.038], 12, round_ends=3).paint(JUMPER)
    cuff = kit.lathe([(0.036, -0.052), (0.045, -0.046), (0.046, -0.02), (0.041, -0.009),
                      (0.02, -0.002)], 12).paint(kit.PAPER)
    cuff.aim(fore).move(*wrist)
    return [cloth.bind(weights), cuff.bind(f"{side}Forearm")]


def hands():
    """Cupped round the harmonica's ends: fingers over the top and front, the thumb below."""
    wrist = harmonica.LEFT_WRIST
    fingers = [[(0.172, -0.016, 0.018), (0.156, -0.016, 0.04), (0.126, -0.018, 0.042)],
               [(0.172, -0.04, 0.015), (0.155, -0.047, 0.036), (0.122, -0.049, 0.038)],
               [(0.172, -0.052, 0.0), (0.155, -0.07, 0.013), (0.124, -0.072, 0.015)],
               [(0.172, -0.052, -0.018), (0.157, -0.071, -0.014), (0.133, -0.073, -0.012)]]
    thumb = [(0.172, -0.026, -0.03), (0.152, -0.034, -0.044), (0.126, -0.04, -0.042)]
    hand = figure.melted([kit.ball((0.03, 0.04, 0.043)).move(0.174, -0.034, -0.008),
                          kit.ball(0.03).move(*wrist),
                          kit.tube(thumb, [0.018, 0.0135], 10, 6, 3),
                          [kit.tube(path, [0.0145, 0.012], 10, 6, 3) for path in fingers]],
                         0.0025, 560, 10)
    # Deeper and rosier than the face, so that the hand stands out in front of it.
    hand.paint(rgb("#FBCBAA")).tint(rgb("#E8A080"), lambda p: 0.7 * ramp(-0.055, -0.01, p.y))
    hand.tint(BLUSH, lambda p: 0.35 * ramp(0.16, 0.11, p.x)).move(*-wrist)
    return [hand.copy().transform(HANDS["Left"]).bind("LeftHand"),
            hand.transform(HANDS["Right"] @ MIRROR).bind("RightHand")]


def legs():
    def weights(point):
        shin = ramp(KNEE.z + 0.02, KNEE.z - 0.07, point.z)
        return {"Hips": 1 - shin, "LeftShin": shin}

    seat = kit.ball((0.168, 0.138, 0.075), 16, 6).move(0, 0.002, 0.425).paint(SHORTS)
    trouser = kit.lathe([(0.07, 0), (0.07, 0.08), (0.067, 0.14), (0.072, 0.146), (0.072, 0.168),
                         (0.064, 0.175), (0.04, 0.17)], 14).paint(SHORTS)
    trouser.tint(rgb("#86AEE0"), lambda p: p.z > 0.143)
    trouser.aim(KNEE - HIP).move(*HIP)
    leg = kit.tube([KNEE + Vector(d) for d in ((0, 0.05, 0.006), (0, 0.01, 0.002),
                                               (0, -0.014, -0.014), (0, -0.024, -0.045))]
                   + [ANKLE + Vector((0, 0, 0.08))], [0.05, 0.049, 0.041], 12, round_ends=0)
    sock = kit.lathe([(0.039, -0.01), (0.044, 0.06), (0.0445, 0.062), (0.045, 0.074),
                      (0.045, 0.076), (0.048, 0.09), (0.046, 0.1), (0.038, 0.103)], 12)
    sock.paint(lambda p: kit.BLUE if 0.061 < p.z < 0.075 else kit.PAPER).move(*ANKLE)
    upper = Solid((0, -0.02, 0.01), [((0, 0.005, 0.02), (0.044, 0.046, 0.046)),
                                     ((0, -0.052, 0.004), (0.052, 0.054, 0.04))], 0.012)
    shoe = upper.mesh(14, 9).keep(lambda p: p.z > -0.02).paint(kit.CORAL)
    sole = kit.cylinder(1, 1, 14, 0.12).scale((0.059, 0.088, 0.024)).move(0, -0.027, -0.028)
    foot = [part.turn(10, 0, 10).move(*ANKLE).move(z=-0.045).bind("LeftShin")
            for part in (shoe, sole.paint(kit.PAPER))]
    return [seat.bind("Hips"), *pair(trouser.bind("Hips"), leg.paint(SKIN).bind(weights),
                                     sock.bind("LeftShin"), *foot)]


def bones():
    result = {"Hips": (None, (0, 0, 0.42)), "Chest": ("Hips", (0, 0, 0.5)),
              "Head": ("Chest", (0, 0, 0.81)), "Cowlick": ("Head", (0.02, -0.03, 1.31))}
    for side in HANDS:
        shoulder, elbow = shoulder_and_elbow(side)
        result.update({f"{side}Arm": ("Chest", shoulder), f"{side}Forearm": (f"{side}Arm", elbow),
                       f"{side}Hand": (f"{side}Forearm", HANDS[side]),
                       f"{side}Shin": ("Hips", on_side(side, KNEE))})
    return result


def wave(t, cycles=1, delay=0.0):
    return math.sin(math.tau * (t * cycles - delay))


def idle(t):
    """Breathes, and swings the feet."""
    swing = 9 + 6 * wave(t)
    return {"Chest": (0.9 * wave(t, 2), 1.3 * wave(t), 0), "Head": (0, 2 * wave(t, 1, 0.1), 0),
            "Cowlick": (0, 5 * wave(t, 2, 0.2), 0),
            "LeftShin": (-6 + swing * wave(t, 4), 0, 0),
            "RightShin": (-6 - swing * wave(t, 4), 0, 0)}


def raised_arms():
    """Where the game's solver will have them, so that the hands rise with the harmonica."""
    pose = {}
    for side, hand in HANDS.items():
        wrist = HEAD.front(0, MOUTH_Z) + on_side(side, harmonica.LEFT_WRIST)
        shoulder, resting = shoulder_and_elbow(side)
        _, elbow = shoulder_and_elbow(side, wrist, ELBOW_POLE - SHOULDER)
        upper = (resting - shoulder).rotation_difference(elbow - shoulder)
        fore = (hand.translation - resting).rotation_difference(upper.inverted() @ (wrist - elbow))
        level = (upper @ fore @ hand.to_quaternion()).inverted()
        for bone, turn in (("Arm", upper), ("Forearm", fore), ("Hand", level)):
            pose[side + bone] = [math.degrees(angle) for angle in turn.to_euler()]
    return pose


def sway(pitch):
    """One sway to each side, upright at 0 and at the half, with the head tipped by `pitch`."""
    arms = raised_arms()

    def pose(t):
        side = wave(t)
        return {"Chest": (1.5 + pitch * 0.35 + 1.5 * side * side, 4.5 * side, 2 * side),
                "Head": (pitch, 3.5 * side, 0), "Cowlick": (0, 12 * wave(t, 1, 0.15), 0),
                "LeftShin": (-6 + 13 * side, 0, 0), "RightShin": (-6 - 13 * side, 0, 0), **arms}
    return pose


def child():
    skin, locks, trunk, palms = head(), hair(), jumper() + legs(), hands()
    still = [skin, locks, trunk, stool.stool()]
    body = figure.baked("Body", [([skin, locks, trunk, trimmings()], still),
                                 *((sleeve(side), sleeve(side)) for side in HANDS), (palms, palms)],
                        kit.material("Toy", 0.7), reach=0.12, strength=0.75)
    features = kit.build("Face", face(), kit.material("Paint", unlit=True))
    skeleton = figure.Skeleton("Child", bones(), [body, features])
    skeleton.anchor("MouthAnchor", "Head", HEAD.front(0, MOUTH_Z, 0.004))
    skeleton.anchor("HoldAnchor", "LeftHand",
                    HANDS["Left"] @ Matrix.Translation(-harmonica.LEFT_WRIST))
    for side in HANDS:
        skeleton.anchor(f"{side}ElbowPole", "Chest", on_side(side, ELBOW_POLE))
    skeleton.clip("Idle", 180, idle)
    skeleton.clip("Sway", 72, sway(2.5))
    skeleton.clip("SwayRaised", 72, sway(-7))
    return skeleton


if __name__ == "__main__":
    kit.reset()
    child().export("child")
    kit.preview("child", (0.2, -2.6, 1.0), (0, 0, 0.72), size=(600, 720))
