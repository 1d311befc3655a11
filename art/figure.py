"""What the child and the cat share: soft solids, markings, eyes, a skeleton and clips."""

import math

import bpy
from mathutils import Matrix, Vector

import kit
from kit import mix, ramp, rgb, rotation, spline, steps

FRAME_RATE = 30


def pair(*parts):
    """Each part and its mirror image, bound to the bones of the other side."""
    twins = [part.mirrored() for part in parts]
    for twin in twins:
        twin.weights = twin.weights and [
            {bone.replace("Left", "Right"): weight for bone, weight in weights.items()}
            for weights in twin.weights]
    return [*parts, *twins]


class Solid:
    """Ellipsoids, as (centre, radii), melted together; all of it must be in sight of `centre`.

    `front` and `around` give points on the surface, so that markings can be drawn on it.
    """

    def __init__(self, centre, lumps, melt=0.03, squareness=2.0):
        self.centre = Vector(centre)
        self.lumps = [(Vector(at), radii) for at, radii in lumps]
        self.melt, self.power = melt, squareness

    def distance(self, point):
        total = 0
        for at, radii in self.lumps:
            reach = sum(abs(d / r) ** self.power for d, r in zip(point - at, radii))
            total += math.exp(-(reach ** (1 / self.power) - 1) * min(radii) / self.melt)
        return -math.log(max(total, 1e-300)) * self.melt

    def _exit(self, start, direction):
        inside, outside = 0.0, 0.6
        for _ in range(22):
            middle = (inside + outside) / 2
            if self.distance(start + direction * middle) < 0:
                inside = middle
            else:
                outside = middle
        return start + direction * inside

    def front(self, x, z, lift=0.0):
        """The point seen from the front at (x, z), `lift` nearer to the viewer."""
        return self._exit(Vector((x, self.centre.y, z)), Vector((0, -1, 0))) - Vector((0, lift, 0))

    def around(self, azimuth, elevation, lift=0.0):
        """The point in a direction from the centre: azimuth 0 is the front, 90 is +x."""
        a, e = math.radians(azimuth), math.radians(elevation)
        direction = Vector((math.sin(a) * math.cos(e), -math.cos(a) * math.cos(e), math.sin(e)))
        return self._exit(self.centre, direction) + direction * lift

    def mesh(self, sides, rings, top=90):
        """Finer in front, where the audience looks. It is left open above the elevation `top`."""
        turns = [math.tau * i / sides for i in range(sides)]
        azimuths = [math.degrees(a - 0.42 * math.sin(a)) for a in turns]
        return kit.loft([[self.around(a, e) for a in (azimuths if abs(e) < 90 else [0])]
                         for e in (mix(-90, top, t) for t in steps(rings))])


def oval(x, z, width, height, sides=16):
    return [(x + width * c, z + height * s) for c, s in kit.circle(sides)]


def cheeks(x, z, width, height, edge, core):
    """How much a point lies on either cheek: fully within `core` of that oval, not past `edge`."""
    return lambda p: (p.y < 0) * ramp(edge, core,
                                      math.hypot((abs(p.x) - x) / width, (p.z - z) / height))


def spine(hips, chest):
    """Weights that pass from "Hips" to "Chest" between those two heights."""
    def weights(point):
        share = ramp(hips, chest, point.z)
        return {"Hips": 1 - share, "Chest": share}
    return weights


def patch(surface, outline, lift, rings=2, dome=0.0):
    """Fills an anticlockwise outline drawn on `surface(u, v, lift)`.

    With a `dome` the patch is a pad that high, whose rim curls down to `lift`.
    """
    centre = sum((Vector(p) for p in outline), Vector((0, 0))) / len(outline)

    def ring(t):
        size = math.cos(t * math.pi / 2) if dome else 1 - t
        height = lift + dome * math.sin(t * math.pi / 2) ** 0.6
        return [surface(*mix(centre, Vector(p), size), height)
                for p in (outline if t < 1 else outline[:1])]

    return kit.loft([ring(t) for t in steps(rings)])


