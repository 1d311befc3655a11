"""The classroom's furniture and toys, each modelled about the origin and facing the audience."""

import math

from kit import (BLUE, CORAL, GREEN, INK, PAPER, PINK, SUN, ball, box, cylinder, lathe, mix, ramp,
                 rgb, sheet, tube)
from places import BRIGHTS, DARK_WOOD, FLOOR, MINT, WOOD, block, disc, gores, panel, post, put, rod


def legs(width, depth, height, colour, radius=0.02):
    return [rod((x * width * 0.55, y * depth * 0.55, FLOOR),
                (x * width / 2, y * depth / 2, height),
                radius, colour).occluded(0.3) for x in (-1, 1) for y in (-1, 1)]


def desk(colour):
    return [block((0.8, 0.52, 0.045), rgb("#F7D49C"), z=0.53, radius=0.02),
            block((0.68, 0.42, 0.11), colour, z=0.42, radius=0.02),
            ball(0.018, 6).move(0, -0.22, 0.47).paint(PAPER), legs(0.6, 0.36, 0.45, PAPER, 0.022)]


def chair(colour):
    return [block((0.34, 0.32, 0.035), colour, z=0.29, radius=0.016),
            block((0.34, 0.035, 0.17), colour, y=0.16, z=0.52, radius=0.016),
            [post(0.015, 0.36, PAPER, x, 0.185, 0.29) for x in (-0.12, 0.12)],
            legs(0.26, 0.25, 0.3, PAPER, 0.016)]


