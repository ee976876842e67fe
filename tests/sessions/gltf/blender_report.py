# Imports a glTF file into an empty Blender scene, as a user does with
# File > Import, and prints what Blender made of it as one JSON line:
#   blender -b --factory-startup --python blender_report.py -- FILE.glb
import json
import sys

# Debian's Blender 3.4 glTF add-on still uses numpy.bool, which NumPy 1.24
# removed; the alias must be back before the add-on loads.
import numpy

numpy.bool = bool

import bpy  # noqa: E402

path = sys.argv[sys.argv.index("--") + 1]
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.gltf(filepath=path)

objects = bpy.data.objects
report = {
    "meshObjects": sum(1 for o in objects if o.type == "MESH"),
    "meshes": len(bpy.data.meshes),
    "lights": sorted(
        [list(o.matrix_world.translation), list(o.data.color), o.data.type]
        for o in objects
        if o.type == "LIGHT"
    ),
    "cameras": [
        {"at": list(o.matrix_world.translation), "angleY": o.data.angle_y}
        for o in objects
        if o.type == "CAMERA"
    ],
    "actionRanges": sorted({tuple(a.frame_range) for a in bpy.data.actions}),
    "actions": len(bpy.data.actions),
    "fps": bpy.context.scene.render.fps,
}
print("TORVEX-REPORT " + json.dumps(report))
