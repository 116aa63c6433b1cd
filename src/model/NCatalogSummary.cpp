#include "model/NCatalogSummary.h"

#include "core/Utf.h"
#include "model/GzipFile.h"

#include <cstdio>
#include <filesystem>

namespace corvane
{

Result<std::string> UnpackToMemory(const std::string& gzPath)
{
    std::string out;
    const GzipResult read = InflateGzipFile(gzPath,
                                            NModel::kMaxUnpackedBytes,
                                            [&out](const char* data, size_t size)
                                            {
                                                out.append(data, size);
                                                return true;
                                            });
    if (read.outcome != GzipOutcome::kComplete && read.outcome != GzipOutcome::kCapped)
    {
        return Error{ read.message };
    }
    return out;
}

Result<NCatalogSummary> SummarizeCatalog(const NModel& model, const std::string& compressedPath)
{
    NCatalogSummary s;
    s.objectCount = model.ObjectCount();
    s.meshSlotCount = model.MeshSlotCount();
    s.groupCount = model.GroupCount();
    std::vector<int32_t> perSystem(kSystemCount, 0);
    std::vector<int32_t> withGeometry(kSystemCount, 0);
    for (int32_t i = 0; i < model.ObjectCount(); ++i)
    {
        const NObjectRecord& r = *model.ObjectRecord(i);
        const auto k = static_cast<size_t>(std::min(SystemIndex(r.contentId), kSystemCount - 1));
        ++perSystem[k];
        withGeometry[k] += r.vertexBytes != 0 ? 1 : 0;
        s.objectsWithGeometry += r.vertexBytes != 0 ? 1 : 0;
    }
    for (int k = 0; k < kSystemCount; ++k)
    {
        const auto at = static_cast<size_t>(k);
        if (perSystem[at] > 0)
        {
            s.systems.emplace_back(SystemInfo(k).code, perSystem[at]);
        }
        if (withGeometry[at] > 0)
        {
            s.systemsWithGeometry.emplace_back(SystemInfo(k).code, withGeometry[at]);
        }
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(compressedPath, error);
    s.compressedBytes = error ? 0 : size;
    const auto unpacked = UnpackToMemory(compressedPath);
    if (!unpacked)
    {
        return Error{ unpacked.error() };
    }
    s.unpackedBytes = unpacked.value().size();
    if (static_cast<int64_t>(s.unpackedBytes) < model.RequiredDataBytes())
    {
        return Error{ compressedPath + " holds " + std::to_string(s.unpackedBytes) +
                      " bytes, the object table needs " +
                      std::to_string(model.RequiredDataBytes()) };
    }
    for (int32_t i = 0; i < model.ObjectCount(); ++i)
    {
        const NObjectRecord& r = *model.ObjectRecord(i);
        if ((r.contentId & kSystemSkin) == 0 && r.vertexBytes != 0)
        {
            s.vertices += r.VertexCount();
            s.triangles += r.TriangleCount();
        }
    }
    return s;
}

std::string ObjectTableToTsv(const NModel& model)
{
    std::string out = "index\tobject_name\twiki_en\tanatomical_name\toriginal_name\tsystem\t"
                      "flags\tgroup\tvertices\ttriangles\n";
    const NIndexList& groups = model.GroupList();
    for (int32_t i = 0; i < model.ObjectCount(); ++i)
    {
        const NObjectRecord& r = *model.ObjectRecord(i);
        const NObjectNames& names = model.Names(i);
        char flags[8];
        std::snprintf(flags, sizeof flags, "0x%02X", r.flags);
        out += std::to_string(i);
        for (const std::u16string& name : names)
        {
            out += '\t' + toUtf8Field(name);
        }
        out += '\t' + toUtf8(model.SystemCode(r.contentId)) + '\t' + flags + '\t' +
               std::to_string(groups.Item(i)) + '\t' + std::to_string(r.VertexCount()) + '\t' +
               std::to_string(r.TriangleCount()) + '\n';
    }
    return out;
}

} // namespace corvane
