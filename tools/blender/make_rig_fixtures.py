# Builds a small rigged figure in Blender and exports it with Blender's own glTF exporter, as
# modelling-tool fixtures for the model reader's tests. Run by hand (CI never needs Blender):
#
#   blender -b --factory-startup --python tools/blender/make_rig_fixtures.py -- tests/fixtures/blender
#
# Writes into the folder given after "--":
#   Figure.glb                    the figure, two actions ("Wave", "Nod"), textured body
#   Figure.gltf, Figure.bin, FigureSkin.png   the same as text, buffer and texture beside it
#   Renamed.glb                   the figure with other bone names (the bone-map fixture)
#   Figure.expected.json          where the script put bones at chosen clip times, in glTF space
#
# The figure is a torso with a right arm, hips 0.9 m up and the head's top at 1.6 m, facing
# glTF +Z (Blender -Y), its bones named as the game's humanoid names them (docs/models.md):
# Hips > Spine > Chest > Neck > Head, and Chest > RightShoulder > RightUpperArm > RightLowerArm.
import json
import math
import os
import sys

import bpy
from mathutils import Matrix, Vector

out_dir = os.path.abspath(sys.argv[sys.argv.index("--") + 1] if "--" in sys.argv else ".")
os.makedirs(out_dir, exist_ok=True)
FPS = 24

# name, parent, head, tail (Blender space: +Z up, the figure faces -Y)
BONES = [
    ("Hips", None, (0, 0, 0.9), (0, 0, 1.0)),
    ("Spine", "Hips", (0, 0, 1.0), (0, 0, 1.15)),
    ("Chest", "Spine", (0, 0, 1.15), (0, 0, 1.35)),
    ("Neck", "Chest", (0, 0, 1.35), (0, 0, 1.45)),
    ("Head", "Neck", (0, 0, 1.45), (0, 0, 1.6)),
    ("RightShoulder", "Chest", (-0.05, 0, 1.32), (-0.15, 0, 1.32)),
    ("RightUpperArm", "RightShoulder", (-0.15, 0, 1.32), (-0.42, 0, 1.32)),
    ("RightLowerArm", "RightUpperArm", (-0.42, 0, 1.32), (-0.68, 0, 1.32)),
]
# Other names for the same bones, as another tool's rig might call them.
RENAMED = {
    "Hips": "J_Bip_C_Hips", "Spine": "J_Bip_C_Spine", "Chest": "J_Bip_C_Chest",
    "Neck": "J_Bip_C_Neck", "Head": "J_Bip_C_Head", "RightShoulder": "J_Bip_R_Shoulder",
    "RightUpperArm": "J_Bip_R_UpperArm", "RightLowerArm": "J_Bip_R_LowerArm",
}


def clear_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.frame_start = 0
    scene.frame_end = 48


def make_texture():
    # A small two-colour check the body wears, saved beside the .gltf.
    img = bpy.data.images.new("FigureSkin", 8, 8, alpha=False)
    px = []
    for y in range(8):
        for x in range(8):
            dark = (x // 2 + y // 2) % 2 == 0
            px += [0.2, 0.35, 0.8, 1.0] if dark else [0.9, 0.85, 0.7, 1.0]
    img.pixels = px
    img.filepath_raw = os.path.join(out_dir, "FigureSkin.png")
    img.file_format = "PNG"
    img.save()
    return img


def make_material(img):
    mat = bpy.data.materials.new("FigureBody")
    mat.use_nodes = True
    nodes = mat.node_tree.nodes
    bsdf = nodes["Principled BSDF"]
    tex = nodes.new("ShaderNodeTexImage")
    tex.image = img
    tex.interpolation = "Closest"
    mat.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    return mat


def make_armature():
    arm_data = bpy.data.armatures.new("FigureRig")
    arm = bpy.data.objects.new("Figure", arm_data)
    bpy.context.scene.collection.objects.link(arm)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode="EDIT")
    for name, parent, head, tail in BONES:
        b = arm_data.edit_bones.new(name)
        b.head, b.tail = Vector(head), Vector(tail)
        b.roll = 0.0
        if parent:
            b.parent = arm_data.edit_bones[parent]
            b.use_connect = False
    bpy.ops.object.mode_set(mode="OBJECT")
    return arm


