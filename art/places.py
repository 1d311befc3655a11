"""What the three places share: pictures, skies, plants and small furnishings."""

import math
import random
import subprocess
import tempfile
from pathlib import Path

import bpy
import numpy
from mathutils import Vector

import kit
from kit import (BLUE, CORAL, GREEN, PAPER, PINK, SUN, Part, ball, box, lathe, mix, ramp, rgb,
                 sheet, tube)

FLOOR = -0.012  # under the mat, whose top is at 0
WOOD = rgb("#E8B678")
DARK_WOOD = rgb("#BF8450")
CLAY = rgb("#E58A62")
MINT = rgb("#8FD3BC")
LILAC = rgb("#B39BE0")
LEAF = (rgb("#3F9A5C"), rgb("#A6DB66"))  # in the shade, in the sun
BRIGHTS = (CORAL, SUN, BLUE, GREEN, PINK, PAPER, LILAC)


def block(size, colour, x=0.0, y=0.0, z=0.0, radius=0.0):
    """A box that stands on (x, y, z)."""
    return box(size, radius).move(x, y, z + size[2] / 2).paint(colour)


def post(radius, height, colour, x=0.0, y=0.0, z=0.0, sides=6):
    """An upright rod with open ends."""
    return lathe([(radius, 0), (radius, height)], sides).move(x, y, z).paint(colour)


def rod(start, end, radius, colour, sides=6):
    return tube([start, end], radius, sides, round_ends=0).paint(colour)


def panel(width, height, colour, x=0.0, y=0.0, z=0.0):
    """A rectangle centred on (x, y, z) that faces the audience."""
    face = sheet(lambda u, v: ((u - 0.5) * width, 0, (v - 0.5) * height), 1, 1)
    return face.move(x, y, z).paint(colour)


def disc(radius, colour, sides=16):
    """Faces the audience."""
    return lathe([(radius, 0), (0, 0)], sides).turn(x=90).paint(colour)


def put(parts, x=0.0, y=0.0, z=0.0, turn=0.0, scale=1.0):
    """Places a group that was modelled about the origin."""
    return [part.scale(scale).turn(z=turn).move(x, y, z) for part in kit.flattened(parts)]


def gores(whole, count, colours):
    """Cuts a part that is round about z into `count` slices, which take `colours` in turn."""
    first = whole.keep(lambda p: 0 < math.atan2(p.y, p.x) < math.tau / count)
    return [first.copy().turn(z=360 * i / count).paint(colours[i % len(colours)])
            for i in range(count)]


def slack(start, end, sag):
    """The point at t in 0..1 of a string hung between two points."""
    return lambda t: mix(Vector(start), Vector(end), t) - Vector((0, 0, sag * 4 * t * (1 - t)))


def string(curve, colour, radius=0.007):
    return tube([curve(t) for t in kit.steps(14)], radius, 3, round_ends=0).paint(colour)


def bunting(start, end, sag, count, size=0.2):
    curve = slack(start, end, sag)
    parts = [string(curve, DARK_WOOD)]
    for i in range(count):
        left, right = curve((i + 0.15) / count), curve((i + 0.85) / count)
        tip = (left + right) / 2 + Vector((0, -0.02, -size))
        parts.append(Part([left, tip, right], [(0, 1, 2)]).paint(BRIGHTS[i % 5]).occluded(0))
    return parts


def puff(radius, x, y, z, colours=LEAF, sides=10, squash=0.88):
    """A ball of leaves, lighter towards its top."""
    return ball((radius, radius, radius * squash), sides).paint(
        lambda p: mix(*colours, ramp(-1.0, 0.9, (p.z - 0.35 * p.x) / radius))).move(x, y, z)


def bush(colours=LEAF, sides=10):
    """About a metre wide."""
    return [puff(r, x, y, r * 0.55, colours, sides).keep(lambda p: p.z > -0.03)
            for r, x, y in ((0.42, 0, 0.05), (0.3, -0.38, -0.05), (0.27, 0.38, -0.08))]


def tree(colours=LEAF, sides=9):
    """About three metres tall."""
    trunk = lathe([(0.2, -0.3), (0.12, 0.3), (0.1, 1.4)], 5).paint(rgb("#A8744C"))
    crown = ((0.88, 0, 0, 2.2), (0.62, -0.62, -0.1, 1.6), (0.66, 0.58, -0.15, 1.68))
    return [trunk] + [puff(*lobe, colours, sides) for lobe in crown]


