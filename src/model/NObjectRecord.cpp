#include "model/NObjectRecord.h"

#include "model/LittleEndian.h"

namespace corvane
{

uint32_t NObjectRecord::BytesPerTriangle() const
{
    const uint32_t indexWidth = HasByteIndices() ? 1 : 2;
    const uint32_t indicesPerTriangle = HasTexCoords() ? 6 : 3;
    return indexWidth * indicesPerTriangle;
}

void EncodeObjectRecord(const NObjectRecord& r, uint8_t* out)
{
    le::putU32(out + 0, r.indexOffset);
    le::putU32(out + 4, r.indexBytes);
    le::putU32(out + 8, r.vertexOffset);
    le::putU32(out + 12, r.vertexBytes);
    le::putU32(out + 16, r.texOffset);
    le::putU32(out + 20, r.texBytes);
    le::putU32(out + 24, r.contentId);
    out[28] = r.flags;
    out[29] = r.reserved;
    le::putU16(out + 30, r.matId);
    for (int k = 0; k < 3; ++k)
    {
        le::putF32(out + 32 + 4 * k, r.boxMin[k]);
        le::putF32(out + 44 + 4 * k, r.boxMax[k]);
    }
}

NObjectRecord DecodeObjectRecord(const uint8_t* in)
{
    NObjectRecord r;
    r.indexOffset = le::getU32(in + 0);
    r.indexBytes = le::getU32(in + 4);
    r.vertexOffset = le::getU32(in + 8);
    r.vertexBytes = le::getU32(in + 12);
    r.texOffset = le::getU32(in + 16);
    r.texBytes = le::getU32(in + 20);
    r.contentId = le::getU32(in + 24);
    r.flags = in[28];
    r.reserved = in[29];
    r.matId = le::getU16(in + 30);
    for (int k = 0; k < 3; ++k)
    {
        r.boxMin[k] = le::getF32(in + 32 + 4 * k);
        r.boxMax[k] = le::getF32(in + 44 + 4 * k);
    }
    return r;
}

} // namespace corvane
