"""The grassland: a picnic in a meadow among rolling hills.

The game grows the grass on "Lawn", "Meadow" and "Field", and scatters "Flower" among it.
"""

import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))

import bpy
import kit
import places
from kit import (BLUE, CORAL, INK, PAPER, PINK, SUN, Part, Vector, ball, box, cylinder, lathe, mix,
                 ramp, rgb, sheet, tube)
from places import DARK_WOOD, FLOOR, WOOD, around, block, disc, panel, post, put, rod

CENTRE = Vector((0.3, 0, 0))
SUNLIGHT = (0.55, 0.52, -0.65)
TEXTURE_METRES = 14.0
BARK = rgb("#A8744C")
WHITE, BLACK = Vector((1, 1, 1)), Vector((0, 0, 0))

# (azimuth, distance, radius, height) of each hill.
HILLS = ((-27, 27, 11, 1.7), (24, 38, 15, 2.9), (52, 22, 10, 1.9), (-56, 24, 11, 2.2),
         (-8, 62, 20, 2.6), (-40, 60, 22, 4.6), (46, 66, 22, 5.0))


def height(x, y):
    reach = math.hypot(x - CENTRE.x, y)
    swell = 0.13 * math.sin(x * 0.55 + 2.2) + 0.1 * math.sin(y * 0.6 + x * 0.2)
    hills = sum(top * math.exp(-2 * ((around(azimuth, distance) - Vector((x, y, 0))).length
                                     / radius) ** 2) for azimuth, distance, radius, top in HILLS)
    return FLOOR + ramp(2.5, 7, reach) * (swell + hills) - 0.9 * ramp(8, 20, reach)


def on_ground(parts, x, y, **placement):
    return put(parts, x, y, height(x, y), **placement)


def far_off(parts, azimuth, distance, **placement):
    return on_ground(parts, *around(azimuth, distance).xy, **placement)


def land(radii):
    """Rings of ground about the performers."""
    def point(azimuth, radius):
        x, y, _ = around(azimuth, radius) + CENTRE
        return (x, y, height(x, y))
    return kit.loft([[point(-i * 5, radius) for i in range(72)] for radius in reversed(radii)])


def in_sight(p):
    """Whether some camera can see the ground at `p`."""
    return p.y > -4.6 and abs(p.x - 0.2) < 1.25 * (p.y + 6.2)


def under_blanket(p):
    return abs(p.x - CENTRE.x) < 1.27 and abs(p.y - 0.05) < 0.96


def is_lawn(p):
    """Short grass: around the blanket, and between it and the camera."""
    return math.hypot((p.x - CENTRE.x) / 1.25, max(p.y, p.y * 0.3)) < 1.5


def ground_picture():
    chance = random.Random(6)
    body = ('<filter id="f" x="-1" y="-1" width="3" height="3"><feGaussianBlur stdDeviation="7"/>'
            '</filter><rect width="256" height="256" fill="#7CBE54"/>')
    for _ in range(46):
        x, y, radius = chance.uniform(0, 256), chance.uniform(0, 256), chance.uniform(9, 24)
        shade = chance.choice(("#98CC5C", "#64B054", "#A8D262", "#6AB862"))
        body += "".join(f'<circle cx="{x + dx}" cy="{y + dy}" r="{radius}" fill="{shade}" '
                        'opacity=".7" filter="url(#f)"/>'
                        for dx in (-256, 0, 256) for dy in (-256, 0, 256))
    return places.picture("Turf", 256, 256, body)


def grounds():
    turf = places.textured("Turf", ground_picture(), 1.0)
    near = (0.01, 0.9, 1.05, 1.2, 1.35, 1.55, 1.9, 2.5, 3.2, 4, 5, 6)
    zones = {"Clearing": land(near).keep(under_blanket),
             "Lawn": land(near).keep(lambda p: in_sight(p) and is_lawn(p) and not under_blanket(p)),
             "Meadow": land(near).keep(lambda p: in_sight(p) and not is_lawn(p)),
             "Field": land((6, 7.5, 9, 11, 13)).keep(in_sight)}
    for name, part in zones.items():
        places.unwrap(kit.build(name, part, turf), lambda p: p.xy / TEXTURE_METRES)


def hills():
    def colour(p):
        patches = math.sin(p.x * 0.21 + p.y * 0.13) * math.sin(p.y * 0.17 - p.x * 0.08 + 1)
        green = mix(rgb("#6CB85E"), rgb("#AED86A"), ramp(-0.9, 0.9, patches * 0.7 + p.z * 0.2))
        green = mix(rgb("#80C057"), green, ramp(13, 19, p.xy.length))
        return mix(green, rgb("#B5E0C0"), 0.7 * ramp(25, 95, p.xy.length))
    radii = (13, 15, 17.5, 20, 23, 26, 29, 33, 37, 42, 48, 55, 62, 70, 80, 100)
    return land(radii).keep(in_sight).paint(colour)