def stroke(surface, path, width, lift, segments=8):
    """A brush stroke with round ends on `surface(u, v, lift)`; `width` may be a list."""
    line = [spline(path, t) for t in steps(segments)]
    rows = []
    for i, (point, tangent) in enumerate(zip(line, kit.tangents(line))):
        half = (spline(width, i / segments) if isinstance(width, list) else width) / 2
        along = tangent * half
        stations = [(0, 1)]
        if i == 0:
            stations = [(-0.95, 0.3), (-0.6, 0.8)] + stations
        if i == segments:
            stations += [(0.6, 0.8), (0.95, 0.3)]
        rows += [[surface(*(point + along * shift + along.orthogonal() * (size * side)), lift)
                  for side in (1, -1)] for shift, size in stations]
    return kit.loft(rows, closed=False)


def shaped(draw, rest, **shapes):
    """The part `draw(*rest)`, with a blend shape for each other list of arguments."""
    part = draw(*rest)
    part.shapes = {name: draw(*arguments).points for name, arguments in shapes.items()}
    return part


def eye(surface, centre, size, iris, travel, lids, prefix=""):
    """A glossy toy eye, with blend shapes that look around by `travel` and that shut it.

    `lids` maps each shutting shape to the arch of its line. A shut eye flattens and sinks under
    the skin while its line rises out of it, and a later lid pushes the earlier lines back under:
    so blinking during a smile, which adds both shapes, changes nothing.
    Right is the figure's own right.
    """
    (cx, cz), (width, height) = centre, size
    glances = {"up": (0, travel), "down": (0, -travel), "left": (travel, 0), "right": (-travel, 0)}
    dark, white = rgb("#2E2533"), rgb("#FFFFFF")

    def lid(x, arch):
        return height * (arch * (0.6 - (x / (width * 1.2)) ** 2) - 0.15)

    def layer(x, z, rx, rz, lift, sides, follow):
        def draw(dx, dz, arch):
            def place(u, v, h):
                if arch is None:
                    return surface(cx + u + dx * follow, cz + v + dz * follow, h)
                return surface(cx + u, cz + lid(u, arch) + v * 0.1, -0.0015)
            return patch(place, oval(x * width, z * height, rx * width, rz * height, sides), lift,
                         rings=2 if rx > 0.5 else 1)
        return shaped(draw, (0, 0, None),
                      **{prefix + name: (*shift, None) for name, shift in glances.items()},
                      **{prefix + name: (0, 0, arch) for name, arch in lids.items()})

    def glow(point):
        return mix(dark, iris, ramp(cz + height * 0.15, cz - height * 0.85, point.z))

    parts = [layer(0, 0, 1, 1, 0.0045, 22, 1).paint(dark),
             layer(0, -0.08, 0.8, 0.8, 0.0053, 16, 1.15).paint(glow),
             layer(0, 0.06, 0.54, 0.56, 0.0061, 14, 1.25).paint(dark),
             layer(-0.3, 0.4, 0.35, 0.35 * width / height, 0.007, 12, 1).paint(white),
             layer(0.4, -0.36, 0.15, 0.15 * width / height, 0.007, 8, 1).paint(white)]

    for index, (name, arch) in enumerate(lids.items()):
        def line(dx, dz, lift):
            across = [width * mix(-1.2, 1.2, t) for t in steps(4)]
            return stroke(surface, [(cx + x + dx, cz + lid(x, arch) + dz) for x in across],
                          [width * 0.3, width * 0.44, width * 0.3], lift, 10)
        parts.append(shaped(line, (0, 0, -0.007), **{prefix + name: (0, 0, 0.004)},
                            **{prefix + n: (*shift, -0.007) for n, shift in glances.items()},
                            **{prefix + n: (0, 0, -0.03) for n in list(lids)[index + 1:]})
                     .paint(dark))
    return parts


