#include "model/GzipFile.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace corvane
{

namespace
{

constexpr size_t kInputChunk = 256u << 10;
constexpr size_t kOutputChunk = 1u << 20;
// A gzip member holds at least a 10-byte header, an empty deflate block and an 8-byte
// trailer.
constexpr long kSmallestGzip = 20;

struct FileCloser
{
    void operator()(std::FILE* file) const
    {
        std::fclose(file);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

uint32_t le32(const unsigned char* p)
{
    return uint32_t{ p[0] } | (uint32_t{ p[1] } << 8) | (uint32_t{ p[2] } << 16) |
           (uint32_t{ p[3] } << 24);
}

// Owns a z_stream set up for gzip alone (no zlib or raw deflate, no pass-through).
class GzipInflater
{
  public:
    GzipInflater()
    {
        m_ready = inflateInit2(&m_stream, 16 + MAX_WBITS) == Z_OK;
    }
    ~GzipInflater()
    {
        if (m_ready)
        {
            inflateEnd(&m_stream);
        }
    }
    GzipInflater(const GzipInflater&) = delete;
    GzipInflater& operator=(const GzipInflater&) = delete;

    bool ready() const
    {
        return m_ready;
    }
    z_stream& stream()
    {
        return m_stream;
    }

  private:
    z_stream m_stream{};
    bool m_ready = false;
};

GzipResult failed(GzipOutcome outcome, int64_t bytes, std::string message)
{
    return { outcome, bytes, std::move(message) };
}

} // namespace

std::optional<GzipTrailer> ReadGzipTrailer(const std::string& path)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
    {
        return std::nullopt;
    }
    std::array<unsigned char, 3> head{};
    std::array<unsigned char, 8> tail{};
    if (std::fread(head.data(), 1, head.size(), file.get()) != head.size() || head[0] != 0x1F ||
        head[1] != 0x8B || head[2] != Z_DEFLATED)
    {
        return std::nullopt;
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0 || std::ftell(file.get()) < kSmallestGzip ||
        std::fseek(file.get(), -static_cast<long>(tail.size()), SEEK_END) != 0 ||
        std::fread(tail.data(), 1, tail.size(), file.get()) != tail.size())
    {
        return std::nullopt;
    }
    return GzipTrailer{ le32(tail.data()), le32(tail.data() + 4) };
}

GzipResult InflateGzipFile(const std::string& path, int64_t maxBytes, const GzipSink& sink)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
    {
        return failed(GzipOutcome::kMissing, 0, "cannot open " + path);
    }
    GzipInflater inflater;
    if (!inflater.ready())
    {
        return failed(GzipOutcome::kDamaged, 0, "cannot start decompressing " + path);
    }
    z_stream& z = inflater.stream();
    std::vector<unsigned char> input(kInputChunk);
    std::vector<unsigned char> output(kOutputChunk);
    int64_t total = 0;
    bool sawInput = false;
    for (;;)
    {
        if (z.avail_in == 0)
        {
            const size_t got = std::fread(input.data(), 1, input.size(), file.get());
            if (got == 0)
            {
                if (std::ferror(file.get()))
                {
                    return failed(GzipOutcome::kDamaged, total, "cannot read " + path);
                }
                return failed(
                  GzipOutcome::kDamaged, total, path + (sawInput ? " is cut short" : " is empty"));
            }
            sawInput = true;
            z.next_in = input.data();
            z.avail_in = static_cast<uInt>(got);
        }
        // Never more than the cap; at the cap a one-byte probe tells whether the stream
        // ends there or goes on.
        const int64_t room = maxBytes - total;
        z.next_out = output.data();
        z.avail_out = static_cast<uInt>(std::clamp<int64_t>(room, 1, int64_t{ kOutputChunk }));
        const int status = inflate(&z, Z_NO_FLUSH);
        const auto produced = static_cast<size_t>(z.next_out - output.data());
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        {
            const std::string why = z.msg != nullptr ? z.msg : "corrupt data";
            return failed(GzipOutcome::kDamaged, total, path + " is damaged (" + why + ")");
        }
        if (room <= 0 && produced > 0)
        {
            return { GzipOutcome::kCapped, total, {} };
        }
        if (produced > 0)
        {
            if (!sink(reinterpret_cast<const char*>(output.data()), produced))
            {
                return failed(GzipOutcome::kSinkFailed, total, "cannot keep the data of " + path);
            }
            total += static_cast<int64_t>(produced);
        }
        if (status == Z_STREAM_END)
        {
            // The trailer was checked by inflate; nothing may follow it.
            if (z.avail_in != 0 || std::fgetc(file.get()) != EOF)
            {
                return failed(
                  GzipOutcome::kDamaged, total, path + " has bytes after the end of its data");
            }
            return { GzipOutcome::kComplete, total, {} };
        }
    }
}

std::optional<GzipTrailer> ChecksumOfFile(const std::string& path)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
    {
        return std::nullopt;
    }
    std::vector<unsigned char> buffer(kOutputChunk);
    uLong crc = crc32(0L, Z_NULL, 0);
    uint64_t length = 0;
    for (;;)
    {
        const size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (got == 0)
        {
            break;
        }
        crc = crc32(crc, buffer.data(), static_cast<uInt>(got));
        length += got;
    }
    if (std::ferror(file.get()))
    {
        return std::nullopt;
    }
    return GzipTrailer{ static_cast<uint32_t>(crc), static_cast<uint32_t>(length) };
}

} // namespace corvane
