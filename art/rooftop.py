"""The rooftop: a tiled terrace above a small town at sunset."""

import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))

import kit
import places
from kit import (BLUE, CORAL, GREEN, PAPER, PINK, SUN, ball, box, cylinder, lathe, mix, ramp, rgb,
                 sheet, tube)
from places import (CLAY, DARK_WOOD, FLOOR, LILAC, MINT, WOOD, around, block, disc, panel, post,
                    put, rod)

LEFT, RIGHT, FRONT, BACK = -5.6, 6.4, -8.0, 3.5
STREET = -14.0
SUNLIGHT = (0.76, 0.52, -0.39)
SUN_AZIMUTH = -13.0
PLASTER, TEAL = rgb("#F6EBDA"), rgb("#4FA9AE")
SKY = rgb("#8CCBF0")
HAZE = rgb("#F5B3A6")


def tiles_picture():
    chance, body = random.Random(3), '<rect width="512" height="512" fill="#B89A99"/>'
    for i in range(36):
        shade = chance.choice(("#D1B0A4", "#D8BAAB", "#CBA8A1", "#DDC0AE"))
        body += (f'<rect x="{i % 6 * 512 / 6 + 1.5}" y="{i // 6 * 512 / 6 + 1.5}" width="82.3" '
                 f'height="82.3" rx="5" fill="{shade}"/>')
    return places.picture("Tiles", 512, 512, body)


def railing(length):
    """A low wall with rails on it, from x = 0; its inner face is the plane y = 0."""
    face = sheet(lambda u, v: (u * length, 0, mix(FLOOR, 0.26, v)), round(length / 0.4), 2)
    parts = [face.paint(PLASTER),
             block((length, 0.3, 0.06), PAPER, length / 2, 0.1, 0.25, 0.02).occluded(0),
             rod((0, 0.1, 0.92), (length, 0.1, 0.92), 0.028, TEAL, 8).occluded(0),
             rod((0, 0.1, 0.42), (length, 0.1, 0.42), 0.014, TEAL).occluded(0)]
    bars = round(length / 1.5) * 6
    for i in range(bars + 1):
        x = length * i / bars
        if i % 6:
            parts.append(post(0.011, 0.5, TEAL, x, 0.1, 0.42, 4).occluded(0))
        else:
            parts += [post(0.03, 0.68, TEAL, x, 0.1, 0.3).occluded(0.3),
                      ball(0.05, 8).move(x, 0.1, 1.0).paint(TEAL).occluded(0)]
    return parts


