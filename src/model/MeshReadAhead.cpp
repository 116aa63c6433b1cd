#include "model/MeshReadAhead.h"

#include "model/MeshFileReader.h"

#include <new>
#include <system_error>
#include <utility>

namespace corvane
{

MeshReadAhead::~MeshReadAhead()
{
    Cancel();
}

void MeshReadAhead::Start(std::string unpackedPath, std::vector<Job> jobs, size_t materialCount)
{
    Cancel();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    try
    {
    m_result = std::async(
      std::launch::async,
      [path = std::move(unpackedPath), jobs = std::move(jobs), materialCount, stop]
      {
          std::vector<ReadAheadMesh> meshes;
          MeshFileReader reader;
          try
          {
              meshes.reserve(jobs.size());
              for (const Job& job : jobs)
              {
                  if (stop->load(std::memory_order_relaxed))
                  {
                      break;
                  }
                  if (auto mesh = reader.Read(path, job.record, materialCount))
                  {
                      meshes.push_back({ job.object, std::move(mesh) });
                  }
              }
          }
          catch (const std::bad_alloc&)
          {
              // Out of memory: hand over what was read; the rest is read when asked for.
          }
          return meshes;
      });
    }
    catch (const std::system_error&)
    {
        // No thread to be had: the meshes are read on the owner's thread when asked for.
        m_stop.reset();
    }
}

std::vector<ReadAheadMesh> MeshReadAhead::Finish()
{
    if (!m_result.valid())
    {
        return {};
    }
    std::vector<ReadAheadMesh> meshes = m_result.get();
    m_stop.reset();
    return meshes;
}

void MeshReadAhead::Cancel()
{
    if (m_stop)
    {
        m_stop->store(true, std::memory_order_relaxed);
    }
    Finish();
}

} // namespace corvane
