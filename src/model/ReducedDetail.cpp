#include "model/ReducedDetail.h"

#include "model/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace corvane
{

namespace
{

constexpr char kMagic[8] = { 'C', 'V', 'L', 'O', 'D', '0', '0', '1' };
constexpr size_t kHeaderBytes = 8 + 4 + 4 + 4;
constexpr size_t kMeshHeaderBytes = 4 + 4 + 4;
// The uncompressed file never holds more than the model data could.
constexpr int64_t kMaxBytes = 200000000;

void put32(std::string& out, uint32_t v)
{
    uint8_t b[4];
    le::putU32(b, v);
    out.append(reinterpret_cast<const char*>(b), 4);
}

} // namespace

std::string EncodeReducedDetail(const NReducedDetailData& data)
{
    std::string out(kMagic, sizeof kMagic);
    put32(out, data.modelData.crc);
    put32(out, data.modelData.length);
    put32(out, static_cast<uint32_t>(data.meshes.size()));
    for (const NReducedMeshData& mesh : data.meshes)
    {
        put32(out, static_cast<uint32_t>(mesh.object));
        put32(out, static_cast<uint32_t>(mesh.positions.size()));
        put32(out, static_cast<uint32_t>(mesh.triangles.size()));
        for (const NVec3& p : mesh.positions)
        {
            uint8_t b[12];
            le::putF32(b, p.x);
            le::putF32(b + 4, p.y);
            le::putF32(b + 8, p.z);
            out.append(reinterpret_cast<const char*>(b), 12);
        }
        for (const NTri& t : mesh.triangles)
        {
            uint8_t b[6];
            le::putU16(b, t[0]);
            le::putU16(b + 2, t[1]);
            le::putU16(b + 4, t[2]);
            out.append(reinterpret_cast<const char*>(b), 6);
        }
    }
    return out;
}

Result<NReducedDetailData> DecodeReducedDetail(const std::string& bytes, int32_t objectCount)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t size = bytes.size();
    if (size < kHeaderBytes || std::memcmp(p, kMagic, sizeof kMagic) != 0)
    {
        return Error{ "not a reduced-detail file" };
    }
    NReducedDetailData data;
    data.modelData.crc = le::getU32(p + 8);
    data.modelData.length = le::getU32(p + 12);
    const uint32_t count = le::getU32(p + 16);
    if (count > static_cast<uint32_t>(std::max(objectCount, 0)))
    {
        return Error{ "more meshes than objects" };
    }
    std::vector<uint8_t> seen(static_cast<size_t>(std::max(objectCount, 0)), 0);
    size_t at = kHeaderBytes;
    data.meshes.reserve(count);
    for (uint32_t m = 0; m < count; ++m)
    {
        if (size - at < kMeshHeaderBytes)
        {
            return Error{ "cut short" };
        }
        const auto object = static_cast<int32_t>(le::getU32(p + at));
        const uint32_t vertices = le::getU32(p + at + 4);
        const uint32_t triangles = le::getU32(p + at + 8);
        at += kMeshHeaderBytes;
        if (object < 0 || object >= objectCount || seen[static_cast<size_t>(object)] != 0)
        {
            return Error{ "object index " + std::to_string(object) + " out of range or repeated" };
        }
        seen[static_cast<size_t>(object)] = 1;
        if (vertices > 65536 || (size - at) / 12 < vertices ||
            (size - at - vertices * 12ull) / 6 < triangles)
        {
            return Error{ "cut short" };
        }
        NReducedMeshData mesh;
        mesh.object = object;
        mesh.positions.resize(vertices);
        for (NVec3& v : mesh.positions)
        {
            v = { le::getF32(p + at), le::getF32(p + at + 4), le::getF32(p + at + 8) };
            at += 12;
        }
        mesh.triangles.resize(triangles);
        for (NTri& t : mesh.triangles)
        {
            t = { le::getU16(p + at), le::getU16(p + at + 2), le::getU16(p + at + 4) };
            at += 6;
            if (t[0] >= vertices || t[1] >= vertices || t[2] >= vertices)
            {
                return Error{ "triangle index outside its mesh" };
            }
        }
        data.meshes.push_back(std::move(mesh));
    }
    if (at != size)
    {
        return Error{ "bytes after the last mesh" };
    }
    return data;
}

void NReducedDetail::SetSource(std::string path, GzipTrailer expected, int32_t objectCount)
{
    m_path = std::move(path);
    m_expected = expected;
    m_objectCount = objectCount;
    m_state = State::kNotTried;
    m_problem.clear();
    m_meshes.clear();
}

bool NReducedDetail::Load()
{
    if (m_state != State::kNotTried)
    {
        return m_state == State::kLoaded;
    }
    m_state = State::kFailed;
    if (ReadGzipTrailer(m_path) == std::nullopt)
    {
        m_problem = m_path + " is missing or not gzip data";
        return false;
    }
    std::string bytes;
    const GzipResult read = InflateGzipFile(m_path,
                                            kMaxBytes,
                                            [&bytes](const char* data, size_t size)
                                            {
                                                bytes.append(data, size);
                                                return true;
                                            });
    if (read.outcome != GzipOutcome::kComplete)
    {
        m_problem = m_path + ": " + read.message;
        return false;
    }
    auto decoded = DecodeReducedDetail(bytes, m_objectCount);
    if (!decoded)
    {
        m_problem = m_path + ": " + decoded.error();
        return false;
    }
    if (!(decoded.value().modelData == m_expected))
    {
        m_problem = m_path + " was made from other model data";
        return false;
    }
    m_meshes.resize(static_cast<size_t>(m_objectCount));
    for (NReducedMeshData& data : decoded.value().meshes)
    {
        auto mesh = std::make_unique<NMesh>();
        mesh->positions = std::move(data.positions);
        mesh->triangles = std::move(data.triangles);
        mesh->normalIndices = mesh->triangles;
        m_meshes[static_cast<size_t>(data.object)] = std::move(mesh);
    }
    m_state = State::kLoaded;
    return true;
}

NMesh* NReducedDetail::MeshOf(int32_t object) const
{
    if (object < 0 || static_cast<size_t>(object) >= m_meshes.size())
    {
        return nullptr;
    }
    return m_meshes[static_cast<size_t>(object)].get();
}

size_t NReducedDetail::TriangleCount() const
{
    size_t total = 0;
    for (const auto& mesh : m_meshes)
    {
        total += mesh ? mesh->triangles.size() : 0;
    }
    return total;
}

} // namespace corvane
