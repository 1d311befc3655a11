"""The twelve-hole harmonica.

Its origin is the middle of the mouthpiece, which faces +y; hole 1 is at the +x end.
"""

import sys
from pathlib import Path

from mathutils import Vector

sys.path.insert(0, str(Path(__file__).parent))
import kit
from kit import rgb

HOLES = 12
HOLE_SPACING = 0.0175  # the game's rig slides by the same step
LENGTH, DEPTH = 0.31, 0.062
LEFT_WRIST = Vector((0.182, -0.024, -0.052))  # where the left hand's bone is while it holds on


def hole_x(hole):
    return ((HOLES + 1) / 2 - hole) * HOLE_SPACING


def harmonica():
    def steel(point):
        return kit.mix(rgb("#7C96B8"), rgb("#C6D8EC"), kit.ramp(0.012, 0.03, abs(point.z)))

    parts = [kit.box((LENGTH, DEPTH, 0.028), 0.008, 2).paint(kit.CORAL)]
    for side in (1, -1):
        plate = kit.box((LENGTH - 0.012, DEPTH + 0.002, 0.004), 0.0018).paint(rgb("#F3C65A"))
        cover = kit.box((LENGTH - 0.03, DEPTH - 0.002, 0.024), 0.011, 2).move(z=side * 0.019)
        parts += [plate.move(z=side * 0.0135), cover.paint(steel)]
    for hole in range(1, HOLES + 1):
        opening = kit.box((0.0115, DEPTH + 0.001, 0.0135)).paint(rgb("#5A2430"))
        parts += [opening.move(x=hole_x(hole)).keep(lambda p: abs(p.y) > 0.01)]
    return [part.move(y=-DEPTH / 2) for part in parts]


if __name__ == "__main__":
    kit.reset()
    kit.build("Harmonica", harmonica(), kit.material("Chrome", 0.45))
    kit.empty("LeftGrip", LEFT_WRIST)
    kit.empty("RightGrip", LEFT_WRIST * Vector((-1, 1, 1)))
    for number in (1, HOLES):
        kit.empty(f"Hole{number}", (hole_x(number), 0, 0))
    kit.export("harmonica")
    kit.preview("harmonica", (0.15, -0.5, 0.15), (0, 0, 0))
