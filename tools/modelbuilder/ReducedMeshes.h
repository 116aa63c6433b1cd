#pragma once

#include "model/ReducedDetail.h"

#include <cstdint>
#include <vector>

#include "SourceMesh.h"

namespace corvane::tools
{

// How far a coarser mesh may stray from its source, in millimetres: the simplifier's
// aim, and the most any side of the bounding box may move (the simplifier's own measure
// is not a strict limit, so each result is checked against the box and made again with
// a smaller aim when it moved further).
constexpr float kReducedErrorMillimetres = 1.0f;
constexpr float kReducedBoxToleranceMillimetres = 2.0f;

// The coarser copy of one mesh for drawing while the camera moves: vertices at the same
// position welded (the source splits them at normal seams, which stops the simplifier
// early), simplified as far as the error bound allows without the sloppy fallback (it
// crumples thin sheets), then ordered for the vertex cache. Smooth normals are computed
// when the mesh is drawn. Nothing when no result within the box tolerance saves at least
// a tenth of the triangles: the full mesh is drawn instead. Deterministic for the same
// input.
std::optional<NReducedMeshData> ReduceForMotion(const SourceMesh& mesh,
                                                int32_t object,
                                                float errorMillimetres = kReducedErrorMillimetres);

} // namespace corvane::tools
