#include "views/NImageList.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace corvane
{
namespace
{

// Inflates a zlib stream into at most limit bytes. The output grows with what the
// stream really yields, so a stream that claims or produces more never makes us
// allocate beyond the limit.
Result<std::vector<uint8_t>> inflateBounded(const uint8_t* data, size_t size, size_t limit)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
    {
        return Error{ "the image data cannot be inflated" };
    }
    std::vector<uint8_t> out;
    size_t inputLeft = size;
    zs.next_in = const_cast<Bytef*>(data);
    int rc = Z_OK;
    while (rc != Z_STREAM_END)
    {
        if (zs.avail_in == 0 && inputLeft > 0)
        {
            const size_t chunk = std::min<size_t>(inputLeft, 1u << 30);
            zs.avail_in = static_cast<uInt>(chunk);
            inputLeft -= chunk;
        }
        if (out.size() >= limit + 1)
        {
            inflateEnd(&zs);
            return Error{ "the image inflates to more than 4000000 bytes" };
        }
        const size_t used = out.size();
        // One byte beyond the limit tells "exactly the limit" from "more".
        const size_t grow = std::min<size_t>(std::max<size_t>(used, 65536), limit + 1 - used);
        out.resize(used + grow);
        zs.next_out = out.data() + used;
        zs.avail_out = static_cast<uInt>(grow);
        rc = inflate(&zs, Z_NO_FLUSH);
        out.resize(used + grow - zs.avail_out);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && inputLeft == 0)
        {
            inflateEnd(&zs);
            return Error{ "the image data ends before its stream does" };
        }
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
        {
            inflateEnd(&zs);
            return Error{ "the image data is not a valid zlib stream" };
        }
    }
    inflateEnd(&zs);
    if (out.size() > limit)
    {
        return Error{ "the image inflates to more than 4000000 bytes" };
    }
    return out;
}

bool isTextureSize(int32_t n)
{
    return n > 0 && n <= NImage::kMaxTextureSize && (n & (n - 1)) == 0;
}

char16_t foldCase(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
    {
        return static_cast<char16_t>(c + 32);
    }
    // Latin-1 capitals (without the multiplication sign).
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
    {
        return static_cast<char16_t>(c + 32);
    }
    return c;
}

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (foldCase(a[i]) != foldCase(b[i]))
        {
            return false;
        }
    }
    return true;
}

uint64_t nextSerial()
{
    static std::atomic<uint64_t> counter{ 0 };
    return ++counter;
}

} // namespace

double NImage::Aspect() const
{
    if (header[3] > 0 && header[4] > 0)
    {
        return static_cast<double>(header[3]) / header[4];
    }
    if (header[1] > 0 && header[2] > 0)
    {
        return static_cast<double>(header[1]) / header[2];
    }
    return 1.0;
}

NImageList::NImageList()
{
    m_images.reserve(kInitialCapacity);
}

Result<int32_t> NImageList::Register(std::u16string_view name,
                                     const uint8_t* compressed,
                                     size_t size)
{
    if (compressed == nullptr || size == 0)
    {
        return Error{ "the image has no data" };
    }
    auto inflated = inflateBounded(compressed, size, NImage::kMaxInflatedSize);
    if (!inflated)
    {
        return Error{ inflated.error() };
    }
    const std::vector<uint8_t>& bytes = inflated.value();
    if (bytes.size() < NImage::kHeaderSize)
    {
        return Error{ "the image is shorter than its header" };
    }
    NImage image;
    std::memcpy(image.header.data(), bytes.data(), NImage::kHeaderSize);
    const int32_t width = image.header[1];
    const int32_t height = image.header[2];
    if (!isTextureSize(width) || !isTextureSize(height))
    {
        return Error{ "the image's texture size is not a power of two up to 512" };
    }
    const size_t expected = NImage::kHeaderSize + size_t(width) * size_t(height) * 4u;
    if (image.header[0] < 0 || size_t(image.header[0]) != bytes.size() || expected != bytes.size())
    {
        return Error{ "the image's header disagrees with its size" };
    }
    image.name = name;
    image.compressed.assign(compressed, compressed + size);
    image.pixels.assign(bytes.begin() + NImage::kHeaderSize, bytes.end());
    image.serial = nextSerial();
    m_images.push_back(std::move(image));
    return Count() - 1;
}

int32_t NImageList::Find(std::u16string_view name) const
{
    for (int32_t i = 0; i < Count(); ++i)
    {
        if (equalIgnoringCase(m_images[static_cast<size_t>(i)].name, name))
        {
            return i;
        }
    }
    return -1;
}

const NImage* NImageList::Get(int32_t index) const
{
    return (index >= 0 && index < Count()) ? &m_images[static_cast<size_t>(index)] : nullptr;
}

NImage* NImageList::Get(int32_t index)
{
    return (index >= 0 && index < Count()) ? &m_images[static_cast<size_t>(index)] : nullptr;
}

NImageList& ProgramImageList()
{
    static NImageList list;
    return list;
}

} // namespace corvane
