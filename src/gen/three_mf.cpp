// Writing the three parts of a 3MF package: the content types, the
// relationship to the model, and the model itself.
#include "gen/three_mf.h"

#include <cstdio>

#include "gen/zip_writer.h"

namespace veltrix::gen {

namespace {

// A reader learns a part's type from its extension, so these two must cover the endings of the
// other parts that ThreeMfBytes packs.
constexpr char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
    " <Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
    " <Default Extension=\"model\" ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/>\n"
    "</Types>\n";

// The way from the package to its model: the target is that part's name in ThreeMfBytes with a
// slash in front, and the two must change together.
constexpr char kRelationships[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
    " <Relationship Target=\"/3D/3dmodel.model\" Id=\"rel0\" "
    "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/>\n"
    "</Relationships>\n";

// Leaves the mesh element open for ModelText to fill and kModelEnd to close. Coordinates count as
// millimetres.
constexpr char kModelStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<model unit=\"millimeter\" xml:lang=\"en-US\" "
    "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
    " <metadata name=\"Application\">Veltrix</metadata>\n"
    " <resources>\n"
    "  <object id=\"1\" type=\"model\">\n"
    "   <mesh>\n";

// The build item names the object by the id given in kModelStart; without it the object would be
// defined but not placed for printing.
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

// Compares indices, not positions: (4, 7, 4) is degenerate, while two points at one place under
// different indices pass, which is why the mesh should come welded.
bool Degenerate(const Face& face) { return face[0] == face[1] || face[1] == face[2] || face[2] == face[0]; }

std::string ModelText(const IndexedMesh& mesh) {
  std::string text = kModelStart;
  text += "    <vertices>\n";
  // Every vertex is written in mesh order, even one that no face uses, so the faces' zero-based
  // indices hold unchanged.
  for (const Position& vertex : mesh.vertices) {
    text += "     <vertex x=\"" + Number(vertex[0]) + "\" y=\"" + Number(vertex[1]) + "\" z=\"" + Number(vertex[2]) +
            "\"/>\n";
  }
  text += "    </vertices>\n    <triangles>\n";
  for (const Face& face : mesh.faces) {
    // The format wants three different corners in a triangle; leaving a face out moves no vertex
    // index.
    if (Degenerate(face)) continue;
    text += "     <triangle v1=\"" + std::to_string(face[0]) + "\" v2=\"" + std::to_string(face[1]) + "\" v3=\"" +
            std::to_string(face[2]) + "\"/>\n";
  }
  return text + "    </triangles>\n" + kModelEnd;
}

}  // namespace

std::string ThreeMfBytes(const IndexedMesh& mesh) {
  return StoredZip(
      {{"[Content_Types].xml", kContentTypes}, {"_rels/.rels", kRelationships}, {"3D/3dmodel.model", ModelText(mesh)}});
}

}  // namespace veltrix::gen
