// Reads a 3MF file with lib3mf, the format's own library, and prints what the
// test checks: unit, objects, the mesh's counts, box and volume, warnings, and
// the display colour of each triangle's base material.
//   lib3mf_reader FILE
#include <Model/COM/NMR_DLLInterfaces.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

using namespace NMR;

// Prints the failed step to standard output, where the values go too, and returns the exit code 1,
// so that main can report and leave in one statement.
int Fail(const char* step) {
  std::printf("error: %s\n", step);
  return 1;
}

// The signed volume and the lowest z over the mesh's triangles as lib3mf read them.
void PrintGeometry(PLib3MFModelMeshObject* mesh) {
  DWORD vertexCount = 0, triangleCount = 0;
  lib3mf_meshobject_getvertexcount(mesh, &vertexCount);
  lib3mf_meshobject_gettrianglecount(mesh, &triangleCount);
  // Starts at the largest double so that the first corner replaces it; a mesh without triangles
  // prints that value, with a volume of 0.
  double volume = 0, lowest = std::numeric_limits<double>::max();
  for (DWORD index = 0; index < triangleCount; ++index) {
    MODELMESHTRIANGLE triangle;
    lib3mf_meshobject_gettriangle(mesh, index, &triangle);
    MODELMESHVERTEX corner[3];
    for (int k = 0; k < 3; ++k) lib3mf_meshobject_getvertex(mesh, triangle.m_nIndices[k], &corner[k]);
    const float* a = corner[0].m_fPosition;
    const float* b = corner[1].m_fPosition;
    const float* c = corner[2].m_fPosition;
    // Adds a . (b x c) / 6, the signed volume of the tetrahedron between the triangle and the
    // origin. The corners (1,0,0), (0,1,0), (0,0,1) add 1/6, and swapping two of them adds -1/6,
    // so the sum also shows which way the facets face. The products are taken in double because
    // lib3mf hands out singles.
    volume += (a[0] * (double{b[1]} * c[2] - double{b[2]} * c[1]) + a[1] * (double{b[2]} * c[0] - double{b[0]} * c[2]) +
               a[2] * (double{b[0]} * c[1] - double{b[1]} * c[0])) /
              6;
    // Only corners that a triangle uses count here, while the vertex count printed below covers
    // the whole mesh.
    for (const MODELMESHVERTEX& vertex : corner) lowest = std::min(lowest, double{vertex.m_fPosition[2]});
  }
  std::printf("vertices: %u\ntriangles: %u\nvolume: %.6f\nmin z: %.6f\n", static_cast<unsigned>(vertexCount),
              static_cast<unsigned>(triangleCount), volume, lowest);
}

// One line a triangle with a base material: its display colour as RRGGBB.
void PrintColours(PLib3MFModel* model, PLib3MFModelMeshObject* mesh) {
  PLib3MFPropertyHandler* properties = nullptr;
  if (lib3mf_meshobject_createpropertyhandler(mesh, &properties) != LIB3MF_OK) return;
  DWORD triangleCount = 0;
  lib3mf_meshobject_gettrianglecount(mesh, &triangleCount);
  for (DWORD index = 0; index < triangleCount; ++index) {
    DWORD group = 0, material = 0;
    // The triangle names a material group and an entry in it. If either this lookup or the group's
    // own fails, the triangle gets no line, so there can be fewer colour lines than triangles.
    if (lib3mf_propertyhandler_getbasematerial(properties, index, &group, &material) != LIB3MF_OK) continue;
    PLib3MFModelBaseMaterial* materials = nullptr;
    if (lib3mf_model_getbasematerialbyid(model, group, &materials) != LIB3MF_OK) continue;
    BYTE red = 0, green = 0, blue = 0, alpha = 0;
    if (lib3mf_basematerial_getdisplaycolor(materials, material, &red, &green, &blue, &alpha) == LIB3MF_OK)
      std::printf("colour: %02X%02X%02X\n", red, green, blue);
    // The group is fetched anew for each triangle and so given back each time, also when its
    // colour could not be read.
    lib3mf_release(materials);
  }
  lib3mf_release(properties);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: lib3mf_reader FILE");
  PLib3MFModel* model = nullptr;
  PLib3MFModelReader* reader = nullptr;
  if (lib3mf_createmodel(&model) != LIB3MF_OK) return Fail("createmodel");
  // The reader belongs to the model it is queried from: reading the file fills that model, so the
  // unit and objects can be asked for only afterwards.
  if (lib3mf_model_queryreader(model, "3mf", &reader) != LIB3MF_OK) return Fail("queryreader");
  if (lib3mf_reader_readfromfileutf8(reader, argv[1]) != LIB3MF_OK) return Fail("readfromfile");
  DWORD warnings = 0, unit = 0;
  lib3mf_reader_getwarningcount(reader, &warnings);
  lib3mf_model_getunit(model, &unit);
  std::printf("warnings: %u\nunit: %s\n", static_cast<unsigned>(warnings),
              unit == MODELUNIT_MILLIMETER ? "millimeter" : "other");
  PLib3MFModelResourceIterator* objects = nullptr;
  if (lib3mf_model_getmeshobjects(model, &objects) != LIB3MF_OK) return Fail("getmeshobjects");
  int count = 0;
  BOOL more = false;
  // The iterator starts before the first object, so it must move once before getcurrent. The loop
  // ends at the last object or at a failed move.
  while (lib3mf_resourceiterator_movenext(objects, &more) == LIB3MF_OK && more) {
    PLib3MFModelResource* object = nullptr;
    lib3mf_resourceiterator_getcurrent(objects, &object);
    DWORD type = 0;
    lib3mf_object_gettype(object, &type);
    std::printf("type: %s\n", type == MODELOBJECTTYPE_MODEL ? "model" : "other");
    PrintGeometry(object);
    PrintColours(model, object);
    lib3mf_release(object);
    ++count;
  }
  std::printf("objects: %d\n", count);
  lib3mf_release(objects);
  lib3mf_release(reader);
  lib3mf_release(model);
  return 0;
}
