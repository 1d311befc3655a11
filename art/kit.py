"""What every model script shares: colours, shapes, paint, baked occlusion and export.

A script makes `Part`s, merges them with `build`, bakes and exports:

    blender -b -P art/stool.py                      writes assets/models/stool.glb
    blender -b -P art/stool.py -- --preview DIR     also renders small pictures into DIR

Units are metres and degrees, in Blender's axes: z up, the audience towards -y.
"""

import math
import sys
from pathlib import Path

import bpy
from mathutils import Euler, Matrix, Vector
from mathutils.bvhtree import BVHTree

MODELS = Path(__file__).resolve().parent.parent / "assets" / "models"
COLOUR_LAYER = "Colour"


def channels(code):
    """The red, green and blue of a code such as "#F2685C", each 0..1."""
    return [int(code[i:i + 2], 16) / 255 for i in (1, 3, 5)]


def rgb(code):
    """The linear colour of an sRGB code."""
    return Vector([c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
                   for c in channels(code)])


PAPER = rgb("#FFF8EC")
INK = rgb("#3B3A4A")
CORAL = rgb("#F2685C")
SUN = rgb("#FFD633")
GREEN = rgb("#5BA84F")
BLUE = rgb("#4FA8D8")
PINK = rgb("#E87FB0")


def clamp(value, low=0.0, high=1.0):
    return max(low, min(high, value))


def mix(a, b, t):
    return a + (b - a) * t


def ramp(start, end, value):
    """Eases from 0 at `start` to 1 at `end`; either may be the larger."""
    t = clamp((value - start) / (end - start))
    return t * t * (3 - 2 * t)


def steps(count):
    """`count` + 1 even values from 0 to 1."""
    return [i / count for i in range(count + 1)]


def spline(points, t):
    """The smooth curve through `points` (numbers or vectors), for t in 0..1."""
    points = [p if isinstance(p, (int, float)) else Vector(p) for p in points]
    padded = [points[0] * 2 - points[1], *points, points[-1] * 2 - points[-2]]
    position = clamp(t) * (len(points) - 1)
    index = min(int(position), len(points) - 2)
    u = position - index
    a, b, c, d = padded[index:index + 4]
    return b + ((c - a) + ((a * 2 - b * 5 + c * 4 - d) + ((b - c) * 3 + d - a) * u) * u) * (u / 2)


def tangents(points):
    """The direction of a line of vectors at each of them."""
    last = len(points) - 1
    return [(points[min(i + 1, last)] - points[max(i - 1, 0)]).normalized()
            for i in range(last + 1)]


def circle(sides):
    """Even points round the unit circle, anticlockwise from +x."""
    return [(math.cos(math.tau * i / sides), math.sin(math.tau * i / sides)) for i in range(sides)]


def rotation(x=0.0, y=0.0, z=0.0):
    """About x first, then y, then z."""
    return Euler([math.radians(a) for a in (x, y, z)]).to_matrix().to_4x4()


def _triple(value):
    return Vector((value,) * 3 if isinstance(value, (int, float)) else value)


class Part:
    """A piece of mesh with a colour at each point. Every edit returns the part, so edits chain."""

    def __init__(self, points, faces, smooth=True):
        self.points = [Vector(p) for p in points]
        self.faces = [tuple(f) for f in faces]
        self.colours = [Vector((1, 1, 1))] * len(self.points)
        self.smooth = smooth
        self.occlusion = 1.0  # share of the baked occlusion that the part takes
        self.weights = None  # for each point, {bone: weight}
        self.shapes = {}  # blend shape name: points

    def copy(self):
        twin = Part(self.points, self.faces, self.smooth)
        twin.colours, twin.occlusion = list(self.colours), self.occlusion
        twin.weights, twin.shapes = self.weights, dict(self.shapes)
        return twin

    def warp(self, place):
        self.points = [Vector(place(p)) for p in self.points]
        self.shapes = {name: [Vector(place(p)) for p in points]
                       for name, points in self.shapes.items()}
        return self

    def transform(self, matrix):
        self.warp(lambda p: matrix @ p)
        return self.flip() if matrix.determinant() < 0 else self

    def move(self, x=0.0, y=0.0, z=0.0):
        return self.transform(Matrix.Translation((x, y, z)))

    def scale(self, factor):
        return self.transform(Matrix.Diagonal(_triple(factor)))

    def turn(self, x=0.0, y=0.0, z=0.0):
        """About the origin."""
        return self.transform(rotation(x, y, z).to_3x3())

    def aim(self, direction):
        """Turns its z axis to `direction`."""
        return self.transform(direction.to_track_quat("Z", "Y").to_matrix())

    def flip(self):
        self.faces = [face[::-1] for face in self.faces]
        return self

    def mirrored(self):
        return self.copy().scale((-1, 1, 1))

    def flat(self):
        self.smooth = False
        return self

    def keep(self, wanted):
        """Drops the faces whose centre fails `wanted`: what nobody sees costs nothing."""
        self.faces = [f for f in self.faces
                      if wanted(sum((self.points[i] for i in f), Vector()) / len(f))]
        return self

    def paint(self, colour):
        """`colour` is a colour, or a function from a point to one."""
        self.colours = [Vector(colour(p) if callable(colour) else colour) for p in self.points]
        return self

    def tint(self, colour, amount):
        """Blends `colour` in by `amount(point)`."""
        self.colours = [mix(c, colour, amount(p)) for c, p in zip(self.colours, self.points)]
        return self

    def occluded(self, share):
        self.occlusion = share
        return self

    def bind(self, bones):
        """`bones` is a bone's name, or a function from a point to {bone: weight}."""
        self.weights = [bones(p) if callable(bones) else {bones: 1.0} for p in self.points]
        return self