def pot(radius, height, colour=CLAY):
    rim = height * 0.78
    body = lathe([(radius * 0.68, 0), (radius * 0.9, rim), (radius, rim), (radius, height),
                  (radius * 0.85, height)], 10).paint(colour)
    return [body, lathe([(radius * 0.86, height), (0, height)], 10).paint(rgb("#7A5442"))]


def leaf(length, width, lean, colours=LEAF):
    """Arches away from the origin along +x, more so with `lean` (0..1)."""
    def place(u, v):
        spread = (u - 0.5) * width * (0.08 + math.sin(math.pi * v ** 1.4))
        return (length * lean * v ** 1.6 - abs(spread) * 0.4, spread,
                length * v * (1 - 0.5 * lean * v * v))
    return sheet(place, 2, 4).paint(lambda p: mix(*colours, 0.1 + 0.7 * p.z / length)).occluded(0.2)


def leafy_plant(height, leaves=9, colour=CLAY):
    parts = pot(height * 0.2, height * 0.3, colour)
    for i in range(leaves):
        share = i / leaves
        blade = leaf(height * (0.78 - 0.25 * share), height * 0.2, 0.2 + 0.7 * share)
        parts += [side.turn(z=i * 137.5).move(z=height * 0.28)
                  for side in (blade.copy().flip(), blade)]
    return parts


def blossom(radius, petal, heart=SUN, petals=5):
    """A flower head that faces the audience."""
    outline = [(0, 0, 0)]
    for i in range(petals):
        for offset, reach in ((-0.5, 0.5), (-0.24, 1), (0.24, 1)):
            angle = math.tau * (i + offset) / petals
            outline.append((radius * reach * math.cos(angle), -radius * 0.15 * reach,
                            radius * reach * math.sin(angle)))
    count = len(outline) - 1
    head = Part(outline, [(0, 1 + i, 1 + (i + 1) % count) for i in range(count)]).paint(petal)
    centre = disc(radius * (0.32 if petals < 8 else 0.5), heart, 7).move(y=-radius * 0.2)
    return [head.occluded(0), centre.occluded(0)]


def flowering_plant(radius, petal, colour=CLAY, blooms=7):
    centre = Vector((0, 0, radius * 1.75))
    parts = pot(radius * 0.8, radius * 1.15, colour) + [puff(radius, *centre, sides=12)]
    for i in range(blooms):
        pitch, yaw = 5 + 62 * ((i * 0.618) % 1), -85 + 170 * (i + 0.5) / blooms
        parts += [part.move(y=-radius * 0.98).turn(x=-pitch, z=yaw).move(*centre)
                  for part in blossom(radius * 0.3, petal)]
    return parts


def bird(colour, wing):
    """Perches on the origin and looks along +x."""
    return [ball((0.085, 0.055, 0.06), 8).turn(y=-25).move(z=0.06).paint(colour),
            ball(0.042, 8).move(0.055, 0, 0.13).paint(colour),
            ball((0.06, 0.062, 0.03), 6).turn(y=-25).move(-0.02, 0, 0.06).paint(wing),
            ball((0.06, 0.025, 0.012), 5).turn(y=12).move(-0.11, 0, 0.05).paint(wing),
            lathe([(0.013, 0), (0, 0.04)], 4).turn(y=90).move(0.09, 0, 0.13).paint(SUN),
            disc(0.008, kit.INK, 6).move(0.068, -0.041, 0.138)]


def around(azimuth, distance, z=0.0):
    """The point `azimuth` degrees to the right of straight ahead."""
    return Vector((distance * math.sin(math.radians(azimuth)),
                   distance * math.cos(math.radians(azimuth)), z))


def sky(colour, radius=190.0):
    """The far side of a dome, painted by `colour(azimuth, elevation)` in degrees."""
    elevations = (-25, -3, 0, 1.5, 3, 4.5, 6, 8, 10, 13, 17, 25, 45, 70)
    azimuths = [mix(-100, 100, t) for t in kit.steps(32)]
    dome = kit.loft([[around(a, radius * math.cos(math.radians(e)),
                             radius * math.sin(math.radians(e))) for a in azimuths]
                     for e in elevations], closed=False)
    dome.colours = [colour(a, e) for e in elevations for a in azimuths]
    return dome


def gradient(stops, value):
    """The colour at `value` among (value, sRGB code) stops in rising order."""
    for (low, below), (high, above) in zip(stops, stops[1:]):
        if value <= high:
            return mix(rgb(below), rgb(above), kit.clamp((value - low) / (high - low)))
    return rgb(stops[-1][1])


