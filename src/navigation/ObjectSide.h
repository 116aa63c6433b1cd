#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane
{

class NMesh;

// The side of the body an object lies on. The model's x axis points to the body's left.
enum class NObjectSide : int8_t
{
    Neither = 0,
    Left = 1,
    Right = 2,
};

// The side from the x extent x0 .. x1 of an object:
// 1. an extent wholly below or wholly above x = 0 gives the side of its centre;
// 2. an extent touching or crossing x = 0 gives neither while |x0 + x1| is below
//    kMidlineShare of its width (the object lies about the midline), else the side of
//    its centre;
// 3. the side of the centre: right when (x0 + x1) / 2 is below -kMidlineShare / 2 of
//    the width, else left.
// The thresholds are shares of the object's own width, so the rule needs no unit: in
// the shipped model the midline bones and muscles sit up to 3 mm off x = 0, less than a
// fifth of their half width, while the paired structures closest to the midline (the
// nasal bones) lie more than two fifths of their half width to one side.
inline constexpr float kMidlineShare = 0.3f;
NObjectSide ObjectSideOfExtent(float x0, float x1);

// The x extent of a mesh's vertices without stray pieces: the vertices at either end
// (fewer than kStrayShare of all) that lie apart from the rest by a gap of at least
// kStrayGap of the whole extent are left out, so a cartilage whose mesh carries a speck
// on the other side of the body keeps its side. Gaps are found as runs of empty steps
// when the extent is cut into kStrayBins equal steps. False for a mesh without vertices.
inline constexpr float kStrayShare = 0.1f;
inline constexpr float kStrayGap = 0.2f;
inline constexpr size_t kStrayBins = 50;
bool ObjectXExtent(const NMesh& mesh, float& x0, float& x1);

// The side of a mesh, computed on first use from ObjectXExtent and kept with the mesh.
NObjectSide ObjectSideOf(NMesh& mesh);

} // namespace corvane
