"""The classroom: a music room in the afternoon, with the sun coming through its left wall."""

import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))

import classroom_furniture as things
import kit
import places
from kit import BLUE, CORAL, GREEN, PAPER, PINK, SUN, mix, rgb, sheet
from places import DARK_WOOD, FLOOR, MINT, WOOD, block, panel, put

LEFT, RIGHT, FRONT, BACK, CEILING = -3.7, 5.0, -7.0, 2.9, 4.0
DADO = 0.78
SUNLIGHT = (0.68, 0.6, -0.42)

# Openings as (from, to, bottom, top) along a wall. The first on the left is out of every camera's
# sight and has no bars: its beam is the one that falls on the performers.
BACK_WINDOWS = ((-3.1, -2.04, 0.92, 2.6), (-1.96, -0.9, 0.92, 2.6))
LEFT_WINDOWS = ((-4.7, -2.3, 1.45, 3.9), (-1.35, -0.15, 0.92, 2.6), (0.55, 1.75, 0.92, 2.6))

# Where each picture lies in the 1024 x 768 sheet: left, top, width, height.
BOARD = (0, 0, 1024, 500)
DRAWINGS = [(i * 256 + 4, 516, 248, 248) for i in range(4)]


def on_back(parts, x=0.0, z=0.0):
    return put(parts, x, BACK, z)


def on_left(parts, y=0.0, z=0.0):
    return put(parts, LEFT, y, z, turn=90)


def on_right(parts, y=0.0, z=0.0):
    return put(parts, RIGHT, y, z, turn=-90)


def cuts(start, end, step, fixed):
    """Even divisions between each two of the `fixed` values."""
    marks = sorted({start, end, *(value for value in fixed if start < value < end)})
    return [mix(a, b, t) for a, b in zip(marks, marks[1:])
            for t in kit.steps(max(1, round((b - a) / step)))[:-1]] + [end]


def pierced(start, end, bottom, top, openings, step):
    """A wall in the plane y = 0, divided finely enough to carry its occlusion."""
    xs = cuts(start, end, step, [x for opening in openings for x in opening[:2]])
    zs = cuts(bottom, top, step, [z for opening in openings for z in opening[2:]])
    return kit.loft([[(x, 0, z) for x in xs] for z in zs], closed=False).keep(
        lambda p: not any(a < p.x < b and c < p.z < d for a, b, c, d in openings))


def wall(start, end, openings=(), step=0.3):
    length, middle = end - start, (start + end) / 2
    return [pierced(start, end, DADO, CEILING, openings, step).paint(rgb("#FFEFCB"))
            .occluded(0.6),
            pierced(start, end, FLOOR, DADO, (), step).paint(rgb("#9CDCC4")).occluded(0.6),
            [panel(0.014, DADO, rgb("#86C7AE"), x, -0.003, DADO / 2).occluded(0)
             for x in cuts(start, end, 0.29, ())[1:-1]],
            block((length, 0.06, 0.06), PAPER, middle, z=DADO - 0.02, radius=0.015).occluded(0),
            block((length, 0.05, 0.12), PAPER, middle, z=FLOOR, radius=0.012).occluded(0.3),
            block((length, 0.06, 0.07), PAPER, middle, z=3.0, radius=0.015).occluded(0)]


def window(left, right, bottom, top):
    width, height, middle = right - left, top - bottom, (left + right) / 2
    parts = [block((0.08, 0.14, height), PAPER, x, 0.03, bottom, 0.015) for x in (left, right)]
    parts += [block((width + 0.12, 0.16, 0.09), PAPER, middle, 0.03, top - 0.04, 0.015),
              block((width + 0.16, 0.26, 0.05), PAPER, middle, -0.02, bottom - 0.04, 0.018),
              block((0.05, 0.04, height), PAPER, middle, 0.04, bottom)]
    parts += [block((width, 0.036, 0.05), PAPER, middle, 0.04, bottom + height * share)
              for share in (0.36, 0.72)]
    return [part.occluded(0) for part in parts]