def day_sky(_, elevation):
    return gradient(((0, "#E9F7F4"), (3, "#C4E9FA"), (8, "#8FD0F8"), (17, "#63B4F2"),
                     (70, "#4F9CE8")), elevation)


def ridge(distance, base, height, colours, seed, bumps=9.0):
    """A far line of hills, painted from its foot to its crest."""
    def place(u, v):
        swell = (math.sin(u * bumps * 2.1 + seed) + 0.6 * math.sin(u * bumps * 4.7 + seed * 2.3)
                 + 0.2 * math.sin(u * bumps * 11 + seed))
        return around(mix(-80, 80, u), distance, mix(base, height * (1 + 0.33 * swell), v))
    return sheet(place, 96, 1).paint(lambda p: mix(*colours, ramp(base, height * 1.3, p.z)))


def picture(name, width, height, body, fringe=None):
    """Draws SVG elements into an image. `fringe` is the sRGB code that clear pixels take, so that
    filtering leaves no dark edge."""
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / f"{name}.png"
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
               f'stroke-linecap="round" stroke-linejoin="round">{body}</svg>')
        subprocess.run(["rsvg-convert", "-o", str(path)], input=svg.encode(), check=True)
        image = bpy.data.images.load(str(path))
        if fringe:
            pixels = numpy.array(image.pixels[:], dtype=numpy.float32).reshape(-1, 4)
            pixels[pixels[:, 3] < 0.1, :3] = kit.channels(fringe)
            image.pixels.foreach_set(pixels.ravel())
            image.save()
        image.pack()
    return image


def textured(name, image, roughness=0.9):
    """A material that shows `image` times the vertex colours."""
    result = kit.material(name, roughness)
    nodes, links = result.node_tree.nodes, result.node_tree.links
    texture, product = nodes.new("ShaderNodeTexImage"), nodes.new("ShaderNodeMixRGB")
    texture.image, product.blend_type, product.inputs[0].default_value = image, "MULTIPLY", 1
    links.new(texture.outputs["Color"], product.inputs[1])
    links.new(nodes["Color Attribute"].outputs["Color"], product.inputs[2])
    links.new(product.outputs[0], nodes["Principled BSDF"].inputs["Base Color"])
    return result


def unwrap(item, coordinates):
    """Adds a UV layer from a list with one pair for each vertex, or a function of its position."""
    mesh = item.data
    pairs = [coordinates(v.co) for v in mesh.vertices] if callable(coordinates) else coordinates
    mesh.uv_layers.new().data.foreach_set(
        "uv", [c for loop in mesh.loops for c in pairs[loop.vertex_index]])
    return item


def floor(xs, ys, grid, surface, repeat):
    """The node "Floor", with a texture that repeats every (x, y) metres of `repeat`.

    `xs` is (left, right) and `ys` is (front, split, back). Only behind the split is it divided
    into the (columns, rows) of `grid`, to carry occlusion.
    """
    def strip(near, far, rows):
        return sheet(lambda u, v: (mix(*xs, u), mix(near, far, v), FLOOR), grid[0], rows)
    item = kit.build("Floor", [strip(*ys[1:], grid[1]), strip(*ys[:2], 1).occluded(0)], surface)
    return unwrap(item, lambda p: (p.x / repeat[0], p.y / repeat[1]))


def mat(outline, pattern):
    """The node "Mat", whose top is the performers' floor, with their contact shade painted in.

    `outline` runs anticlockwise and `pattern` is SVG, both in centimetres from the mat's middle
    and within 140 of it.
    """
    middle = Vector((0.3, 0.05, 0))
    shade = "".join(f'<circle cx="{(x - middle.x) * 100}" cy="{(middle.y - y) * 100}" '
                    f'r="{radius * 100}" fill="url(#s)"/>'
                    for x, y, radius in ((0, -0.04, 0.46), (0.8, 0.36, 0.4)))
    image = picture("Mat", 512, 512, (
        '<radialGradient id="s"><stop offset=".4" stop-color="#7A5468" stop-opacity=".36"/>'
        '<stop offset="1" stop-color="#7A5468" stop-opacity="0"/></radialGradient>'
        f'<g transform="translate(256 256) scale({512 / 280})">{pattern}{shade}</g>'))
    rim = [Vector((x, y, 0)) / 100 for x, y in outline]
    cloth = kit.loft([[p * 1.012 + Vector((0, 0, FLOOR)) for p in rim], rim, [(0, 0, 0)]]).flat()
    item = kit.build("Mat", cloth.move(*middle), textured("Mat", image, 1.0))
    return unwrap(item, lambda p: (p - middle).xy / 2.8 + Vector((0.5, 0.5)))


