# Imports one of veltrix-gen's files into an empty Blender scene and prints
# what scripts/check-tools compares: counts, the box and the signed volume in
# Blender's world axes (z up), and the colours the importer kept.
#   blender -b --factory-startup --python scripts/blender-import.py -- FILE [--as-installed]
# --as-installed: without the workaround for the glTF importer below.
import sys

import bpy

IMPORTERS = {
    "obj": lambda path: bpy.ops.wm.obj_import(filepath=path),
    "ply": lambda path: bpy.ops.import_mesh.ply(filepath=path),
    "stl": lambda path: bpy.ops.import_mesh.stl(filepath=path),
    "glb": lambda path: bpy.ops.import_scene.gltf(filepath=path),
}


def restore_numpy_bool():
    """Blender 3.4's glTF importer still uses numpy.bool, which numpy 1.24
    removed (Debian's numpy is newer); the alias is put back, and said."""
    import numpy

    if not hasattr(numpy, "bool"):
        numpy.bool = bool
        print("\nworkaround: numpy.bool restored")


def report(path):
    extension = path.rsplit(".", 1)[1]
    if extension == "glb" and "--as-installed" not in sys.argv:
        restore_numpy_bool()
    if extension not in IMPORTERS:
        print("import: none (Blender has no importer of ." + extension + ")")
        return
    bpy.ops.wm.read_factory_settings(use_empty=True)
    try:
        IMPORTERS[extension](path)
    except Exception as error:  # the importer's own failure is the finding
        lines = str(error).strip().splitlines()
        causes = [line for line in lines if line[:1].isalpha() and "Error: " in line and "Traceback" not in line]
        # Blender's messages may end without a newline: the report starts on a line of its own.
        print("\nimport: failed: " + (causes or lines)[-1])
        return
    meshes = [thing for thing in bpy.context.scene.objects if thing.type == "MESH"]
    print("\nimport: ok")
    print("objects: %d" % len(meshes))
    vertices = faces = 0
    volume = 0.0
    corners = []
    colours = []
    for thing in meshes:
        mesh = thing.data
        world = [thing.matrix_world @ vertex.co for vertex in mesh.vertices]
        corners += world
        vertices += len(mesh.vertices)
        faces += len(mesh.polygons)
        for polygon in mesh.polygons:
            first = world[polygon.vertices[0]]
            for k in range(1, len(polygon.vertices) - 1):
                second, third = world[polygon.vertices[k]], world[polygon.vertices[k + 1]]
                volume += first.dot(second.cross(third)) / 6
        colours += ["material " + material.name for material in mesh.materials if material]
        colours += ["attribute " + attribute.name for attribute in mesh.color_attributes]
    print("vertices: %d" % vertices)
    print("faces: %d" % faces)
    for axis, name in enumerate("xyz"):
        print("min %s: %.9g" % (name, min(corner[axis] for corner in corners)))
        print("max %s: %.9g" % (name, max(corner[axis] for corner in corners)))
    print("volume: %.9g" % volume)
    print("colours: %d" % len(colours))


report(sys.argv[sys.argv.index("--") + 1])
