# Renders one frame of a TORVEX glTF file in Blender, through the file's
# own camera and lights, as tools/gltf-picture.sh runs it:
#   blender -b --factory-startup --python tools/gltf_picture.py -- FILE.glb OUT.png FRAME
import sys

# Debian's Blender 3.4 glTF add-on still uses numpy.bool, which NumPy 1.24
# removed.
import numpy

numpy.bool = bool

import bpy  # noqa: E402

path, out, frame = sys.argv[sys.argv.index("--") + 1 :]
bpy.ops.wm.read_factory_settings(use_empty=True)
# "Unitless" lighting: the lights' candela as Blender's watts per 4 pi, so
# that the scene is as bright as in three.js and POV-Ray; the default
# "Standard" mode reads them through 683 lumens a watt, about 680 times
# darker.
bpy.ops.import_scene.gltf(filepath=path, convert_lighting_mode="COMPAT")

scene = bpy.context.scene
scene.camera = next(o for o in scene.objects if o.type == "CAMERA")
# The ray tracers' black background.
world = bpy.data.worlds.new("black")
world.color = (0.0, 0.0, 0.0)
scene.world = world
scene.render.engine = "CYCLES"
scene.cycles.samples = 128
# Debian's Blender has no denoiser.
scene.cycles.use_denoising = False
scene.render.resolution_x = 480
scene.render.resolution_y = 360
scene.view_settings.view_transform = "Standard"
scene.frame_set(int(frame))
scene.render.filepath = out
bpy.ops.render.render(write_still=True)