def blanket():
    stripes = "".join(f'<rect x="{at}" y="-140" width="16" height="280"/>'
                      for at in range(-152, 140, 32))
    gingham = ('<rect x="-140" y="-140" width="280" height="280" fill="#F6EEE0"/>'
               + "".join(f'<g fill="#EE6A5E" fill-opacity=".5" transform="rotate({turn})">'
                         f'{stripes}</g>' for turn in (0, 90)))
    return places.mat([(120, -88), (120, 88), (-120, 88), (-120, -88)], gingham)


def picnic():
    wicker = [lathe([(0.15 + 0.012 * i, i * 0.05), (0.17 + 0.012 * i, i * 0.05 + 0.025),
                     (0.16 + 0.012 * i, i * 0.05 + 0.05)], 14).paint(WOOD if i % 2 else DARK_WOOD)
              for i in range(4)]
    handle = tube([(-0.19, 0, 0.19), (-0.13, 0, 0.37), (0.13, 0, 0.37), (0.19, 0, 0.19)], 0.014, 5,
                  10, 0).paint(DARK_WOOD)
    food = [ball((0.19, 0.19, 0.04), 10).move(z=0.19).paint(PAPER),
            ball(0.05, 8).move(-0.06, -0.07, 0.245).paint(rgb("#EE4B45")),
            ball(0.048, 8).move(0.04, -0.09, 0.24).paint(SUN),
            tube([(0.02, 0.05, 0.2), (0.16, 0.08, 0.36)], 0.036, 7).paint(rgb("#EDB86E"))]
    return [wicker, handle, food]


def great_tree():
    trunk = [tube([(0, 0, -0.2), (0.04, 0, 0.5), (-0.03, 0, 1.3), (0.05, 0, 2.3)],
                  [0.4, 0.23, 0.2, 0.17], 10, 8, 0),
             tube([(0, 0, 1.45), (0.5, -0.05, 1.88), (1.6, -0.1, 2.1)], [0.12, 0.08, 0.05],
                  7, 6, 0),
             tube([(0, 0, 1.3), (-0.5, 0, 1.8), (-0.9, 0, 2.3)], [0.12, 0.08, 0.06], 7, 4, 0)]
    lobes = ((1.15, 0, 0.2, 3.2), (0.8, -1.1, -0.1, 2.6), (0.72, 0.95, 0.1, 2.72),
             (0.62, -0.25, -0.6, 2.5), (0.5, 1.7, -0.1, 2.45), (0.5, -1.75, 0, 2.25),
             (0.45, 0.5, -0.65, 2.55), (0.7, 0.9, 0, 3.4), (0.7, -0.9, 0, 3.35))
    apples = [ball(0.06, 6).move(x + r * 0.9 * dx, y - r * 0.78, z - r * 0.36).paint(CORAL)
              .occluded(0)
              for r, x, y, z in lobes[1:7] for dx in ((-0.45, 0.4) if r > 0.6 else (0.1,))]
    swing = [rod((x, -0.08, 2.0), (x, -0.12, 0.5), 0.011, PAPER, 4) for x in (0.78, 1.2)]
    return [[part.paint(BARK) for part in trunk], [places.puff(*lobe, sides=14) for lobe in lobes],
            apples, swing, block((0.56, 0.2, 0.04), CORAL, 0.99, -0.12, 0.48, 0.015)]


def fence(corners):
    feet = [Vector((x, y, height(x, y))) for x, y in corners]
    parts = [block((0.09, 0.09, 0.82), PAPER, *(foot - Vector((0, 0, 0.08))), 0.03)
             for foot in feet]
    for z in (0.3, 0.56):
        lift = Vector((0, 0, z))
        parts += [rod(a + lift, b + lift, 0.032, PAPER).occluded(0.2)
                  for a, b in zip(feet, feet[1:])]
    return parts + put([part.mirrored() for part in places.bird(BLUE, PAPER)],
                       *(feet[1] + Vector((0, 0, 0.73))), scale=1.15)


