#include "DataSet.h"

#include "model/ReducedDetail.h"

#include "core/AtomicFile.h"
#include "core/Utf.h"
#include "model/NSystemTable.h"
#include "views/NImageList.h"
#include "views/ViewFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace corvane::tools
{

namespace
{

void appendF32(std::string& out, float f)
{
    uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

NObjectNames sameNames(const std::string& name)
{
    const std::u16string text = toUtf16(name);
    return { text, text, text, text };
}

bool hasLineBreakOrTab(const std::string& text)
{
    return text.find_first_of("\t\r\n") != std::string::npos;
}

} // namespace

Result<DataSet> ComposeDataSet(const std::vector<StructureRow>& rows,
                               const std::vector<SourceMesh>& meshes,
                               std::vector<NMaterialRecord> materials,
                               int32_t objectCount)
{
    if (rows.size() != meshes.size())
    {
        return Error{ "ComposeDataSet: one mesh per row expected" };
    }
    if (static_cast<int64_t>(rows.size()) + kSkinPlaceholders > objectCount)
    {
        return Error{ "the structures table has " + std::to_string(rows.size()) +
                      " rows; the object table holds at most " +
                      std::to_string(objectCount - kSkinPlaceholders) };
    }
    DataSet set;
    set.tables.materials = std::move(materials);
    for (int32_t i = 0; i < kSkinPlaceholders; ++i)
    {
        NObjectRecord r;
        r.contentId = kSystemSkin;
        r.flags = kObjectDeleted;
        set.tables.records.push_back(r);
        set.tables.names.push_back(sameNames("cutis " + std::to_string(i + 1)));
    }
    for (size_t k = 0; k < rows.size(); ++k)
    {
        const StructureRow& row = rows[k];
        const SourceMesh& mesh = meshes[k];
        for (const std::string* text :
             { &row.objectName, &row.wikiEn, &row.anatomicalName, &row.originalName })
        {
            if (hasLineBreakOrTab(*text))
            {
                return Error{ row.file + ": a name holds a tab or line break" };
            }
        }
        if (mesh.positions.empty())
        {
            // A structure without geometry keeps its index and names; the catalog
            // skips it like any placeholder.
            NObjectRecord r;
            r.contentId = row.systemMask;
            r.flags = static_cast<uint8_t>(kObjectDeleted | (row.paired ? kObjectPaired : 0));
            r.matId = row.material;
            r.vertexOffset = r.indexOffset = r.texOffset =
              static_cast<uint32_t>(set.modelData.size());
            set.tables.records.push_back(r);
            set.tables.names.push_back({ toUtf16(row.objectName),
                                         toUtf16(row.wikiEn),
                                         toUtf16(row.anatomicalName),
                                         toUtf16(row.originalName) });
            continue;
        }
        if (mesh.positions.size() > 65535 || mesh.indices.empty() || mesh.indices.size() % 3)
        {
            return Error{ row.file + ": " + std::to_string(mesh.positions.size()) +
                          " vertices do not fit 16-bit indices" };
        }
        const bool byteIndices = mesh.positions.size() <= 256;
        NObjectRecord r;
        r.contentId = row.systemMask;
        r.flags = static_cast<uint8_t>((byteIndices ? kObjectByteIndices : 0) |
                                       (row.paired ? kObjectPaired : 0));
        r.matId = row.material;
        r.vertexOffset = static_cast<uint32_t>(set.modelData.size());
        r.boxMin = mesh.positions[0];
        r.boxMax = mesh.positions[0];
        for (const auto& p : mesh.positions)
        {
            for (size_t c = 0; c < 3; ++c)
            {
                appendF32(set.modelData, p[c]);
                r.boxMin[c] = std::min(r.boxMin[c], p[c]);
                r.boxMax[c] = std::max(r.boxMax[c], p[c]);
            }
        }
        r.vertexBytes = static_cast<uint32_t>(set.modelData.size()) - r.vertexOffset;
        r.indexOffset = static_cast<uint32_t>(set.modelData.size());
        for (const uint32_t index : mesh.indices)
        {
            if (index >= mesh.positions.size())
            {
                return Error{ row.file + ": an index lies outside the vertices" };
            }
            set.modelData.push_back(static_cast<char>(index & 0xFF));
            if (!byteIndices)
            {
                set.modelData.push_back(static_cast<char>(index >> 8));
            }
        }
        r.indexBytes = static_cast<uint32_t>(set.modelData.size()) - r.indexOffset;
        r.texOffset = r.indexOffset; // no texture coordinates
        r.texBytes = 0;
        if (set.modelData.size() > std::numeric_limits<uint32_t>::max())
        {
            return Error{ "the model data outgrows 32-bit offsets" };
        }
        set.tables.records.push_back(r);
        set.tables.names.push_back({ toUtf16(row.objectName),
                                     toUtf16(row.wikiEn),
                                     toUtf16(row.anatomicalName),
                                     toUtf16(row.originalName) });
        set.vertexCount += mesh.positions.size();
        set.triangleCount += mesh.indices.size() / 3;
    }
    for (int32_t i = static_cast<int32_t>(set.tables.records.size()); i < objectCount; ++i)
    {
        NObjectRecord r;
        r.contentId = kSystemMusc;
        r.flags = kObjectDeleted;
        set.tables.records.push_back(r);
        set.tables.names.push_back(sameNames("placeholder " + std::to_string(i)));
    }
    return set;
}

Result<std::string> GzipDeterministic(const std::string& bytes)
{
    z_stream stream{};
    // 15 + 16: a gzip wrapper; zlib writes its header without time stamp or name.
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    {
        return Error{ "cannot start compressing" };
    }
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
    {
        return Error{ "cannot compress the model data" };
    }
    return out;
}

Status WriteDataSet(const DataSet& set, const std::string& folder)
{
    const auto write = [&](const char* name, const std::string& bytes) -> Status
    { return writeFileAtomically(folder + name, bytes); };
    auto compressed = GzipDeterministic(set.modelData);
    if (!compressed)
    {
        return Error{ compressed.error() };
    }
    if (Status s = write(kCompressedModelFile, compressed.value()); !s)
    {
        return s;
    }
    if (!set.reducedDetail.empty())
    {
        auto reduced = GzipDeterministic(set.reducedDetail);
        if (!reduced)
        {
            return Error{ reduced.error() };
        }
        if (Status s = write(kReducedModelFile, reduced.value()); !s)
        {
            return s;
        }
    }
    // The exclusion view: every record without geometry, so no view can put an empty
    // object into a scene.
    NStateArray excluded(static_cast<int32_t>(set.tables.records.size()));
    for (size_t i = 0; i < set.tables.records.size(); ++i)
    {
        if (set.tables.records[i].vertexBytes == 0)
        {
            excluded.SetOn(static_cast<int32_t>(i));
        }
    }
    NViewState view(excluded);
    const NImageList noImages;
    if (Status s = SaveView(view, folder + kExclusionViewFile, noImages); !s)
    {
        return s;
    }
    if (Status s = write(kMaterialTableFile, EncodeMaterialTable(set.tables.materials)); !s)
    {
        return s;
    }
    if (Status s = write(kObjectNamesFile, EncodeObjectNames(set.tables.names)); !s)
    {
        return s;
    }
    // The object table goes last: the build takes it as the mark of a finished data
    // set, so a write that fails earlier leaves it old and the next build runs again
    // instead of shipping new tables with old model data.
    return write(kObjectTableFile, EncodeObjectTable(set.tables.records));
}

} // namespace corvane::tools