def make_body(arm, mat):
    # One box per bone, weighted fully to it.
    import bmesh

    mesh = bpy.data.meshes.new("FigureBody")
    body = bpy.data.objects.new("Body", mesh)
    bpy.context.scene.collection.objects.link(body)
    bm = bmesh.new()
    uv = bm.loops.layers.uv.new("UVMap")
    deform = bm.verts.layers.deform.verify()
    for index, (name, _, head, tail) in enumerate(BONES):
        h, t = Vector(head), Vector(tail)
        mid, size = (h + t) / 2, t - h
        half = Vector((max(abs(size.x) / 2, 0.05), max(abs(size.y) / 2, 0.05),
                       max(abs(size.z) / 2, 0.05)))
        made = bmesh.ops.create_cube(bm, size=1.0)
        for v in made["verts"]:
            v.co = mid + Vector((v.co.x * 2 * half.x, v.co.y * 2 * half.y, v.co.z * 2 * half.z))
            v[deform][index] = 1.0
    for f in bm.faces:
        for corner, loop in zip([(0, 0), (1, 0), (1, 1), (0, 1)], f.loops):
            loop[uv].uv = corner
    bm.to_mesh(mesh)
    bm.free()
    mesh.materials.append(mat)
    for name, _, _, _ in BONES:
        body.vertex_groups.new(name=name)
    body.parent = arm
    mod = body.modifiers.new("Armature", "ARMATURE")
    mod.object = arm
    return body


def key_rotation(pb, frame, axis, degrees):
    pb.rotation_mode = "QUATERNION"
    pb.rotation_quaternion = Matrix.Rotation(math.radians(degrees), 4, axis).to_quaternion()
    pb.keyframe_insert("rotation_quaternion", frame=frame)


def make_actions(arm):
    arm.animation_data_create()
    made = []
    # Wave: the upper arm turns 90 degrees about its own X axis in one second and back in the
    # next; Nod: the neck tips 30 degrees and back, carrying the head with it.
    for name, bone, axis, peak in [("Wave", "RightUpperArm", "X", 90.0),
                                   ("Nod", "Neck", "X", 30.0)]:
        action = bpy.data.actions.new(name)
        arm.animation_data.action = action
        pb = arm.pose.bones[bone]
        key_rotation(pb, 0, axis, 0.0)
        key_rotation(pb, FPS, axis, peak)
        key_rotation(pb, 2 * FPS, axis, 0.0)
        for fc in action.fcurves:
            for k in fc.keyframe_points:
                k.interpolation = "LINEAR"
        for pbone in arm.pose.bones:
            pbone.rotation_quaternion = (1, 0, 0, 0)
        track = arm.animation_data.nla_tracks.new()
        track.name = name
        track.strips.new(name, 0, action)
        made.append((name, bone))
    arm.animation_data.action = None
    return made


def to_gltf(v):
    # Blender +Z up, -Y forward -> glTF +Y up, +Z forward.
    return [v.x, v.z, -v.y]


def expected_positions(arm, actions):
    # World positions of the joint each action carries along (a bone's head is where glTF puts
    # its joint), at chosen times, evaluated by Blender itself.
    out = {}
    scene = bpy.context.scene
    for name, bone in actions:
        arm.animation_data.action = bpy.data.actions[name]
        # NLA tracks would add on top of the action; mute them while measuring.
        for t in arm.animation_data.nla_tracks:
            t.mute = True
        rows = []
        for seconds in [0.0, 0.5, 1.0, 1.5]:
            scene.frame_set(int(round(seconds * FPS)))
            measured = "RightLowerArm" if name == "Wave" else "Head"
            head = arm.matrix_world @ arm.pose.bones[measured].head
            rows.append({"time": seconds, "bone": measured, "position": to_gltf(head)})
        out[name] = rows
        for t in arm.animation_data.nla_tracks:
            t.mute = False
    arm.animation_data.action = None
    scene.frame_set(0)
    return out


def export(path, fmt):
    bpy.ops.export_scene.gltf(filepath=path, export_format=fmt, export_animations=True,
                              export_nla_strips=True, export_skins=True, export_yup=True,
                              export_apply=False, export_texcoords=True, export_normals=True,
                              export_materials="EXPORT", export_image_format="AUTO")


clear_scene()
img = make_texture()
mat = make_material(img)
arm = make_armature()
body = make_body(arm, mat)
actions = make_actions(arm)
expected = expected_positions(arm, actions)
with open(os.path.join(out_dir, "Figure.expected.json"), "w") as f:
    json.dump({"fps": FPS, "clips": expected}, f, indent=1)
export(os.path.join(out_dir, "Figure.glb"), "GLB")
export(os.path.join(out_dir, "Figure.gltf"), "GLTF_SEPARATE")
for pb in arm.pose.bones:
    pb.name = RENAMED[pb.name]
# Blender renames the channels of the active action only; the actions on NLA strips still
# name the old bones, so they are renamed here too.
for action in bpy.data.actions:
    for fc in action.fcurves:
        for old, new in RENAMED.items():
            fc.data_path = fc.data_path.replace(f'pose.bones["{old}"]', f'pose.bones["{new}"]')
export(os.path.join(out_dir, "Renamed.glb"), "GLB")
print("fixtures written to", out_dir)
