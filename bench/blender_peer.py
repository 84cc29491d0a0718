# The peer of veltrix-gen's dense STL: Blender's Subdivision Surface modifier, simple, on one
# triangle, levels FIRST then SECOND (3 x 4^(FIRST + SECOND - 1) quads), exported as binary STL.
#   blender --background --factory-startup --python bench/blender_peer.py -- OUT FIRST SECOND
import sys
import bpy
out, first, second = sys.argv[sys.argv.index("--") + 1:]
bpy.ops.wm.read_factory_settings(use_empty=True)
mesh = bpy.data.meshes.new("triangle")
mesh.from_pydata([(1.0, -0.866, -1.0), (-1.0, -0.866, -1.0), (0.0, 0.866, -1.0)], [], [(0, 2, 1)])
triangle = bpy.data.objects.new("triangle", mesh)
bpy.context.collection.objects.link(triangle)
for levels in (int(first), int(second)):
    modifier = triangle.modifiers.new("subdivision", "SUBSURF")
    modifier.subdivision_type = "SIMPLE"
    modifier.levels = levels
    modifier.render_levels = levels
bpy.context.view_layer.objects.active = triangle
triangle.select_set(True)
bpy.ops.export_mesh.stl(filepath=out, use_selection=True, use_mesh_modifiers=True, ascii=False)
