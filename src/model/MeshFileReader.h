#pragma once

#include "model/NMesh.h"
#include "model/NObjectRecord.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace corvane
{

// Reads the meshes of objects from an unpacked copy of the model data. It keeps the
// file open and one scratch buffer between reads, so reading many meshes in a row
// costs one open. Each reader is used by one thread at a time; two readers of the same
// file may run on two threads.
class MeshFileReader
{
  public:
    MeshFileReader() = default;
    ~MeshFileReader();
    MeshFileReader(const MeshFileReader&) = delete;
    MeshFileReader& operator=(const MeshFileReader&) = delete;

    // The mesh of `record` with its smooth normals; null when the copy cannot be read or
    // the record points outside it or holds an index outside its vertices. Material
    // numbers from `materialCount` on fall back to the default material 0.
    std::unique_ptr<NMesh> Read(const std::string& path,
                                const NObjectRecord& record,
                                size_t materialCount);
    // Closes the file and gives the scratch buffer back.
    void Close();

    bool IsOpen() const
    {
        return m_file != nullptr;
    }
    size_t ScratchBytes() const
    {
        return m_scratch.capacity();
    }

  private:
    bool Open(const std::string& path);
    bool ReadBlock(uint32_t offset, uint32_t bytes);

    std::string m_path;
    std::FILE* m_file = nullptr;
    int64_t m_fileSize = 0;
    std::vector<uint8_t> m_scratch;
};

} // namespace corvane
