#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane
{

// Flag bits of NObjectRecord::flags.
constexpr uint8_t kObjectHasTexCoords = 0x01;    // triangles carry three tex-coord indices too
constexpr uint8_t kObjectByteIndices = 0x04;     // the index block holds 8-bit indices
constexpr uint8_t kObjectDeleted = 0x08;         // placeholder without geometry
constexpr uint8_t kObjectReversedWinding = 0x10; // swap the first two indices of each triangle
constexpr uint8_t kObjectPaired = 0x20;          // has a partner on the other side of the body

// Size in bytes of one record of the object table file.
constexpr size_t kObjectRecordSize = 56;

// One record of the object table: where the object's geometry lies in the model data
// file, its body system, flags, material and bounding box. Stored little-endian,
// 56 bytes, fields in this order.
struct NObjectRecord
{
    uint32_t indexOffset = 0;  // byte offset of the triangle index block
    uint32_t indexBytes = 0;   // size of the triangle index block
    uint32_t vertexOffset = 0; // byte offset of the vertex block (x, y, z as f32)
    uint32_t vertexBytes = 0;  // vertex count = vertexBytes / 12
    uint32_t texOffset = 0;    // byte offset of the texture coordinate block (u, v as f32)
    uint32_t texBytes = 0;     // coordinate count = texBytes / 8
    uint32_t contentId = 0;    // system mask: exactly one bit set
    uint8_t flags = 0;
    uint8_t reserved = 0;
    uint16_t matId = 0; // index into the catalog's material list
    std::array<float, 3> boxMin{};
    std::array<float, 3> boxMax{};

    bool HasTexCoords() const
    {
        return (flags & kObjectHasTexCoords) != 0;
    }
    bool HasByteIndices() const
    {
        return (flags & kObjectByteIndices) != 0;
    }
    bool IsDeleted() const
    {
        return (flags & kObjectDeleted) != 0;
    }
    bool HasReversedWinding() const
    {
        return (flags & kObjectReversedWinding) != 0;
    }
    bool IsPaired() const
    {
        return (flags & kObjectPaired) != 0;
    }
    // Bytes per triangle in the index block: 3 or 6 (8-bit), 6 or 12 (16-bit).
    uint32_t BytesPerTriangle() const;
    uint32_t VertexCount() const
    {
        return vertexBytes / 12;
    }
    uint32_t TriangleCount() const
    {
        return indexBytes / BytesPerTriangle();
    }

    bool operator==(const NObjectRecord&) const = default;
};

// Little-endian encoding of one record, independent of the host's layout.
void EncodeObjectRecord(const NObjectRecord& record, uint8_t* out56);
NObjectRecord DecodeObjectRecord(const uint8_t* in56);

// The four names of an object, in this order.
enum NObjectNameKind
{
    kNameObject = 0,     // "Object Name": display and key name, e.g. "O. humerus 1"
    kNameWikiEn = 1,     // "WIKI name EN": English encyclopaedia title
    kNameAnatomical = 2, // "Anatomical Name": the Latin term; may be empty
    kNameOriginal = 3,   // "Original Name": the name in the source model
};
using NObjectNames = std::array<std::u16string, 4>;

} // namespace corvane