def curtains(left, right):
    ends = [kit.ball(0.04, 6).move(x, -0.18, 2.74).paint(WOOD) for x in (left - 0.3, right + 0.3)]
    return [put(things.curtain(1, 0.84, 2.74), left - 0.24, -0.18),
            put(things.curtain(-1, 0.84, 2.74), right + 0.24, -0.18), ends,
            places.rod((left - 0.3, -0.18, 2.74), (right + 0.3, -0.18, 2.74), 0.018, WOOD)]


def shell():
    """The outside of the walls that face the sun: no camera sees it, but it casts the shade."""
    side = on_left(pierced(FRONT, BACK, -0.3, CEILING + 0.05, LEFT_WINDOWS, 99).flip().move(y=0.05))
    front = pierced(LEFT - 0.05, RIGHT, -0.3, CEILING + 0.05, (), 99).move(y=FRONT)
    roof = sheet(lambda u, v: (mix(LEFT - 0.05, RIGHT, u), mix(FRONT, BACK + 0.1, v),
                               CEILING + 0.05), 1, 1)
    return [side, front, roof]


def room():
    ceiling = sheet(lambda u, v: (mix(RIGHT, LEFT, u), mix(FRONT, BACK, v), CEILING), 4, 4)
    return [on_back(wall(LEFT, RIGHT, BACK_WINDOWS, 0.24)),
            on_left(wall(-2.2, BACK, LEFT_WINDOWS, 0.4)), on_right(wall(-BACK, 2.2, step=0.45)),
            ceiling.paint(PAPER).occluded(0)]


def rug():
    star = '<path d="M0-9l3 6l6 1l-4 5l1 6l-6-3l-6 3l1-6l-4-5l6-1z" fill="#FFF3DC"/>'
    return places.round_mat(((133, "#F28B80"), (126, "#FFF3DC"), (121, "#6FB7DE"), (93, "#FFF3DC"),
                             (87, "#FFD45E"), (81, "#EEDFC4")), star, 18, 107)


def floor_picture():
    chance, body = random.Random(2), '<rect width="512" height="512" fill="#CC945C"/>'
    for plank in range(8):
        joint = (plank * 197) % 512
        shades = [chance.choice(("#EBBB80", "#E7B478", "#EFC289", "#E4AF73")) for _ in range(2)]
        for piece in range(-2, 2):
            body += (f'<rect x="{plank * 64 + 1}" y="{joint + piece * 256 + 0.5}" width="62" '
                     f'height="255" rx="2" fill="{shades[piece % 2]}"/>')
        for _ in range(5):
            body += (f'<path d="M{plank * 64 + chance.uniform(8, 56)} {chance.uniform(0, 400)}'
                     'q3 50 0 100" fill="none" stroke="#C98E54" stroke-width="1.5" opacity=".22"/>')
    return places.picture("Planks", 512, 512, body)


