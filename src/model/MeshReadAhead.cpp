#include "model/MeshReadAhead.h"

#include "model/MeshFileReader.h"

#include <exception>
#include <system_error>
#include <utility>

namespace corvane
{

MeshReadAhead::~MeshReadAhead()
{
    Cancel();
}

void MeshReadAhead::ReadJobs(Shared& shared)
{
    MeshFileReader reader;
    try
    {
        for (size_t k = shared.next++; k < shared.jobs.size(); k = shared.next++)
        {
            if (shared.stop.load(std::memory_order_relaxed))
            {
                break;
            }
            shared.meshes[k] = reader.Read(shared.path, shared.jobs[k].record, shared.materialCount);
        }
    }
    catch (const std::exception&)
    {
        // Out of memory, most likely: the meshes not read are read again when asked for.
    }
}

void MeshReadAhead::Start(std::string unpackedPath, std::vector<Job> jobs, size_t materialCount)
{
    Cancel();
    auto shared = std::make_shared<Shared>();
    shared->path = std::move(unpackedPath);
    shared->jobs = std::move(jobs);
    shared->materialCount = materialCount;
    shared->meshes.resize(shared->jobs.size());
    m_shared = shared;
    try
    {
        m_done = std::async(std::launch::async, [shared] { ReadJobs(*shared); });
    }
    catch (const std::system_error&)
    {
        // No thread to be had: Finish reads them all on the owner's thread.
    }
}

std::vector<ReadAheadMesh> MeshReadAhead::Finish()
{
    if (!m_shared)
    {
        return {};
    }
    ReadJobs(*m_shared);
    if (m_done.valid())
    {
        m_done.get();
    }
    std::shared_ptr<Shared> shared = std::move(m_shared);
    std::vector<ReadAheadMesh> meshes;
    meshes.reserve(shared->jobs.size());
    for (size_t k = 0; k < shared->jobs.size(); ++k)
    {
        if (shared->meshes[k])
        {
            meshes.push_back({ shared->jobs[k].object, std::move(shared->meshes[k]) });
        }
    }
    return meshes;
}

void MeshReadAhead::Cancel()
{
    if (!m_shared)
    {
        return;
    }
    m_shared->stop.store(true, std::memory_order_relaxed);
    if (m_done.valid())
    {
        m_done.get();
    }
    m_shared.reset();
}

} // namespace corvane
