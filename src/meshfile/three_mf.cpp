// Writing the three parts of a 3MF package: the content types, the
// relationship to the model, and the model itself.
#include "meshfile/three_mf.h"

#include <array>
#include <cstdio>

#include "meshfile/zip_writer.h"

namespace veltrix::meshfile {

namespace {

constexpr char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
    " <Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
    " <Default Extension=\"model\" ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/>\n"
    "</Types>\n";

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

constexpr char kObjectStart[] = "  <object id=\"1\" type=\"model\"";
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

bool Degenerate(const Face& face) { return face[0] == face[1] || face[1] == face[2] || face[2] == face[0]; }

// The base materials of the colours used, in palette order, and each colour's index among them.
std::string BaseMaterials(const MeshColours& colours, std::array<int, 16>& indexOf) {
  std::array<bool, 16> used{};
  for (ColourIndex colour : colours.faces) used[colour & 15] = true;
  std::string text = "  <basematerials id=\"" + std::string(kMaterialsId) + "\">\n";
  int next = 0;
  for (std::size_t colour = 0; colour < used.size(); ++colour) {
    if (!used[colour]) continue;
    indexOf[colour] = next++;
    const Rgb8 rgb = colours.palette[colour];
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
    text += "   <base name=\"" + MaterialName(static_cast<ColourIndex>(colour)) + "\" displaycolor=\"" + hex + "\"/>\n";
  }
  return text + "  </basematerials>\n";
}

std::string ModelText(const IndexedMesh& mesh, const MeshColours* colours) {
  std::string text = kModelStart;
  std::array<int, 16> materialOf{};
  if (colours && !colours->faces.empty()) {
    // The materials first: they fill materialOf, which the object's pindex reads.
    text += BaseMaterials(*colours, materialOf);
    text += kObjectStart + std::string(" pid=\"") + kMaterialsId + "\" pindex=\"" +
            std::to_string(materialOf[colours->faces.front() & 15]) + "\">\n";
  } else {
    text += kObjectStart + std::string(">\n");
  }
  text += "   <mesh>\n    <vertices>\n";
  for (const Position& vertex : mesh.vertices) {
    text += "     <vertex x=\"" + Number(vertex[0]) + "\" y=\"" + Number(vertex[1]) + "\" z=\"" + Number(vertex[2]) +
            "\"/>\n";
  }
  text += "    </vertices>\n    <triangles>\n";
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    const Face& face = mesh.faces[f];
    if (Degenerate(face)) continue;
    text += "     <triangle v1=\"" + std::to_string(face[0]) + "\" v2=\"" + std::to_string(face[1]) + "\" v3=\"" +
            std::to_string(face[2]) + "\"";
    if (colours)
      text += std::string(" pid=\"") + kMaterialsId + "\" p1=\"" + std::to_string(materialOf[colours->faces[f] & 15]) +
              "\"";
    text += "/>\n";
  }
  return text + "    </triangles>\n" + kModelEnd;
}

}  // namespace

std::string ThreeMfBytes(const IndexedMesh& mesh, const MeshColours* colours) {
  return StoredZip({{"[Content_Types].xml", kContentTypes},
                    {"_rels/.rels", kRelationships},
                    {"3D/3dmodel.model", ModelText(mesh, colours)}});
}

}  // namespace veltrix::meshfile