def chalk():
    body = ('<rect width="1024" height="508" fill="#3F7F6B"/><g fill="none" stroke="#FFF" '
            'opacity=".04" stroke-width="70"><path d="M90 420q200-90 420-10t420-40M120 110q300 60 '
            '520-20"/></g><g fill="none" stroke="#F4FBF2" stroke-width="4" opacity=".75">')
    body += "".join(f'<path d="M90 {200 + 30 * i}q420 {i % 2 * 6 - 3} 850 0"/>' for i in range(5))
    body += ('</g><path d="M140 362q24 18 26-16L148 190q6-46 24-22q8 30-40 72q-30 52 24 72q44-4 '
             '34-42q-26-22-42 12" fill="none" stroke="#FFFDF2" stroke-width="8"/>')
    colours = ("#FFFDF2", "#FFE17A", "#FFB3CF", "#A9E2FF")
    for i, step in enumerate((0, 2, 4, 5, 4, 2, 3)):
        x, y, colour = 275 + i * 98, 320 - step * 15, colours[i % 4]
        body += (f'<ellipse rx="21" ry="15" transform="translate({x} {y}) rotate(-20)" '
                 f'fill="{colour}"/><path d="M{x + 18} {y - 4}v-84{"q28 16 24 46" * (i % 3 == 1)}" '
                 f'fill="none" stroke="{colour}" stroke-width="7"/>')
    rays = "".join(f'<path d="M0 46v16" transform="rotate({a})"/>' for a in range(0, 360, 40))
    return body + (
        '<g fill="none" stroke-width="7"><g stroke="#FFE17A" transform="translate(915 92)">'
        f'<circle r="32"/><path d="M-13 8q13 14 26 0M-11-9v1M11-9v1"/>{rays}</g>'
        '<path stroke="#A9E2FF" d="M110 120q-40-30 5-44q15-42 55-14q48-10 40 30q20 28-20 28z"/>'
        '<path stroke="#FFB3CF" d="M150 460q-60-40-26-58q18-6 26 12q8-18 26-12q34 18-26 58z"/>'
        '<g stroke="#FFFDF2" transform="translate(850 425)"><path d="M-42-12l-2-40l28 18q16-5 32 0'
        'l28-18l-2 40q8 48-42 48t-42-48zM-17-4v3M17-4v3M-10 14q5 8 10 0q5 8 10 0"/>'
        '<path stroke-width="4" d="M-36 10h-30M-36 20l-26 10M36 10h30M36 20l26 10"/></g>'
        '<path stroke="#BDF0B0" d="M300 430q30-36 60 0t60 0t60 0t60 0t60 0t60 0"/></g>')


def pictures_sheet():
    rainbow = "".join(f'<path d="M{128 - r} 180a{r} {r} 0 0 1 {2 * r} 0" stroke="{colour}"/>'
                      for r, colour in ((92, "#F2685C"), (72, "#FFD633"), (52, "#5BA84F"),
                                        (32, "#4FA8D8")))
    petals = "".join(f'<circle cx="128" cy="58" r="27" transform="rotate({a} 128 96)"/>'
                     for a in range(0, 360, 60))
    drawings = (
        f'<g fill="none" stroke-width="18">{rainbow}</g>',
        '<path d="M20 215h216" stroke="#5BA84F" stroke-width="22"/><path fill="#FFD633" d="M64 120'
        'h128v88H64z"/><path fill="#F2685C" d="M42 124l86-80l86 80z"/><path fill="#4FA8D8" '
        'd="M110 150h38v58h-38z"/>',
        '<path d="M128 120v105q10-40 50-46" fill="none" stroke="#5BA84F" stroke-width="14"/>'
        f'<g fill="#E87FB0">{petals}</g><circle cx="128" cy="96" r="22" fill="#FFD633"/>',
        '<path fill="#4FA8D8" d="M30 135q70-90 150-14l46-40v104l-46-38q-80 76-150-12z"/><circle '
        'cx="72" cy="124" r="9" fill="#FFF"/><g fill="#A9E2FF"><circle cx="44" cy="66" r="12"/>'
        '<circle cx="70" cy="38" r="9"/></g>')
    body = chalk() + '<rect y="508" width="1024" height="260" fill="#FFFDF6"/>'
    body += "".join(f'<g transform="translate({i * 256} 512)">{drawing}</g>'
                    for i, drawing in enumerate(drawings))
    return places.picture("Pictures", 1024, 768, body)