def loft(rings, closed=True):
    """Skins rings of equal length; a ring of one point is a tip.

    Faces look outward when the rings run anticlockwise, seen from the last ring.
    """
    points, starts = [], []
    for ring in rings:
        starts.append(len(points))
        points += ring
    count = max(len(ring) for ring in rings)

    def at(row, column):
        return starts[row] + column % len(rings[row])

    faces = []
    for row in range(len(rings) - 1):
        for column in range(count if closed else count - 1):
            corners = (at(row, column), at(row, column + 1),
                       at(row + 1, column + 1), at(row + 1, column))
            faces.append(dict.fromkeys(corners))
    return Part(points, faces)


def sheet(place, columns, rows):
    """The surface `place(u, v)` for u and v in 0..1; seen from its front, u runs right and v up."""
    return loft([[place(u, v) for u in steps(columns)] for v in steps(rows)], closed=False)


def lathe(profile, sides=16):
    """Spins (radius, z) pairs, listed from the bottom up, about the z axis."""
    return loft([[(r * c, r * s, z) for c, s in circle(sides)] if r > 1e-6 else [(0, 0, z)]
                 for r, z in profile])


def ball(radius, sides=16, rings=None):
    """Centred on the origin; three radii make an ellipsoid."""
    arc = [math.pi * t for t in steps(rings or max(3, sides * 5 // 8))]
    return lathe([(math.sin(a), -math.cos(a)) for a in arc], sides).scale(radius)


def cylinder(radius, height, sides=16, bevel=0.0, top=None):
    """Stands on the origin. `top` is the upper radius, when it differs."""
    top = radius if top is None else top
    edge = bevel or min(radius, height) * 0.02
    return lathe([(0, 0), (radius - edge, 0), (radius, edge), (top, height - edge),
                  (max(top - edge, 0), height)] + ([(0, height)] if top > edge else []), sides)


def box(size, radius=0.0, roundness=1):
    """Centred on the origin, with its edges rounded to `radius` in `roundness` steps."""
    half = _triple(size) / 2
    if radius <= 0:
        outline = [(half.x * x, half.y * y) for x, y in ((1, 1), (-1, 1), (-1, -1), (1, -1))]
        return prism(outline, 2 * half.z).move(z=-half.z)
    core = [max(h - radius, 1e-5) for h in half]
    arc = [t * math.pi / 2 for t in steps(roundness)]

    def ring(reach, z):
        return [(sx * core[0] + reach * math.cos(a + quarter * math.pi / 2),
                 sy * core[1] + reach * math.sin(a + quarter * math.pi / 2), z)
                for quarter, (sx, sy) in enumerate(((1, 1), (-1, 1), (-1, -1), (1, -1)))
                for a in arc]

    upper = [(radius * max(math.cos(a), 0.02), core[2] + radius * math.sin(a)) for a in arc]
    return _capped([ring(r, -z) for r, z in upper[::-1]] + [ring(r, z) for r, z in upper])


def _capped(rings):
    part, count = loft(rings), len(rings[0])
    total = len(part.points)
    part.faces += [tuple(range(count))[::-1], tuple(range(total - count, total))]
    return part


def prism(outline, height):
    """An anticlockwise (x, y) outline, raised from z = 0 to `height`."""
    return _capped([[(x, y, z) for x, y in outline] for z in (0, height)]).flat()


def tube(path, radius, sides=8, segments=None, round_ends=2):
    """Follows the points of `path`, or with `segments` the smooth curve through them.

    `radius` is a number or a list spread along the path. Each end is a dome of `round_ends`
    steps; 0 leaves it open.
    """
    centres = [spline(path, t) for t in steps(segments)] if segments else [Vector(p) for p in path]
    last = len(centres) - 1
    radii = [radius if isinstance(radius, (int, float)) else spline(radius, t) for t in steps(last)]
    along = tangents(centres)
    stations = list(zip(centres, along, radii))
    for a in [t * math.pi / 2 for t in steps(round_ends)[1:]] if round_ends else []:
        for end, way in ((0, -1), (last, 1)):
            centre = centres[end] + along[end] * (way * radii[end] * math.sin(a))
            stations.insert(0 if way < 0 else len(stations),
                            (centre, along[end], radii[end] * math.cos(a)))
    rings, across = [], along[0].orthogonal()
    for centre, tangent, r in stations:
        across = (across - tangent * across.dot(tangent)).normalized()
        side = tangent.cross(across)
        rings.append([centre + (across * c + side * s) * r for c, s in circle(sides)]
                     if r > 1e-6 else [centre])
    return loft(rings)


def reset():
    """Empties the scene."""
    bpy.ops.wm.read_factory_settings(use_empty=True)


def material(name, roughness=0.8, emission=None, two_sided=False, alpha=1.0, unlit=False):
    """A material that shows the vertex colours."""
    result = bpy.data.materials.new(name)
    result.use_nodes = True
    result.use_backface_culling = not two_sided
    nodes, links = result.node_tree.nodes, result.node_tree.links
    colours = nodes.new("ShaderNodeVertexColor")
    colours.layer_name = COLOUR_LAYER
    if unlit:
        links.new(colours.outputs["Color"], nodes["Material Output"].inputs["Surface"])
        return result
    surface = nodes["Principled BSDF"].inputs
    links.new(colours.outputs["Color"], surface["Base Color"])
    surface["Roughness"].default_value = roughness
    surface["Specular"].default_value = 0.2
    if emission is not None:
        surface["Emission"].default_value = (*emission, 1)
    if alpha < 1:
        surface["Alpha"].default_value = alpha
        result.blend_method = "BLEND"
    return result


def flattened(parts):
    return [parts] if isinstance(parts, Part) else [p for item in parts for p in flattened(item)]


def build(name, parts, surface):
    """Merges `parts` (lists may nest) into one object: one draw call in the game."""
    parts = flattened(parts)
    used, faces, smooth = [], [], []
    for part in parts:
        kept = sorted({i for face in part.faces for i in face})
        index = {old: len(used) + new for new, old in enumerate(kept)}
        used += [(part, i) for i in kept]
        faces += [[index[i] for i in face] for face in part.faces]
        smooth += [part.smooth] * len(part.faces)

    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata([part.points[i] for part, i in used], [], faces)
    mesh.polygons.foreach_set("use_smooth", smooth)
    mesh.materials.append(surface)
    layer = mesh.color_attributes.new(COLOUR_LAYER, "FLOAT_COLOR", "POINT")
    layer.data.foreach_set("color", [c for part, i in used for c in (*part.colours[i], 1)])
    mesh.color_attributes.active_color = layer
    mesh.color_attributes.render_color_index = 0
    result = bpy.data.objects.new(name, mesh)
    result["occlusion"] = [part.occlusion for part, _ in used]
    bpy.context.collection.objects.link(result)

    for vertex, (part, i) in enumerate(used):
        for bone, weight in (part.weights[i] if part.weights else {}).items():
            if weight > 1e-3:
                group = result.vertex_groups.get(bone) or result.vertex_groups.new(name=bone)
                group.add([vertex], weight, "REPLACE")
    shapes = list(dict.fromkeys(shape for part in parts for shape in part.shapes))
    for shape in ["Basis", *shapes] if shapes else []:
        result.shape_key_add(name=shape, from_mix=False).data.foreach_set(
            "co", [c for part, i in used for c in part.shapes.get(shape, part.points)[i]])
    return result


def empty(name, at=(0, 0, 0), parent=None):
    """A named point for the game to find."""
    result = bpy.data.objects.new(name, None)
    result.location, result.parent = at, parent
    bpy.context.collection.objects.link(result)
    return result


def _tree(objects):
    points, faces = [], []
    for item in objects:
        faces += [[len(points) + i for i in face.vertices] for face in item.data.polygons]
        points += [item.matrix_world @ vertex.co for vertex in item.data.vertices]
    return BVHTree.FromPolygons(points, faces)


def bake_occlusion(objects, reach=0.5, strength=0.6, shade=rgb("#6E5560"), rays=48, blur=1,
                   floor=None, blockers=None):
    """Multiplies the vertex colours towards `shade` where `blockers` within `reach` hide the sky.

    The objects are their own blockers unless told otherwise; `floor` is the height of a ground
    plane that also blocks. `blur` is the number of smoothing passes along the edges.
    """
    bpy.context.view_layer.update()
    tree = _tree(blockers or objects)
    golden = math.pi * (3 - math.sqrt(5))
    fan = [Vector((math.sqrt(t) * math.cos(i * golden), math.sqrt(t) * math.sin(i * golden),
                   math.sqrt(1 - t))) for i, t in ((i, (i + 0.5) / rays) for i in range(rays))]

    def hidden(point, normal):
        facing, start, total = normal.to_track_quat("Z", "Y"), point + normal * (reach * 0.01), 0
        for ray in fan:
            ray = facing @ ray
            distance = tree.ray_cast(start, ray, reach)[3]
            if distance is None and floor is not None and ray.z < 0:
                distance = (floor - start.z) / ray.z
            if distance is not None:
                total += 1 - clamp(distance / reach) ** 2
        return total / rays

    for item in objects:
        mesh, world = item.data, item.matrix_world
        dark = [hidden(world @ v.co, (world.to_3x3() @ v.normal).normalized())
                for v in mesh.vertices]
        for _ in range(blur):
            near = [[value] for value in dark]
            for a, b in (edge.vertices for edge in mesh.edges):
                near[a].append(dark[b])
                near[b].append(dark[a])
            dark = [sum(values) / len(values) for values in near]
        for entry, value, share in zip(mesh.color_attributes[COLOUR_LAYER].data, dark,
                                       item["occlusion"]):
            factor = mix(Vector((1, 1, 1)), shade, clamp(value * strength * share))
            entry.color = (*(c * f for c, f in zip(entry.color, factor)), 1)


def export(name, **options):
    """Writes the whole scene to assets/models/`name`.glb; `options` go to the glTF exporter."""
    MODELS.mkdir(parents=True, exist_ok=True)
    settings = dict(export_format="GLB", export_texcoords=False, export_morph_normal=False)
    bpy.ops.export_scene.gltf(filepath=str(MODELS / f"{name}.glb"), **{**settings, **options})
    counts = {item.name: sum(len(face.vertices) - 2 for face in item.data.polygons)
              for item in bpy.context.scene.objects if item.type == "MESH"}
    print(f"{name}: {sum(counts.values())} triangles {counts}")


def preview(name, eye, target, fov=35.0, size=(640, 360), sun=(50, 0, -35), samples=16):
    """Renders `name`.png when the script was given `--preview DIR`. Call it after `export`."""
    if "--preview" not in sys.argv:
        return
    scene = bpy.context.scene
    if scene.camera is None:
        scene.camera = bpy.data.objects.new("Camera", bpy.data.cameras.new("Camera"))
        light = bpy.data.objects.new("Sun", bpy.data.lights.new("Sun", "SUN"))
        light.data.energy, light.data.angle, light.data.color = 1.9, 0.3, (1, 0.93, 0.82)
        scene.collection.objects.link(scene.camera)
        scene.collection.objects.link(light)
        scene.world = bpy.data.worlds.new("Sky")
        scene.world.color = (0.55, 0.6, 0.68)
    scene.objects["Sun"].rotation_euler = [math.radians(a) for a in sun]
    scene.camera.location = eye
    scene.camera.rotation_euler = (Vector(target) - Vector(eye)).to_track_quat("-Z", "Y").to_euler()
    lens = scene.camera.data
    lens.sensor_fit, lens.clip_end = "VERTICAL", 1000
    lens.angle_y = math.radians(fov)
    scene.render.engine = "CYCLES"
    scene.cycles.samples, scene.cycles.max_bounces, scene.cycles.use_denoising = samples, 2, False
    scene.view_settings.view_transform = "Standard"
    scene.render.threads_mode, scene.render.threads = "FIXED", 3
    scene.render.resolution_x, scene.render.resolution_y = size
    scene.render.filepath = str(Path(sys.argv[sys.argv.index("--preview") + 1]) / f"{name}.png")
    bpy.ops.render.render(write_still=True)
