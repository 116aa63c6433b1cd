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

// A mesh read ahead, for the object it belongs to.
struct ReadAheadMesh
{
    int32_t object = -1;
    std::unique_ptr<NMesh> mesh;
};

// Reads a list of meshes on a thread of its own, so that a start can read the meshes of
// its first view while it builds its windows. The thread has its own reader of the
// unpacked copy and touches nothing else. The owner takes the meshes with Finish, which
// reads the meshes the thread has not begun yet itself, so both cores read until the
// list is done. A mesh that could not be read is left out (its owner reads it again
// and notes the failure).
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
        return m_shared != nullptr;
    }
    // Reads what is left alongside the thread, waits for it and hands over every mesh
    // read (nothing when no read ran).
    std::vector<ReadAheadMesh> Finish();
    // Stops the read at the next mesh, waits and drops what it read.
    void Cancel();

  private:
    // What the thread and the owner share: each job is taken by exactly one of them
    // (through `next`) and its mesh written only by the one that took it.
    struct Shared
    {
        std::string path;
        std::vector<Job> jobs;
        size_t materialCount = 0;
        std::vector<std::unique_ptr<NMesh>> meshes; // one per job
        std::atomic<size_t> next{ 0 };
        std::atomic<bool> stop{ false };
    };
    // Takes jobs until none is left or the read is stopped.
    static void ReadJobs(Shared& shared);

    std::shared_ptr<Shared> m_shared;
    std::future<void> m_done;
};

} // namespace corvane