def pictures():
    def drawing(tilt, size=0.32):
        return panel(size, size, rgb("#FFFFFF"), y=-0.045).turn(y=tilt)

    hung = [(on_back(panel(2.3, 1.12, rgb("#FFFFFF"), y=-0.045), 1.65, 1.55), BOARD),
            (on_back(drawing(-5), 3.32, 1.98), DRAWINGS[0]),
            (on_back(drawing(4), 3.74, 1.84), DRAWINGS[1]),
            (on_back(drawing(-3), 4.16, 1.97), DRAWINGS[2]),
            (on_left(drawing(3, 0.45), 2.42, 1.75), DRAWINGS[3])]
    hung += [(on_right(drawing(5 - i * 4, 0.4), 1.95 - i * 0.52, 1.85), DRAWINGS[3 - i])
             for i in range(3)]
    item = kit.build("Pictures", [parts for parts, _ in hung],
                     places.textured("Pictures", pictures_sheet()))
    return places.unwrap(item, [((x + u * w) / 1024, 1 - (y + (1 - v) * h) / 768)
                                for _, (x, y, w, h) in hung for v in (0, 1) for u in (0, 1)])


def wall_fittings():
    frame = [block((2.44, 0.08, 0.07), WOOD, 0, -0.03, z, 0.02) for z in (-0.62, 0.55)]
    frame += [block((0.07, 0.076, 1.2), WOOD, x, -0.03, -0.6, 0.02) for x in (-1.185, 1.185)]
    tray = [block((2.3, 0.14, 0.03), WOOD, 0, -0.09, -0.64, 0.012),
            block((0.16, 0.06, 0.05), BLUE, 0.7, -0.11, -0.61, 0.012),
            [block((0.08, 0.02, 0.02), colour, x, -0.12, -0.61)
             for x, colour in ((-0.6, PAPER), (-0.47, PINK), (0.45, SUN))]]
    cork = [block((1.42, 0.04, 0.7), WOOD, z=-0.35, radius=0.018),
            panel(1.32, 0.6, rgb("#E0A772"), y=-0.023)]
    hooks = [block((1.5, 0.04, 0.09), WOOD, z=0.32, radius=0.015)]
    hooks += [put(things.satchel(colour), x, -0.1) for x, colour in ((-0.5, PINK), (0, SUN),
                                                                     (0.5, GREEN))]
    return [on_back(frame + tray, 1.65, 1.55), on_back(cork, 3.74, 1.9),
            on_back(things.clock(), -0.1, 2.12), on_back(curtains(-3.1, -0.9)),
            on_left(curtains(0.55, 1.75)), on_left(curtains(-1.35, -0.15)),
            on_right(hooks, 1.45, 0.95), on_right(things.door(), -0.15),
            places.bunting((0.3, BACK - 0.14, 2.56), (3.0, BACK - 0.14, 2.56), 0.2, 11),
            places.bunting((3.0, BACK - 0.14, 2.56), (RIGHT, BACK - 0.7, 2.85), 0.14, 8),
            put(things.lamp(1.28, SUN), -1.4, 1.3, CEILING),
            put(things.lamp(1.28, MINT), 2.4, 1.3, CEILING)]


def along_the_walls():
    chance = random.Random(5)
    return [put([things.shelves(4, 2, chance),
                 put(places.leafy_plant(0.5, 8, PAPER), -0.72, 0, 0.7),
                 put(things.globe(), 0.62, -0.02, 0.7),
                 put(things.book_pile((BLUE, CORAL, SUN)), 0.1, 0, 0.7),
                 put(places.flowering_plant(0.1, PINK, BLUE), -0.3, -0.03, 0.7)],
                -2.1, BACK - 0.3, FLOOR),
            put(things.shelves(2, 2, chance), 2.2, BACK - 0.24, FLOOR),
            put([things.piano(), put(things.metronome(), -0.42, 0, 1.08),
                 put(places.flowering_plant(0.11, SUN, PAPER), 0.38, 0, 1.08),
                 put(things.book_pile((GREEN, PAPER)), -0.05, 0, 1.08),
                 block((0.6, 0.28, 0.08), SUN, y=-0.75, z=0.33, radius=0.035),
                 put(things.legs(0.46, 0.18, 0.35, DARK_WOOD), y=-0.75)], 3.62, BACK - 0.26),
            put(places.leafy_plant(1.35, 13, BLUE), 4.62, 2.1, FLOOR),
            put(places.leafy_plant(1.15, 12), -3.3, 1.95, FLOOR)]