def melted(parts, voxel, triangles, smoothing=6):
    """One smooth skin over `parts`."""
    item = kit.build("Melt", parts, None)
    item.modifiers.new("Remesh", "REMESH").voxel_size = voxel
    item.modifiers.new("Smooth", "SMOOTH").iterations = smoothing

    def result():
        return item.evaluated_get(bpy.context.evaluated_depsgraph_get()).data

    ratio = triangles / (2 * len(result().polygons))
    item.modifiers.new("Decimate", "DECIMATE").ratio = ratio
    mesh = result()
    part = kit.Part([v.co for v in mesh.vertices], [face.vertices for face in mesh.polygons])
    bpy.data.objects.remove(item)
    return part


def baked(name, groups, surface, **options):
    """One object of (parts, blockers) groups, each darkened by its own blockers only.

    Limbs that move and markings that lie on the skin must leave no shadow behind.
    """
    objects = []
    for parts, blockers in groups:
        objects.append(kit.build(name, parts, surface))
        blocker = kit.build("Blocker", blockers, None)
        kit.bake_occlusion(objects[-1:], shade=rgb("#B0706A"), rays=96, blockers=[blocker],
                           **options)
        bpy.data.objects.remove(blocker)
    with bpy.context.temp_override(active_object=objects[0], selected_editable_objects=objects):
        bpy.ops.object.join()
    return objects[0]


class Skeleton:
    """Bones given as name: (parent, position or matrix), with the skins that they move.

    A bone at a plain position has the game's own axes, so turning it needs no conversion.
    """

    UPRIGHT = rotation(x=90)

    def __init__(self, name, bones, skins):
        self.rig = bpy.data.objects.new(name, bpy.data.armatures.new(name))
        bpy.context.collection.objects.link(self.rig)
        bpy.context.view_layer.objects.active = self.rig
        bpy.ops.object.mode_set(mode="EDIT")
        for bone_name, (parent, place) in bones.items():
            bone = self.rig.data.edit_bones.new(bone_name)
            bone.tail = (0, 0, 0.05)
            bone.matrix = self._matrix(place) @ self.UPRIGHT
            bone.parent = parent and self.rig.data.edit_bones[parent]
        bpy.ops.object.mode_set(mode="OBJECT")
        for skin in skins:
            skin.parent = self.rig
            skin.modifiers.new("Skin", "ARMATURE").object = self.rig
        self.rig.animation_data_create()
        bpy.context.scene.render.fps = FRAME_RATE

    @staticmethod
    def _matrix(place):
        return place if isinstance(place, Matrix) else Matrix.Translation(place)

    def anchor(self, name, bone, place):
        point = kit.empty(name, parent=self.rig)
        point.parent_type, point.parent_bone = "BONE", bone
        bpy.context.view_layer.update()
        point.matrix_world = self._matrix(place)

    def clip(self, name, frames, pose):
        """Keys `pose(t)`, {bone: degrees about x, y and z}, on every frame for t in 0..1."""
        action = self.rig.animation_data.action = bpy.data.actions.new(name)
        for frame in range(frames + 1):
            for bone_name, angles in pose(frame / frames).items():
                bone = self.rig.pose.bones[bone_name]
                turn = self.UPRIGHT.inverted() @ rotation(*angles) @ self.UPRIGHT
                bone.rotation_quaternion = turn.to_quaternion()
                bone.keyframe_insert("rotation_quaternion", frame=frame)
        for key in (key for curve in action.fcurves for key in curve.keyframe_points):
            key.interpolation = "LINEAR"
        self.rig.animation_data.action = None
        track = self.rig.animation_data.nla_tracks.new()
        track.name = name
        track.strips.new(name, 0, action)
        for bone in self.rig.pose.bones:
            bone.rotation_quaternion = (1, 0, 0, 0)

    def export(self, name):
        bpy.context.scene.frame_set(0)
        kit.export(name, export_force_sampling=False)