def books(width, height, chance):
    """A row that starts at x = 0."""
    parts, x = [], 0.0
    while x < width - 0.07:
        thick, tall = chance.uniform(0.045, 0.075), height * chance.uniform(0.72, 1)
        colour = BRIGHTS[(len(parts) // 2 * 3 + int(width * 50)) % len(BRIGHTS)]
        parts += [block((thick - 0.005, 0.2, tall), colour, x + thick / 2).occluded(0.35),
                  panel(thick * 0.6, 0.03, mix(colour, PAPER, 0.8), x + thick / 2, -0.102,
                        tall * 0.7).occluded(0.3)]
        x += thick
    return parts


def book_pile(colours):
    return [put([block((0.25, 0.18, 0.04), colour, radius=0.008),
                 panel(0.22, 0.022, PAPER, 0, -0.091, 0.02)], z=i * 0.04, turn=(i * 23) % 35 - 15)
            for i, colour in enumerate(colours)]


def shelves(columns, rows, chance, cell=(0.52, 0.33)):
    """Cubbies of books, with a toy bin in every third."""
    width, height = columns * cell[0], rows * cell[1]
    parts = [panel(width, height, DARK_WOOD, 0, 0.14, height / 2 + 0.03)]
    parts += [block((width + 0.08, 0.36, 0.04), WOOD, z=row * cell[1], radius=0.015).occluded(0.5)
              for row in range(rows + 1)]
    parts += [block((0.035, 0.32, height), WOOD, column * cell[0] - width / 2, z=0.02).occluded(0.4)
              for column in range(columns + 1)]
    for row in range(rows):
        for column in range(columns):
            x, z = column * cell[0] - width / 2, row * cell[1] + 0.04
            if (column + 2 * row) % 3 == 1:
                colour = (CORAL, BLUE, SUN)[(column + row) % 3]
                parts += put([block((0.4, 0.28, 0.21), colour, radius=0.025).occluded(0.4),
                              panel(0.12, 0.04, PAPER, 0, -0.142, 0.14)], x + cell[0] / 2, -0.02, z)
            else:
                parts += put(books(chance.uniform(0.38, 0.52), cell[1] - 0.08, chance), x + 0.03,
                             -0.04, z)
    return parts


def piano():
    case, trim = rgb("#F08A78"), rgb("#D96A5E")
    parts = [block((1.25, 0.36, 1.05), case, z=-0.01, radius=0.03),
             block((1.33, 0.42, 0.05), trim, z=1.03, radius=0.02),
             block((1.25, 0.3, 0.08), case, y=-0.3, z=0.54, radius=0.025),
             block((1.1, 0.22, 0.03), PAPER, y=-0.32, z=0.615).occluded(0.2),
             block((0.6, 0.05, 0.02), trim, y=-0.2, z=0.73),
             block((0.98, 0.02, 0.32), trim, y=-0.18, z=0.14, radius=0.009)]
    for side in (-1, 1):
        parts += [block((0.07, 0.3, 0.1), case, side * 0.59, -0.3, 0.59, radius=0.025),
                  lathe([(0.022, 0), (0.03, 0.3), (0.045, 0.46), (0.03, 0.55)], 8)
                  .move(side * 0.57, -0.39).paint(trim),
                  block((0.04, 0.1, 0.02), SUN, side * 0.07, -0.23, 0.04),
                  panel(0.19, 0.25, PAPER).turn(x=-8, z=side * -6)
                  .move(side * 0.095, -0.215, 0.875)]
    parts += [block((0.028, 0.12, 0.025), INK, -0.5 + key * 0.05, -0.28, 0.645)
              for key in range(21) if key % 7 not in (2, 6)]
    return parts


def metronome():
    return [lathe([(0.08, 0), (0.025, 0.2), (0, 0.215)], 4).turn(z=45).flat().paint(DARK_WOOD),
            rod((0, -0.06, 0.04), (0.04, -0.04, 0.21), 0.005, SUN, 4)]


def globe():
    def land(p):
        lumps = sum(map(math.sin, (p.x * 26 + 1, p.z * 22 + p.y * 19, p.y * 17 - p.x * 9)))
        return mix(BLUE, rgb("#9BD46A"), ramp(0.3, 0.6, lumps))
    arm = [(0.165 * math.sin(a), 0, 0.25 - 0.165 * math.cos(a)) for a in (0, 0.7, 1.4, 2.1, 2.8)]
    return [cylinder(0.085, 0.03, 10, 0.01).paint(DARK_WOOD), post(0.014, 0.08, SUN, z=0.02),
            ball(0.14, 16).paint(land).move(z=0.25), tube(arm, 0.009, 4, 8, 0).paint(SUN)]


def clock():
    hands = [box((0.02, 0.006, length)).move(z=length / 2 - 0.015).turn(y=angle).move(y=-0.045)
             .paint(INK) for length, angle in ((0.16, 0), (0.11, 118))]
    marks = [disc(0.011, INK, 6).move(0, -0.037, 0.155).turn(y=hour * 30) for hour in range(12)]
    rim = lathe([(0.235, 0), (0.235, 0.04), (0.215, 0.058), (0.19, 0.035)], 24)
    return [rim.turn(x=90).paint(CORAL), disc(0.195, PAPER, 24).move(y=-0.035).occluded(0), hands,
            marks]


def drum():
    parts = [lathe([(0.17, 0), (0.17, 0.2)], 16).paint(CORAL),
             lathe([(0.17, 0.21), (0, 0.21)], 16).paint(PAPER).occluded(0)]
    parts += [lathe([(0.17, z), (0.185, z + 0.01), (0.185, z + 0.03), (0.165, z + 0.04)], 16)
              .paint(BLUE) for z in (-0.01, 0.18)]
    lace = [(0.175 * math.cos(i * math.tau / 14), 0.175 * math.sin(i * math.tau / 14),
             0.03 + 0.15 * (i % 2)) for i in range(15)]
    parts += [rod(a, b, 0.006, PAPER, 3) for a, b in zip(lace, lace[1:])]
    for turn in (20, 55):
        parts += put([rod((-0.2, 0, 0.23), (0.1, 0, 0.235), 0.008, WOOD, 4),
                      ball(0.022, 6).move(0.1, 0, 0.235).paint(SUN)], turn=turn)
    return parts


def xylophone():
    rainbow = (CORAL, rgb("#FFA24D"), SUN, GREEN, MINT, BLUE, PINK)
    parts = [rod((-0.24, y * 0.09, 0.02), (0.24, y * 0.05, 0.02), 0.022, WOOD) for y in (-1, 1)]
    return parts + [block((0.052, 0.28 - i * 0.018, 0.018), colour, -0.195 + i * 0.065, z=0.04,
                          radius=0.007).occluded(0.2) for i, colour in enumerate(rainbow)]


def toy_blocks():
    cubes = ((BLUE, -0.075, 0, 10), (SUN, 0.07, 0, -14), (PINK, 0, 0.125, 25), (GREEN, 0.3, 0, 38))
    parts = [put([block((0.125,) * 3, colour, radius=0.015).occluded(0.5),
                  disc(0.032, PAPER, 10).move(0, -0.064, 0.062)], x, 0, z, turn)
             for colour, x, z, turn in cubes]
    return parts + [lathe([(0.09, 0.25), (0, 0.35)], 4).turn(z=70).flat().paint(CORAL)]


def beach_ball(radius):
    slices = gores(ball(radius, 18, 8), 6, (CORAL, PAPER, BLUE, PAPER, SUN, PAPER))
    return [part.turn(x=50, y=25).move(z=radius).occluded(0.4) for part in slices]


def satchel(colour):
    return [box((0.28, 0.16, 0.33), 0.07, 2).move(z=0.16).paint(colour),
            block((0.19, 0.06, 0.13), mix(colour, PAPER, 0.5), y=-0.085, z=0.04, radius=0.025),
            tube([(-0.05, 0, 0.32), (0, 0, 0.375), (0.05, 0, 0.32)], 0.01, 4, 5, 0)
            .paint(DARK_WOOD)]


def pencil_pot():
    return [cylinder(0.04, 0.09, 8).paint(MINT)] + [
        rod((0, 0, 0.03), (x, 0, 0.17), 0.007, colour, 4)
        for x, colour in ((-0.04, CORAL), (0, SUN), (0.035, BLUE))]


def apple():
    return [ball((0.045, 0.045, 0.04), 8).move(z=0.04).paint(rgb("#EE4B45")),
            ball((0.02, 0.008, 0.008), 4).turn(y=-35).move(0.012, 0, 0.09).paint(GREEN)]


def curtain(side, bottom, top):
    """Hangs from x = 0 towards `side`, gathered by a tie."""
    def width(v):
        return mix(0.2, 0.13, ramp(0, 0.28, v)) + 0.3 * ramp(0.28, 1.1, v)

    def place(u, v):
        return (u * width(v), -0.03 * math.sin(u * math.tau * 3), mix(bottom, top, v))
    cloth = sheet(place, 12, 7).paint(lambda p: mix(rgb("#FFC3B4"), rgb("#F79A8E"),
                                                    ramp(-0.03, 0.03, p.y))).occluded(0.3)
    tie = block((0.16, 0.09, 0.045), SUN, 0.065, 0, mix(bottom, top, 0.27), radius=0.018)
    return [part.scale((side, 1, 1)) for part in (cloth, tie)]


def door():
    return [block((1.1, 0.06, 2.1), PAPER, radius=0.02), block((0.92, 0.1, 2.0), BLUE, radius=0.02),
            block((0.62, 0.13, 0.7), mix(BLUE, PAPER, 0.2), z=0.2, radius=0.012),
            disc(0.24, PAPER).move(0, -0.055, 1.5), disc(0.19, rgb("#CDEBF7")).move(0, -0.06, 1.5),
            ball(0.04, 8).move(-0.35, -0.09, 1.0).paint(SUN)]


def lamp(drop, colour):
    """Hangs from the origin."""
    shade = lathe([(0.24, 0), (0.2, 0.11), (0.08, 0.2), (0, 0.21)], 14).move(z=-drop)
    return [shade.copy().flip().paint(PAPER), shade.paint(colour),
            post(0.008, drop, PAPER, z=-drop, sides=4), ball(0.07, 8).move(z=-drop).paint(PAPER)]
