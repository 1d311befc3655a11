"""The child's wooden stool."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import kit
from kit import rgb

SEAT_HEIGHT = 0.36


def stool():
    seat = kit.lathe([(0, -0.056), (0.18, -0.056), (0.202, -0.048), (0.212, -0.028),
                      (0.203, -0.008), (0.18, 0), (0, 0)], 24)
    parts = [seat.move(z=SEAT_HEIGHT).paint(rgb("#D79E62"))]
    top, foot = (0.112, 0.112, SEAT_HEIGHT - 0.04), (0.165, 0.165, 0.016)
    for quarter in range(4):
        leg = kit.tube([foot, top], [0.019, 0.026], 8, segments=2)
        rung = kit.tube([(-0.146, 0.146, 0.12), (0.146, 0.146, 0.12)], 0.011, 6, 2, round_ends=0)
        parts += [part.turn(z=90 * quarter).paint(rgb("#B57A48")) for part in (leg, rung)]
    return parts


if __name__ == "__main__":
    kit.reset()
    kit.bake_occlusion([kit.build("Stool", stool(), kit.material("Wood", 0.6))], 0.2, floor=0)
    kit.export("stool")
    kit.preview("stool", (0.5, -1.3, 0.7), (0, 0, 0.2))
