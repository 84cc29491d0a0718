// The surface as a vertex list and faces, for the modelling formats: either
// one vertex per point record in use, or welded by identical coordinates.
#pragma once

#include "mesh/dense_store.h"
#include "mesh/mesh_store.h"
#include "meshfile/indexed_mesh.h"

namespace veltrix::gen {

using meshfile::Face;
using meshfile::Float32;
using meshfile::IndexedMesh;
using meshfile::MeshBox;
using meshfile::Position;

// Without welding: the point records that a triangle in use refers to, in
// ascending record order. With welding: records whose three coordinates have
// identical bit patterns share one vertex, in order of first reference.
// `jobs` threads may weld; the mesh is the same for every number.
IndexedMesh MakeIndexedMesh(const DenseStore& store, bool weld, int jobs = 1);
IndexedMesh MakeIndexedMesh(const MeshStore& store, bool weld);

}  // namespace veltrix::gen
