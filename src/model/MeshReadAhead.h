#pragma once

#include "model/NMesh.h"
#include "model/NObjectRecord.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace corvane
{

// A mesh read on the second thread, for the object it belongs to.
struct ReadAheadMesh
{
    int32_t object = -1;
    std::unique_ptr<NMesh> mesh;
};

// Reads a list of meshes on a thread of its own, so that a start can read the meshes of
// its first view while it builds its windows. The thread has its own reader of the
// unpacked copy and touches nothing else; the owner takes the meshes with Finish. A
// mesh that could not be read is left out (its owner reads it again and notes the
// failure).
class MeshReadAhead
{
  public:
    struct Job
    {
        int32_t object = -1;
        NObjectRecord record;
    };

    MeshReadAhead() = default;
    // Stops a running read at the next mesh and waits for it.
    ~MeshReadAhead();
    MeshReadAhead(const MeshReadAhead&) = delete;
    MeshReadAhead& operator=(const MeshReadAhead&) = delete;

    // Starts reading; a read still running is cancelled first.
    void Start(std::string unpackedPath, std::vector<Job> jobs, size_t materialCount);
    bool Running() const
    {
        return m_result.valid();
    }
    // Waits for the read to end and hands over what it read (nothing when none ran).
    std::vector<ReadAheadMesh> Finish();
    // Stops the read at the next mesh, waits and drops what it read.
    void Cancel();

  private:
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::future<std::vector<ReadAheadMesh>> m_result;
};

} // namespace corvane
