// Streaming the scene file's triangles block by block, through the export's own text.
#include "gen/dense_scene.h"

#include "export/scene_text.h"

namespace veltrix::gen {

void WriteDenseScene(const DenseStore& store, meshfile::ByteStream& out) {
  out.Buffer() += SceneOpening(CornerBox(store));
  out.Records(store.triangles.size(), [&store](std::size_t first, std::size_t last, std::string& text) {
    FormattedCorners<DenseStore> corners(store);
    AppendTriangles(text, store, first, last, corners);
  });
  out.Buffer() += kSceneClosing;
}

}  // namespace veltrix::gen