def toadstool(size):
    spots = [disc(0.02, PAPER, 6).move(y=-0.101).turn(x=-pitch, z=yaw).scale((1, 1, 0.75))
             .move(z=0.13) for pitch, yaw in ((25, -40), (55, 10), (20, 25), (35, 75))]
    cap = ball((0.1, 0.1, 0.075), 10, 6).keep(lambda p: p.z > 0).move(z=0.13).paint(CORAL)
    return put([lathe([(0.04, 0), (0.028, 0.14)], 7).paint(PAPER), cap.occluded(0), spots],
               scale=size)


def stones():
    return [ball((r * 1.3, r, r * 0.8), 8).turn(z=x * 90).move(x, y, r * 0.35).paint(rgb("#C9C6D2"))
            for r, x, y in ((0.26, 0, 0), (0.15, 0.42, -0.12))]


def windmill():
    sails = [[box((0.07, 0.05, 1.9)).move(z=0.95).paint(DARK_WOOD),
              panel(0.42, 1.4, PAPER, 0.24, 0, 1.2)] for _ in range(4)]
    return [lathe([(0.85, -0.4), (0.55, 2.3)], 10).paint(PAPER),
            lathe([(0.68, 2.25), (0.45, 2.75), (0, 3.1)], 10).paint(CORAL),
            panel(0.34, 0.65, BLUE, 0, -0.84, 0.3), disc(0.14, BLUE, 8).move(0, -0.69, 1.35),
            [part.turn(y=25 + 90 * i).move(0, -0.8, 2.35) for i, sail in enumerate(sails)
             for part in sail]]


def cottage(roof):
    gable = kit.prism([(-0.85, 0), (0.85, 0), (0, 0.75)], 2.1).move(z=-1.05).turn(x=90, z=90)
    return [block((1.8, 1.3, 1.4), PAPER, z=-0.4), gable.move(z=1).paint(roof),
            block((0.22, 0.22, 0.6), PAPER, 0.5, 0, 1.35),
            panel(0.32, 0.65, DARK_WOOD, 0, -0.66, 0.33),
            [panel(0.3, 0.3, BLUE, x, -0.66, 0.6) for x in (-0.55, 0.55)]]


def sheep():
    return [ball((0.36, 0.26, 0.25), 8).move(z=0.4).paint(PAPER),
            ball((0.13, 0.1, 0.11), 6).move(0.37, -0.05, 0.48).paint(INK * 2),
            [post(0.035, 0.25, INK * 2, x, -0.08, sides=4) for x in (-0.18, 0.18)]]


def balloon():
    profile = ((0.3, 0), (0.95, 0.8), (1.3, 1.6), (1.25, 2.2), (0.8, 2.75), (0, 3))
    return [places.gores(lathe(profile, 12), 12, (CORAL, PAPER, SUN, PAPER)),
            block((0.4, 0.4, 0.3), DARK_WOOD, z=-0.65),
            [rod((x * 0.6, 0, -0.4), (x, 0, 0), 0.02, DARK_WOOD, 3) for x in (-0.3, 0.3)]]


def landmarks():
    flock = ((9, 20, 0), (12.5, 22, 170), (16, 19.5, 20), (-22, 21, 190), (31, 24, 180))
    return [far_off(windmill(), 22, 36, turn=-30, scale=1.15),
            far_off(cottage(CORAL), -13, 44, turn=25, scale=1.2),
            far_off(cottage(BLUE), -17.5, 47, turn=-10, scale=1.1),
            far_off(cottage(CORAL), 47, 24, turn=-30),
            [far_off(sheep(), azimuth, distance, turn=turn) for azimuth, distance, turn in flock],
            put(balloon(), *around(11, 70, 9.2), scale=1.15)]


def copies(group, parts, surface, spots):
    """One mesh at many (x, y, scale) spots under the node `group`, for instanced drawing."""
    parent, first = kit.empty(group), kit.build(f"{group}.0", parts, surface)
    kit.bake_occlusion([first], 0.5, 0.5, rgb("#4F7F80"))
    for i, (x, y, size) in enumerate(spots):
        item = bpy.data.objects.new(f"{group}.{i}", first.data) if i else first
        if i:
            bpy.context.collection.objects.link(item)
        item.parent, item.location, item.scale = parent, (x, y, height(x, y)), (size,) * 3
        item.rotation_euler.z = math.radians((i * 47) % 70 - 35)


def flower():
    """White marks petals and black the pistil; the stem keeps its green."""
    petals = [Part([(0, 0, 0), (0.034, -0.02, 0.008), (0.056, -0.01, 0.014), (0.056, 0.01, 0.014),
                    (0.034, 0.02, 0.008)], [range(5)]).turn(z=72 * i).paint(WHITE)
              for i in range(5)]
    heart = Part([around(-72 * i, 0.017, 0.01) for i in range(5)], [range(5)]).paint(BLACK)
    stem = Part([(-0.006, 0, 0), (0.006, 0, 0), (0, 0, 0.22)], [(0, 1, 2)]).paint(rgb("#5FA84C"))
    return [[part.turn(x=14).move(z=0.22) for part in petals + [heart]], stem]