def water_tank():
    steel, staves = rgb("#6B7FA8"), rgb("#8FD0E0")
    feet = [(x * 0.42, y * 0.42) for x, y in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
    parts = [cylinder(0.66, 0.07, 20, 0.02).move(z=0.98).paint(steel),
             lathe([(0.54, 1.05), (0.58, 1.3), (0.58, 1.75), (0.55, 2.0)], 20).paint(staves),
             lathe([(0, 1.98), (0.66, 1.98), (0.67, 2.02), (0.3, 2.24), (0, 2.36)], 20)
             .paint(CORAL),
             ball(0.06, 8).move(z=2.39).paint(SUN),
             tube([(0.3, -0.3, 1.0), (0.3, -0.3, 0.55), (0.3, -0.36, 0.46), (0.3, -0.52, 0.45),
                   (0.3, -0.56, 0.37)], 0.028, 6, round_ends=0).paint(PAPER),
             disc(0.06, CORAL, 8).move(0.3, -0.36, 0.68)]
    parts += [lathe([(0.57, z - 0.035), (0.595, z - 0.02), (0.595, z + 0.02), (0.57, z + 0.035)],
                    20)
              .paint(PAPER).occluded(0.2) for z in (1.27, 1.78)]
    for (x, y), (nx, ny) in zip(feet, feet[1:] + feet[:1]):
        parts += [rod((x * 1.15, y * 1.15, FLOOR), (x, y, 1.0), 0.04, steel),
                  rod((x * 1.12, y * 1.12, 0.2), (nx, ny, 0.92), 0.014, steel, 4),
                  rod((nx * 1.12, ny * 1.12, 0.2), (x, y, 0.92), 0.014, steel, 4)]

    def rail(x, z):
        return (x, mix(-0.95, -0.64, z / 1.95), z)
    ladder = [rod(rail(x, FLOOR), rail(x, 1.95), 0.018, SUN) for x in (-0.15, 0.15)]
    ladder += [rod(rail(-0.15, z / 4), rail(0.15, z / 4), 0.013, SUN, 4) for z in range(1, 8)]
    return parts + put(ladder, turn=-25)


def stair_house():
    """Its front wall is the plane y = 0, from x = 0."""
    width, depth, height = 2.6, 1.6, 2.2
    front = sheet(lambda u, v: (u * width, 0, mix(FLOOR, height, v)), 10, 9)
    side = sheet(lambda u, v: (0, depth * (1 - u), mix(FLOOR, height, v)), 6, 9)
    parts = [front.paint(PLASTER), side.paint(PLASTER),
             block((width + 0.3, depth + 0.3, 0.14), CORAL, width / 2, depth / 2, height, 0.04),
             block((0.92, 0.06, 1.75), PAPER, 0.85, radius=0.02),
             block((0.76, 0.1, 1.67), TEAL, 0.85, radius=0.02),
             block((0.5, 0.13, 0.55), mix(TEAL, PAPER, 0.18), 0.85, z=0.2, radius=0.012),
             disc(0.2, PAPER).move(0.85, -0.055, 1.25), ball(0.035, 8).move(0.56, -0.08, 0.85)
             .paint(SUN), block((1.1, 0.4, 0.08), PAPER, 0.85, -0.2, FLOOR, 0.02),
             block((0.66, 0.06, 0.66), PAPER, 1.95, z=1.0, radius=0.02),
             block((0.03, 0.1, 0.6), PAPER, 1.95, z=1.03),
             block((0.6, 0.1, 0.03), PAPER, 1.95, z=1.32),
             put(planter(0.7, BLUE, (PINK, PAPER)), 1.95, -0.14, 0.8)]
    for i in range(7):
        stripe = sheet(lambda u, v: (0.29 + (i + u) * 0.16,
                                     *kit.spline([(-0.5, 1.7), (-0.45, 1.83), (0, 2.05)], v)), 1, 4)
        scallop = disc(0.08, PAPER, 10).move(0.37 + i * 0.16, -0.503, 1.71)
        parts += [part.paint(PAPER if i % 2 else SUN).occluded(0)
                  for part in (stripe, stripe.copy().flip(), scallop)]
    return parts + climbing_rose(height)


def climbing_rose(height):
    """Up the stair house's near corner, and along under its eaves."""
    chance = random.Random(8)
    stem = [(0.04 * math.sin(i * 1.9), -0.03, height * i / 8) for i in range(8)]
    stem += [(-0.04, y, height - 0.1) for y in (0.15, 0.45, 0.8)]
    parts = [tube(stem, 0.014, 4, 20, 0).paint(DARK_WOOD)]
    for i in range(110):
        at = kit.spline(stem, 0.06 + 0.94 * i / 110) + kit.Vector((-0.03, -0.03, 0))
        blade = disc(1, mix(*places.LEAF, chance.uniform(0.1, 0.8)), 6).scale((0.045, 1, 0.075))
        parts.append(blade.move(0, -0.03 * chance.random(), 0.1).turn(y=i * 137.5, z=-40).move(*at))
        if i % 7 == 3:
            parts += [part.move(0.08 * math.sin(i), -0.06)
                      .turn(z=-40).move(*at) for part in places.blossom(0.055, PINK, PAPER)]
    return [part.occluded(0.2) for part in parts]


def planter(length, colour, petals):
    parts = [block((length, 0.24, 0.2), colour, radius=0.02)]
    count = round(length / 0.2)
    for i in range(count):
        x = (i + 0.5) * length / count - length / 2
        parts.append(places.puff(0.13, x, 0, 0.25, sides=8))
        for dx, z in ((-0.045, 0.27), (0.05, 0.34)):
            parts += put(places.blossom(0.045, petals[i % len(petals)]), x + dx, -0.125, z)
    return parts


def sunflower(height, lean):
    stalk = tube([(0, 0, 0.2), (lean * 0.3, 0.02, height * 0.6), (lean, 0, height)], 0.013, 4, 4, 0)
    leaves = [ball((0.1, 0.015, 0.045), 6).move(x=side * 0.1).turn(y=side * -25)
              .move(lean * 0.3, 0, height * share).paint(GREEN)
              for side, share in ((-1, 0.5), (1, 0.66))]
    head = [part.turn(x=-12, z=-15).move(lean, -0.03, height)
            for part in places.blossom(0.15, SUN, rgb("#8A5636"), 11)]
    return [stalk.paint(GREEN), leaves, head]


def watering_can():
    return [cylinder(0.1, 0.2, 12, 0.015, 0.085).paint(MINT),
            tube([(0.08, 0, 0.05), (0.25, 0, 0.2)], [0.022, 0.014], 6, round_ends=0).paint(MINT),
            ball((0.015, 0.035, 0.035), 6).turn(y=-40).move(0.255, 0, 0.205).paint(PAPER),
            tube([(-0.09, 0, 0.05), (-0.17, 0, 0.14), (-0.09, 0, 0.26), (0.03, 0, 0.2)], 0.011,
                 4, 8, 0).paint(MINT)]


def bench():
    parts = [block((1.2, 0.11, 0.035), WOOD, 0, y, 0.34, 0.012) for y in (-0.13, 0, 0.13)]
    parts += [block((1.2, 0.03, 0.1), WOOD, 0, 0.21, z, 0.012) for z in (0.48, 0.63)]
    for x in (-0.5, 0.5):
        parts += [block((0.05, 0.05, 0.36), PAPER, x, -0.14, FLOOR),
                  block((0.05, 0.05, 0.74), PAPER, x, 0.25, FLOOR)]
    return parts + [box((0.3, 0.11, 0.28), 0.05, 2).turn(x=-18, y=tilt).move(x, 0.11, 0.51)
                    .paint(colour) for x, tilt, colour in ((-0.36, 6, PINK), (0.35, -8, BLUE))]


def tea_crate():
    parts = [block((0.44, 0.34, 0.085), WOOD, z=i * 0.095, radius=0.012) for i in range(3)]
    teapot = [ball((0.075, 0.075, 0.062), 10).move(z=0.06), ball(0.015, 6).move(z=0.13),
              tube([(0.06, 0, 0.05), (0.12, 0, 0.11)], 0.013, 5),
              tube([(-0.06, 0, 0.1), (-0.12, 0, 0.08), (-0.06, 0, 0.03)], 0.008, 4, 5, 0)]
    return parts + put([part.paint(CORAL) for part in teapot], -0.07, 0, 0.275) + [
        cylinder(0.028, 0.055, 8, top=0.036).move(0.13, -0.06, 0.275).paint(PAPER)]


def floor_cushion():
    profile = ((0.17, 0), (0.245, 0.035), (0.25, 0.08), (0.2, 0.125), (0.1, 0.13), (0, 0.1))
    return [lathe(profile, 18).paint(LILAC).occluded(0.4),
            ball((0.035, 0.035, 0.02), 8).move(z=0.115).paint(PAPER)]


def washing(start, end):
    line = places.slack(start, end, 0.16)

    def cloth(centre, width, drop, colours, top=0.0):
        """Stripes of `colours`, billowing more towards the hem."""
        def place(u, v, stripe):
            down = top + drop * (stripe + 1 - v) / len(colours)
            at = line(centre + (u - 0.5) * width / math.dist(start, end))
            return at + kit.Vector((0.12 * down * down,
                                    -down * (0.12 + 0.09 * math.sin(at.x * 13)), -down))
        rows = max(1, 4 // len(colours))
        return [sheet(lambda u, v: place(u, v, i), 6, rows).paint(colour).occluded(0)
                for i, colour in enumerate(colours)]

    def peg(t):
        return block((0.018, 0.025, 0.06), WOOD, *(line(t) - kit.Vector((0, 0, 0.035))))

    return [places.string(line, rgb("#8A6A80")),
            cloth(0.16, 0.5, 0.72, (SKY, SKY, SKY, SKY, PAPER, SKY, PAPER, SKY)),
            cloth(0.43, 0.54, 0.15, (CORAL,)), cloth(0.43, 0.32, 0.3, (PAPER, CORAL) * 2, 0.15),
            cloth(0.66, 0.3, 0.14, (BLUE,)),
            [cloth(0.66 + side * 0.035, 0.135, 0.22, (BLUE,), 0.14) for side in (-1, 1)],
            [cloth(t, 0.08, 0.27, (PAPER, PINK, PAPER, PINK)) for t in (0.81, 0.87)],
            [peg(t) for t in (0.07, 0.25, 0.37, 0.49, 0.61, 0.71, 0.81, 0.87)]]


def fairy_lights(start, end, sag, count):
    """The wire, and the bulbs that glow."""
    wire = places.slack(start, end, sag)
    return (places.string(wire, rgb("#6B5670"), 0.006),
            [ball(0.036, 8).move(*wire((i + 0.5) / count)).move(z=-0.036) for i in range(count)])


def terrace():
    return [put(railing(RIGHT - LEFT), LEFT, BACK), put(railing(6), LEFT, BACK - 6, turn=90),
            put(railing(6), RIGHT, BACK, turn=-90)]


def mat():
    diamond = '<path d="M0-10l8 10l-8 10l-8-10z" fill="#FFD45E"/>'
    return places.round_mat(((130, "#3F9FAE"), (124, "#F4EEDF"), (119, "#3F9FAE"), (93, "#F4EEDF"),
                             (86, "#F28B80"), (80, "#DDE6DA")), diamond, 24, 106)


def furnishings():
    return [put(water_tank(), -2.95, 2.45), put(stair_house(), 3.4, 2.0),
            post(0.025, 2.55, TEAL, 0.75, 2.95, FLOOR),
            ball(0.05, 8).move(0.75, 2.95, 2.56).paint(CORAL),
            washing((0.75, 2.95, 1.98), (3.4, 2.7, 1.98)), put(bench(), 2.3, 2.55, turn=-6),
            put(tea_crate(), -1.45, 0.45, FLOOR, turn=16),
            put(floor_cushion(), -1.95, 0.1, FLOOR),
            put(watering_can(), 1.95, 0.35, FLOOR, turn=160),
            put(places.flowering_plant(0.2, CORAL, PAPER, 9), 2.4, 0.75, FLOOR),
            put(places.leafy_plant(0.95, 11, BLUE), 2.9, 1.15, FLOOR),
            put(places.flowering_plant(0.14, SUN), 2.8, 0.4, FLOOR),
            put(places.leafy_plant(0.8, 10, SUN), -2.65, 1.0, FLOOR),
            put(places.flowering_plant(0.17, PINK), -3.05, 0.7, FLOOR),
            put([places.pot(0.22, 0.32), sunflower(1.2, -0.16), sunflower(0.9, 0.17)], -1.95, 2.75)]


def edging():
    """Plants and birds along the rails, too far off for their shadows to matter."""
    return [put(planter(1.0, PAPER, (PINK, CORAL, SUN)), -1.1, BACK - 0.2, FLOOR),
            put(planter(1.2, CLAY, (PAPER, LILAC)), -4.6, BACK - 0.25, FLOOR),
            put(places.leafy_plant(1.3, 12, PAPER), -4.9, 1.6, FLOOR),
            put(places.flowering_plant(0.26, LILAC, BLUE, 9), -4.6, 0.5, FLOOR),
            put(places.flowering_plant(0.26, PINK, PAPER, 9), 5.6, 1.4, FLOOR),
            put(places.leafy_plant(1.1, 10), 5.8, 0.4, FLOOR),
            put(places.bird(PAPER, LILAC), -1.35, BACK + 0.1, 0.94, scale=1.2),
            put([part.mirrored() for part in places.bird(rgb("#A9C8EE"), BLUE)], -1.0, BACK + 0.1,
                0.94, scale=1.2)]


def house(width, top, haze, chance):
    """Painted with its own light and `haze`: the town is drawn unlit."""
    def seen(colour):
        return lambda p: mix(colour, HAZE, kit.clamp(haze + 0.3 * ramp(top, top - 9, p.z)))
    tone = rgb(chance.choice(("#B987B4", "#D896A8", "#9C88BE", "#E5A49C", "#A97FAE")))
    depth = width * 0.8
    sunny, shady = mix(tone, rgb("#FFD0A0"), 0.55), tone * 0.78
    parts = [put(panel(across, top - STREET, seen(colour), 0, -out / 2, (top + STREET) / 2),
                 turn=turn)
             for across, out, colour, turn in ((width, depth, tone, 0), (depth, width, sunny, -90),
                                               (depth, width, shady, 90))]
    roof = rgb(chance.choice(("#D9707A", "#7C6FAE", "#E48672", "#8A78B0")))
    if chance.random() < 0.6:
        cap = lathe([(0.78, 0), (0.2, 0.3), (0, 0.3)], 4).turn(z=45).scale((width, depth, width))
        parts += [cap.move(z=top).paint(seen(roof)).tint(rgb("#FFC49A"),
                                                         lambda p: 0.3 * (p.x < 0)),
                  block((width * 0.1,) * 2 + (width * 0.36,), seen(shady), width * 0.26, 0, top)]
    else:
        parts += [block((width * 1.06, depth * 1.06, 0.2), seen(sunny), z=top),
                  block((width * 0.3, depth * 0.3, 0.6), seen(tone), width * 0.15, 0, top)]
    columns = max(2, round(width / 1.0))
    for row in range(4):
        for column in range(columns):
            glass = (mix(rgb("#FFE9A0"), HAZE, haze * 0.6) if chance.random() < 0.45
                     else seen(tone * 0.68))
            parts.append(panel(0.42, 0.55, glass, ((column + 0.5) / columns - 0.5) * width * 0.88,
                               -depth / 2 - 0.05, top - 0.8 - row * 1.1))
    return parts


def clock_tower():
    stone, slate = mix(rgb("#B987B4"), HAZE, 0.35), mix(rgb("#7C6FAE"), HAZE, 0.25)
    return [block((2.2, 2.2, 19.5), stone, z=STREET), block((2.6, 2.6, 0.3), slate, z=5.4),
            lathe([(1.7, 5.7), (0.5, 7.2), (0, 9.2)], 4).turn(z=45).paint(slate),
            disc(0.72, rgb("#FFF0BE")).move(0, -1.15, 4.2), panel(0.1, 0.55, slate, 0, -1.2, 4.42),
            panel(0.42, 0.1, slate, 0.17, -1.2, 4.2)]


def town():
    """Nearest first, so that little is drawn only to be covered."""
    chance, parts = random.Random(11), []
    for distance, low, high, haze in ((24, -3.4, -1.6, 0.05), (36, -2.4, 0.3, 0.22),
                                      (54, -1.0, 2.6, 0.45), (80, 0.5, 5.5, 0.66)):
        azimuth = -72.0
        while azimuth < 72:
            width = chance.uniform(2.6, 4.2) * (1 + distance / 200)
            away = distance * chance.uniform(0.93, 1.07)
            # The town dips where the sun goes down and behind the child's head.
            rise = chance.random() * mix(0.25, 1, ramp(9, 17, abs(azimuth + 7)))
            parts += put(house(width, mix(low, high, rise), haze, chance), *around(azimuth, away),
                         turn=-azimuth + chance.uniform(5, 30))
            azimuth += math.degrees(width * 1.22 / distance)
    ground = sheet(lambda u, v: around(mix(-90, 90, u), mix(3, 130, v), STREET), 8, 1)
    return [parts, put(clock_tower(), *around(-18.3, 60), turn=20), ground.paint(HAZE * 0.8),
            places.ridge(125, STREET, 4.2, (rgb("#FBC3A2"), rgb("#E9A9B0")), 2.2)]


def sunset(azimuth, elevation):
    colour = places.gradient(((0, "#FFD49A"), (3, "#FFBE96"), (6, "#F9A5A2"), (10, "#D99BC4"),
                              (17, "#9C92D8"), (70, "#6F7FCB")), elevation)
    glow = ramp(15, 0, math.hypot((azimuth - SUN_AZIMUTH) * 0.36, (elevation - 2.5) * 1.4))
    return mix(colour, rgb("#FFE7A8"), glow * 0.85)


def main():
    kit.reset()
    paint, unlit = kit.material("Paint"), kit.material("Unlit", unlit=True)
    floor = places.floor((LEFT, RIGHT), (FRONT, -1, BACK), (54, 20),
                         places.textured("Tiles", tiles_picture()), (2.7, 2.7))
    strings = [fairy_lights((-2.95, 2.45, 2.38), (0.75, 2.95, 2.52), 0.3, 12),
               fairy_lights((0.75, 2.95, 2.52), (3.3, 1.9, 2.3), 0.16, 8)]
    solids = [kit.build("Terrace", [terrace(), edging(), [wire for wire, _ in strings]], paint),
              kit.build("Furniture", furnishings(), paint)]
    kit.bake_occlusion([floor], 0.7, 0.85, rgb("#86688E"), blockers=solids, rays=96)
    kit.bake_occlusion(solids, 0.3, 0.5, rgb("#86688E"), blockers=[floor, *solids])
    for item in solids:
        places.crisp(item)
    panes = put([disc(0.15, PAPER).move(0.85, -0.06, 1.25), panel(0.54, 0.54, PAPER, 1.95, -0.035,
                                                                 1.33)], 3.4, 2.0)
    kit.build("Lamps", [[bulbs for _, bulbs in strings], panes],
              kit.material("Lamp", emission=(1.0, 0.62, 0.2)))
    mat()
    kit.build("Distance", town(), unlit)
    sun = disc(8.5, rgb("#FFF9D8"), 32).turn(z=-SUN_AZIMUTH).move(*around(SUN_AZIMUTH, 180, 8.5))
    kit.build("Sky", [sun, places.sky(sunset)], unlit)
    places.clouds("#FFD9CE", "#FFBE9C", flatness=0.6)
    places.finish("rooftop", SUNLIGHT)


main()
