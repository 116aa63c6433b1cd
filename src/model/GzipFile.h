#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace corvane
{

// What the last eight bytes of a gzip file record about the data it packs.
struct GzipTrailer
{
    uint32_t crc = 0;    // CRC-32 of the uncompressed data
    uint32_t length = 0; // its length modulo 2^32

    bool operator==(const GzipTrailer&) const = default;
};

// The trailer of a file that starts like a gzip stream (magic bytes and the deflate
// method) and is long enough to hold a header and a trailer; nothing otherwise. Reads
// only the first and the last few bytes: it says nothing about the data in between.
std::optional<GzipTrailer> ReadGzipTrailer(const std::string& path);

// Why inflating a gzip file stopped.
enum class GzipOutcome
{
    kComplete,   // the whole stream, its CRC-32 and length checked against the trailer
    kCapped,     // stopped after maxBytes; the rest of the stream was not checked
    kMissing,    // the file cannot be opened
    kDamaged,    // not gzip, corrupt, cut short, a CRC or length mismatch, trailing bytes
    kSinkFailed, // the sink refused a piece (a write failed)
};

struct GzipResult
{
    GzipOutcome outcome = GzipOutcome::kMissing;
    int64_t bytes = 0;   // uncompressed bytes handed to the sink
    std::string message; // why, for a person; empty when complete
};

// Receives the uncompressed data piece by piece; returns false to stop.
using GzipSink = std::function<bool(const char* data, size_t size)>;

// Inflates the single gzip member of a file, handing at most maxBytes uncompressed
// bytes to sink. Only gzip is accepted (other bytes are never passed through as they
// are), and the stream must end where the file ends.
GzipResult InflateGzipFile(const std::string& path, int64_t maxBytes, const GzipSink& sink);

// The CRC-32 and length (modulo 2^32) of a file's bytes, read in pieces; nothing when
// it cannot be read whole.
std::optional<GzipTrailer> ChecksumOfFile(const std::string& path);

} // namespace corvane