def flower_beds(surface):
    """Tulips for the flower-field material: white marks petals and black stems, the first UV's v is
    the height that the wind bends, and the second UV holds each flower's random numbers."""
    chance, parts, heights, hashes = random.Random(9), [], [], []
    for cx, cy, band in ((2.3, 2.2, 1), (3.3, 1.6, 2), (-2.2, 1.7, 2), (-3.2, 1.3, 1),
                         (4.4, 1.2, 0), (-1.5, 3.6, 0)):
        for i in range(9):
            x, y, _ = around(i * 137.5, 0.14 * math.sqrt(i)) + Vector((cx, cy, 0))
            tall = chance.uniform(0.3, 0.46)
            cup = lathe([(0, 0), (0.036, 0.022), (0.038, 0.06), (0.022, 0.095)], 5).move(z=tall)
            greens = [Part([(-0.008, 0, 0), (0.008, 0, 0), (0.005, 0, tall), (-0.005, 0, tall)],
                           [range(4)]),
                      Part([(0, 0, 0.02), (0.07, 0, 0.13), (0.09, 0, 0.28), (0.025, 0, 0.16)],
                           [range(4)]).scale((chance.choice((-1, 1)), 1, 1))]
            tulip = [cup.paint(WHITE)] + [part.paint(BLACK) for part in greens]
            shares = [(0.5, p.z / 0.55) for part in tulip for p in part.points]
            heights += shares
            hashes += [((band + chance.uniform(0.1, 0.9)) / 3, chance.random())] * len(shares)
            parts += on_ground([part.turn(y=(i * 7) % 17 - 8) for part in tulip], x, y)
    places.unwrap(places.unwrap(kit.build("FlowerBeds", parts, surface), heights), hashes)


def main():
    kit.reset()
    paint, unlit = kit.material("Paint"), kit.material("Unlit", unlit=True)
    petals = kit.material("Petals", two_sided=True)
    grounds()
    kit.build("Hills", [hills(), landmarks()], paint)
    blanket()
    props = kit.build("Furniture", [
        on_ground(great_tree(), -3.3, 3.4), put(picnic(), -1.12, 0.5, FLOOR, turn=20),
        fence([(1.7, 4.4), (2.6, 3.7), (3.5, 3.2), (4.5, 2.8), (5.5, 2.2), (6.4, 1.4), (7.1, 0.4)]),
        on_ground(stones(), 2.75, 0.9), on_ground(stones(), -4.6, 1.8, turn=150),
        on_ground(toadstool(1.25), 2.05, 0.35), on_ground(toadstool(0.85), 2.24, 0.22),
        on_ground(toadstool(1.5), -2.7, 2.6)], paint)
    kit.bake_occlusion([props], 0.5, 0.5, rgb("#4F7F80"))
    places.crisp(props)
    foliage = kit.empty("Foliage")
    copies("Bushes", places.bush(), paint,
           [(-4.6, 3.9, 1.4), (-5.6, 2.6, 1.1), (4.3, 4.3, 1.3), (5.6, 3.5, 1.6), (-2.4, 7.5, 1.1),
            (3.0, 8.5, 1.0), (7.6, 2.6, 1.4), (-7.2, 4.2, 1.7), (-5.4, 9.5, 1.5), (8.0, 9.0, 1.6)])
    copies("Trees", places.tree(sides=8), paint,
           [(*around(azimuth, distance).xy, size) for azimuth, distance, size in (
               (36, 15, 1.15), (42, 17, 0.9), (58, 13, 1.2), (29, 40, 1.0), (15, 42, 0.85),
               (-8.5, 46, 1.0), (-21, 44, 1.15), (-31, 27, 0.9), (-47, 15, 1.1), (-58, 13, 1.25),
               (-36, 25, 0.7), (6, 58, 1.0))])
    for group in ("Bushes", "Trees"):
        bpy.data.objects[group].parent = foliage
    kit.build("Flower", flower(), petals)
    flower_beds(petals)
    kit.build("Sky", [places.ridge(120, -4, 6.0, (rgb("#CDEFE4"), rgb("#8FCBEA")), 5),
                      places.sky(places.day_sky)], unlit)
    places.clouds("#FFFFFF", "#DDEEFB")
    places.finish("grassland", SUNLIGHT)


main()
