// Streaming the scene file's triangles block by block, through the export's own text.
#include "gen/dense_scene.h"

#include "export/scene_text.h"

namespace veltrix::gen {

namespace {

// A triangle's text is some 270 bytes, five times an STL facet's: blocks of
// fewer triangles keep the blocks in flight near a megabyte each.
constexpr std::size_t kTrianglesPerBlock = meshfile::ByteStream::kRecordsPerBlock / 8;

}  // namespace

void WriteDenseScene(const DenseStore& store, meshfile::ByteStream& out) {
  out.Buffer() += SceneOpening(CornerBox(store));
  out.Records(
      store.triangles.size(),
      [&store](std::size_t first, std::size_t last, std::string& text) {
        FormattedCorners<DenseStore> corners(store);
        AppendTriangles(text, store, first, last, corners);
      },
      kTrianglesPerBlock);
  out.Buffer() += kSceneClosing;
}

}  // namespace veltrix::gen
