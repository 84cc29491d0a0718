// Writing the three parts of a 3MF package: the content types, the
// relationship to the model, and the model itself, measured and then streamed.
#include "meshfile/three_mf.h"

#include <array>
#include <cstdio>

#include "meshfile/zip_writer.h"

namespace veltrix::meshfile {

namespace {

constexpr char kContentTypesName[] = "[Content_Types].xml";
// Gives a type to each extension the package uses; a part with another extension would need its
// own line here.
constexpr char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
    " <Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
    " <Default Extension=\"model\" ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/>\n"
    "</Types>\n";

constexpr char kRelationshipsName[] = "_rels/.rels";
// The target is kModelName with a leading slash; the two must change together, or readers would
// not find the model.
constexpr char kRelationships[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
    " <Relationship Target=\"/3D/3dmodel.model\" Id=\"rel0\" "
    "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/>\n"
    "</Relationships>\n";

constexpr char kModelStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<model unit=\"millimeter\" xml:lang=\"en-US\" "
    "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
    " <metadata name=\"Application\">Veltrix</metadata>\n"
    " <resources>\n";

// Left without its closing bracket, so that WriteModel can add the material attributes. The id is
// the one that the build item in kModelEnd refers to.
constexpr char kObjectStart[] = "  <object id=\"1\" type=\"model\"";
// Differs from the object's id 1, since resource ids must be unique within a model.
constexpr char kMaterialsId[] = "2";

constexpr char kModelEnd[] =
    "   </mesh>\n"
    "  </object>\n"
    " </resources>\n"
    " <build>\n"
    "  <item objectid=\"1\"/>\n"
    " </build>\n"
    "</model>\n";

// Nine significant digits read back as the same single; the format's numbers take exponents.
std::string Number(Float32 value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// Compares indices, not positions: corners 4, 7, 4 are degenerate, but three different vertices at
// one point are not. Welding the mesh beforehand is what makes equal points show up here.
bool Degenerate(const Face& face) { return face[0] == face[1] || face[1] == face[2] || face[2] == face[0]; }

// The base materials of the colours used, in palette order, and each colour's index among them.
std::string BaseMaterials(const MeshColours& colours, std::array<int, 16>& indexOf) {
  std::array<bool, 16> used{};
  for (ColourIndex colour : colours.faces) used[colour & 15] = true;
  std::string text = "  <basematerials id=\"" + std::string(kMaterialsId) + "\">\n";
  int next = 0;
  for (std::size_t colour = 0; colour < used.size(); ++colour) {
    if (!used[colour]) continue;
    // A base is referred to by its place in the list, not by its palette index: with colours 2 and
    // 5 used, indexOf[2] is 0 and indexOf[5] is 1. Entries of unused colours are left as the
    // caller set them.
    indexOf[colour] = next++;
    const Rgb8 rgb = colours.palette[colour];
    // Exactly full: the hash, six digits and the terminating zero. Levels 255, 128, 0 give
    // "#FF8000".
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
    text += "   <base name=\"" + MaterialName(static_cast<ColourIndex>(colour)) + "\" displaycolor=\"" + hex + "\"/>\n";
  }
  return text + "  </basematerials>\n";
}

constexpr char kModelName[] = "3D/3dmodel.model";

// Runs once to be measured and once to be written, and must produce the same bytes both times,
// because the ZIP header already holds the first run's CRC and length. The text may therefore
// depend on nothing but the mesh and the colours.
void WriteModel(const IndexedMesh& mesh, const MeshColours* colours, ByteStream& out) {
  std::string& text = out.Buffer();
  text += kModelStart;
  std::array<int, 16> materialOf{};
  // Without faces there is no first colour to take as the object's default and no material to
  // list, so such a mesh gets a plain object even when colours are given.
  if (colours && !colours->faces.empty()) {
    // The materials first: they fill materialOf, which the object's pindex reads.
    text += BaseMaterials(*colours, materialOf);
    // The object's default material is the first face's; each triangle then names its own over it.
    text += kObjectStart + std::string(" pid=\"") + kMaterialsId + "\" pindex=\"" +
            std::to_string(materialOf[colours->faces.front() & 15]) + "\">\n";
  } else {
    text += kObjectStart + std::string(">\n");
  }
  text += "   <mesh>\n    <vertices>\n";
  out.Records(mesh.vertices.size(), [&mesh](std::size_t first, std::size_t last, std::string& lines) {
    for (std::size_t v = first; v <= last; ++v) {
      const Position& vertex = mesh.vertices[v];
      lines += "     <vertex x=\"" + Number(vertex[0]) + "\" y=\"" + Number(vertex[1]) + "\" z=\"" + Number(vertex[2]) +
               "\"/>\n";
    }
  });
  out.Buffer() += "    </vertices>\n    <triangles>\n";
  out.Records(mesh.faces.size(), [&](std::size_t first, std::size_t last, std::string& lines) {
    for (std::size_t f = first; f <= last; ++f) {
      const Face& face = mesh.faces[f];
      // Only the line is left out: f still counts every face, so the colours of later faces do not
      // shift. The vertices stay too, and the indices, numbered from 0 here, remain valid.
      if (Degenerate(face)) continue;
      lines += "     <triangle v1=\"" + std::to_string(face[0]) + "\" v2=\"" + std::to_string(face[1]) + "\" v3=\"" +
               std::to_string(face[2]) + "\"";
      // p1 alone is enough, since the format lets the other two corners take the first one's
      // property when they name none.
      if (colours)
        lines += std::string(" pid=\"") + kMaterialsId + "\" p1=\"" +
                 std::to_string(materialOf[colours->faces[f] & 15]) + "\"";
      lines += "/>\n";
    }
  });
  out.Buffer() += "    </triangles>\n";
  out.Buffer() += kModelEnd;
}

}  // namespace

ThreeMfPlan PlanThreeMf(const IndexedMesh& mesh, const MeshColours* colours, int jobs) {
  ThreeMfPlan plan;
  plan.model = MeasureEntry([&](ByteStream& out) { WriteModel(mesh, colours, out); }, jobs);
  // Must list the same names and data lengths that WriteThreeMf adds, or the length checked would
  // not be the length written. The - 1 leaves out the terminating zeros, which the string views
  // passed to Add do not contain either.
  plan.packageBytes = StoredZipLength({{kContentTypesName, sizeof kContentTypes - 1},
                                       {kRelationshipsName, sizeof kRelationships - 1},
                                       {kModelName, plan.model.bytes}});
  return plan;
}

// The plan must come from PlanThreeMf for the same mesh and colours, unchanged since: its CRC and
// length go out in the model's local header before the model's text is formatted again.
void WriteThreeMf(const IndexedMesh& mesh, const MeshColours* colours, const ThreeMfPlan& plan, ByteStream& out) {
  StoredZipWriter archive(out);
  archive.Add(kContentTypesName, kContentTypes);
  archive.Add(kRelationshipsName, kRelationships);
  archive.Add(kModelName, plan.model, [&](ByteStream& model) { WriteModel(mesh, colours, model); });
  archive.Finish();
}

std::string ThreeMfBytes(const IndexedMesh& mesh, const MeshColours* colours) {
  const ThreeMfPlan plan = PlanThreeMf(mesh, colours);
  return Gathered([&](ByteStream& out) { WriteThreeMf(mesh, colours, plan, out); });
}

}  // namespace veltrix::meshfile