def on_the_floor():
    top = 0.575
    return [put([things.desk(BLUE), put(things.chair(WOOD), 0.05, 0.42, turn=-8),
                 put(things.book_pile((PINK, GREEN)), -0.18, 0, top),
                 put(things.apple(), -0.18, 0, top + 0.08),
                 put(things.pencil_pot(), 0.24, 0.08, top),
                 put(things.satchel(CORAL), 0.52, -0.12, turn=-15)], -1.72, 1.0, turn=18),
            put([things.desk(SUN), put(things.chair(WOOD), -0.05, 0.45, turn=10),
                 put(things.book_pile((CORAL,)), 0.12, 0, top)], -2.72, 0.35, turn=28),
            put([things.desk(MINT), put(things.chair(WOOD), 0, 0.44, turn=6),
                 put(things.pencil_pot(), -0.25, 0.08, top),
                 put(things.book_pile((BLUE, SUN, CORAL)), 0.12, 0, top)], 3.0, 0.55, turn=-24),
            put([things.desk(PINK), put(things.chair(WOOD), 0, 0.44)], 4.0, -0.25, turn=-32),
            put(things.drum(), 1.95, 1.0), put(things.xylophone(), 2.0, 0.0, FLOOR, turn=-22),
            put(things.toy_blocks(), -1.62, -0.3, FLOOR, turn=8),
            put(things.beach_ball(0.17), -0.78, 2.3, FLOOR)]


def garden():
    pink = (rgb("#EE9BB8"), rgb("#FFDCE6"))
    trees = ((-14, 15, 1.05, places.LEAF), (-21, 12, 0.9, pink), (-28, 16, 1.15, places.LEAF),
             (-7, 19, 1.1, pink), (-37, 13, 1.0, places.LEAF), (-48, 12, 1.1, pink),
             (-58, 11, 1.0, places.LEAF), (-69, 12, 1.1, places.LEAF), (-82, 10, 1.0, pink))
    return [put(places.tree(colours), *places.around(azimuth, distance, -1.0), scale=size)
            for azimuth, distance, size, colours in trees]


def main():
    kit.reset()
    paint, unlit = kit.material("Paint"), kit.material("Unlit", unlit=True)
    # The faint glow stands for sunlight thrown back from the floor.
    plaster = kit.material("Plaster", emission=(0.012, 0.008, 0.002))
    floor = places.floor((LEFT, RIGHT), (FRONT, -1.5, BACK), (44, 22),
                         places.textured("Planks", floor_picture(), 0.6), (1.9, 3.2))
    windows = [on_back([window(*opening) for opening in BACK_WINDOWS]),
               on_left([window(*opening) for opening in LEFT_WINDOWS[1:]])]
    solids = [kit.build("Room", room(), plaster),
              kit.build("Fittings", wall_fittings(), paint),
              kit.build("Furniture", [on_the_floor(), along_the_walls()], paint),
              kit.build("Windows", windows, kit.material("Gloss", emission=(0.02, 0.02, 0.016)))]
    kit.bake_occlusion([floor, solids[0]], 0.7, 0.95, rgb("#A87468"), blockers=[floor, *solids],
                       rays=96)
    kit.bake_occlusion(solids[1:], 0.25, 0.5, rgb("#A87468"), blockers=[floor, *solids])
    for item in solids:
        places.crisp(item)
    pictures()
    rug()
    kit.build("Shell", shell(), paint)
    kit.build("Garden", garden(), paint)
    kit.build("Sky", [places.ridge(40, -12, 1.2, (rgb("#8CCB6A"), rgb("#B5E08A")), 1),
                      places.ridge(90, -2, 4.5, (rgb("#C6E8CF"), rgb("#A6D8C4")), 4),
                      places.sky(places.day_sky)], unlit)
    places.clouds("#FFFFFF", "#DDEEFB")
    places.finish("classroom", SUNLIGHT)


main()
