// Measures what reading view files built to hurt the reader costs: for each kind, a
// file of the given size (256 MB unless told) is written to a temporary folder and
// read once with LoadView, reporting the time and how far the resident memory rose
// above what it was before. The program's own target: under a second, and under
// 64 MB plus four times the file's size.

#include "views/ViewFile.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

// Reads one field of /proc/self/status, such as VmRSS or VmHWM, in kilobytes: the first line
// starting with key gives the number after it, which strtol reads past the spaces; -1 when no line
// matches or the file cannot be read.
long statusKilobytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind(key, 0) == 0)
        {
            return std::strtol(line.c_str() + std::strlen(key), nullptr, 10);
        }
    }
    return -1;
}

// Lets VmHWM start again from the present resident size (Linux 4.0 and later).
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The value's bytes as they lie in memory, so their order is the host's.
template<typename T>
std::string le(T value)
{
    std::string out(sizeof(T), '\0');
    std::memcpy(out.data(), &value, sizeof(T));
    return out;
}

// Eight bytes: the 4-byte length, the 2-byte tag and two zero bytes; with the 4-byte version word
// in front, a file's first chunk payload starts at byte 12.
std::string chunkHeader(int32_t length, int16_t tag)
{
    return le(length) + le(tag) + std::string(2, '\0');
}

// Writes a file of `size` bytes: `head`, then `piece` repeated while it fits.
void writeRepeated(const std::string& path,
                   const std::string& head,
                   const std::string& piece,
                   size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    std::string block;
    // Pieces are gathered into a block of at least 1 MiB so the file goes out in large writes;
    // single pieces then fill the rest, so the file can end short of size by less than one piece.
    while (block.size() < (size_t{ 1 } << 20))
    {
        block += piece;
    }
    size_t written = head.size();
    while (written + block.size() <= size)
    {
        out << block;
        written += block.size();
    }
    while (written + piece.size() <= size)
    {
        out << piece;
        written += piece.size();
    }
}

std::string labelChunk(size_t emptyLines)
{
    // With 1000 empty lines the record is 96 + 2000 = 2096 bytes, which fits the 16-bit length
    // written at its start, and the chunk is 2104 bytes with its header.
    const size_t recordSize = 96 + 2 * emptyLines;
    std::string record(recordSize, '\0');
    const auto length = static_cast<uint16_t>(recordSize);
    const uint32_t flags = 0x220;
    std::memcpy(record.data(), &length, sizeof(length));
    std::memcpy(record.data() + 84, &flags, sizeof(flags));
    return chunkHeader(static_cast<int32_t>(recordSize), 10) + record;
}

} // namespace

int main(int argc, char** argv)
{
    // The size is given in MiB: the default 256 becomes 268435456 bytes.
    const size_t size = (argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 256) << 20;
    // mkdtemp overwrites the X's in place, so pattern then names the folder it made.
    char pattern[] = "/tmp/corvane-bench-viewfile-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
    {
        std::perror("bench_viewfile: mkdtemp");
        return 1;
    }
    const std::filesystem::path folder(pattern);
    const std::string path = (folder / "hostile.set").string();
    const std::string chunked = le(corvane::kViewVersionChunked);
    const auto oneChunk = [&](int16_t tag, char fill)
    {
        // The payload length is size - 12, so version, chunk header and payload together claim the
        // whole file as one chunk.
        const auto payload = static_cast<int32_t>(size - 12);
        return [&, tag, fill, payload]
        { writeRepeated(path, chunked + chunkHeader(payload, tag), std::string(1, fill), size); };
    };
    struct Kind
    {
        const char* name;
        std::function<void()> write;
    };
    const Kind kinds[] = {
        { "one states chunk", oneChunk(2, '\x01') },
        { "one chunk of empty comment lines", oneChunk(3, '\0') },
        { "one comment line",
          [&]
          {
              writeRepeated(path,
                            chunked + chunkHeader(static_cast<int32_t>(size - 12), 3),
                            std::string("A\0", 2),
                            size);
          } },
        { "small comment chunks",
          [&] { writeRepeated(path, chunked, chunkHeader(8, 3) + std::string(8, '\0'), size); } },
        { "labels of 1000 lines", [&] { writeRepeated(path, chunked, labelChunk(1000), size); } },
        { "version 2038 claiming every byte",
          [&]
          {
              std::string header(336, '\0');
              const int32_t version = corvane::kViewVersion2038;
              // For 256 MiB this count is (268435456 - 336) / 2 = 134217560, written right after
              // the version word.
              const auto count = static_cast<int32_t>((size - 336) / 2);
              std::memcpy(header.data(), &version, sizeof(version));
              std::memcpy(header.data() + 4, &count, sizeof(count));
              writeRepeated(path, header, std::string(1, '\0'), size);
          } },
        { "zeros (version 0), 2 GB sparse",
          [&]
          {
              // This kind ignores the size argument: the file is emptied and then extended to 2
              // GiB, the new bytes reading as zero.
              std::ofstream(path, std::ios::binary | std::ios::trunc);
              std::filesystem::resize_file(path, size_t{ 2 } << 30);
          } },
    };
    std::printf("%-36s %10s %10s %14s\n", "file", "MB", "ms", "peak rise MB");
    for (const Kind& kind : kinds)
    {
        kind.write();
        const auto fileSize = std::filesystem::file_size(path);
        corvane::NViewState view;
        // The peak is reset before the resident size is taken, so VmHWM afterwards is the highest
        // resident size during LoadView, measured from the same start.
        resetPeak();
        const long before = statusKilobytes("VmRSS:");
        const auto start = Clock::now();
        const corvane::Result<int32_t> result = corvane::LoadView(view, path);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const long rise = statusKilobytes("VmHWM:") - before;
        std::printf("%-36s %10.0f %10.1f %14.1f  %s\n",
                    kind.name,
                    static_cast<double>(fileSize) / (1 << 20),
                    ms,
                    static_cast<double>(rise) / 1024,
                    result.ok() ? "read" : result.error().c_str());
        // Each kind's file is removed before the next is written, so at most one lies in the
        // folder at a time.
        std::filesystem::remove(path);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