def round_mat(bands, ornament, count, reach):
    """(Radius, sRGB code) `bands` from the outside in, and `count` ornaments at `reach`."""
    edge = bands[0][0]
    pattern = f'<rect x="-140" y="-180" width="280" height="360" fill="{bands[0][1]}"/>'
    pattern += "".join(f'<circle r="{radius}" fill="{colour}"/>' for radius, colour in bands)
    pattern += "".join(f'<g transform="rotate({360 * i / count}) translate(0 {reach})">'
                       f'{ornament}</g>' for i in range(count))
    return mat([around(-i * 5.625, edge).xy * Vector((1, 0.8)) for i in range(64)],
               f'<g transform="scale(1 .8)">{pattern}</g>')


def _cloud_picture(top, underside, flatness):
    chance = random.Random(4)
    body = (f'<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="-44" x2="0" y2="10">'
            f'<stop stop-color="{top}" offset=".25"/><stop stop-color="{underside}" offset="1"/>'
            '</linearGradient><filter id="f" y="-.3" height="1.6">'
            '<feGaussianBlur stdDeviation="1.1"/></filter>')
    for x, y, size in ((110, 150, 1.05), (300, 78, 0.8), (335, 212, 0.55), (520, 165, 0.8),
                       (690, 70, 1.0), (715, 222, 0.5), (890, 140, 1.15), (570, 232, 0.35)):
        lobes = '<rect x="-88" y="-14" width="176" height="24" rx="12"/>'
        for offset, radius in ((-56, 19), (-26, 29), (10, 35), (44, 24), (66, 15)):
            radius *= chance.uniform(0.82, 1.15)
            lobes += f'<circle cx="{offset}" cy="{9 - radius}" r="{radius}"/>'
        body += (f'<g fill="url(#g)" filter="url(#f)" transform="translate({x} {y}) '
                 f'scale({size * chance.choice((-1, 1))} {size * flatness})">{lobes}</g>')
    return picture("Clouds", 1024, 256, body, fringe=top)


def clouds(top, underside, flatness=1.0, radius=170.0):
    """The node "Clouds": a band across the sky whose texture repeats sideways, to be scrolled."""
    surface = bpy.data.materials.new("Clouds")
    surface.use_nodes, surface.blend_method, surface.use_backface_culling = True, "BLEND", True
    nodes, links = surface.node_tree.nodes, surface.node_tree.links
    texture, clear, blend = (nodes.new(f"ShaderNode{kind}")
                             for kind in ("TexImage", "BsdfTransparent", "MixShader"))
    texture.image = _cloud_picture(top, underside, flatness)
    links.new(texture.outputs["Alpha"], blend.inputs[0])
    links.new(clear.outputs[0], blend.inputs[1])
    links.new(texture.outputs["Color"], blend.inputs[2])
    links.new(blend.outputs[0], nodes["Material Output"].inputs["Surface"])
    band = sheet(lambda u, v: around(mix(-75, 75, u), radius, mix(8, 43, v)), 20, 1)
    return unwrap(kit.build("Clouds", band, surface),
                  [(u * 2.8, v) for v in (0, 1) for u in kit.steps(20)])


def crisp(item):
    """Keeps the broad faces of rounded boxes flat, so that only their bevels shade softly."""
    item.data.use_auto_smooth, item.data.auto_smooth_angle = True, math.radians(75)
    item.modifiers.new("Crisp", "WEIGHTED_NORMAL").keep_sharp = True
    return item


def finish(name, sun):
    """Exports the place. `sun` is the direction in which the previews' light travels."""
    kit.export(name, export_texcoords=True, export_apply=True)
    for item in bpy.context.scene.objects:
        if item.name in ("Sky", "Clouds", "Distance"):
            item.visible_shadow = item.visible_diffuse = False
    turn = [math.degrees(a) for a in Vector(sun).to_track_quat("-Z", "Y").to_euler()]
    kit.preview(name, (0.2, -4.4, 1.25), (0.2, 0, 0.72), size=(960, 540), sun=turn)
    for side, x in (("left", 1.64), ("right", -1.24)):
        kit.preview(f"{name}-{side}", (x, -5.76, 1.12), (0.2, 0, 0.72), size=(630, 270), sun=turn)
