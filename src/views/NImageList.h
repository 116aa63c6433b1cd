#pragma once

#include "core/Result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane
{

// One picture that views refer to by name and index: the compressed data as stored in
// view files and what it inflates to (a 28-byte header and the pixels).
struct NImage
{
    // The inflated data never exceeds this many bytes.
    static constexpr size_t kMaxInflatedSize = 4000000;
    static constexpr size_t kHeaderSize = 28;
    static constexpr int32_t kMaxTextureSize = 512;

    std::u16string name;
    std::vector<uint8_t> compressed;
    // Total inflated length, texture width and height, source width and height, bits
    // per pixel (32) and 0.
    std::array<int32_t, 7> header{};
    // width x height pixels of 4 bytes each, bottom row first; each pixel is a colour
    // word of the program (red in the lowest byte): red, green, blue, then a byte the
    // picture does not use.
    std::vector<uint8_t> pixels;
    // Set when the image is registered, different for every registration: the renderer
    // keeps its texture under it and makes a new one when the picture behind an image
    // changes. 0 for an image that was never registered.
    uint64_t serial = 0;

    int32_t TextureWidth() const
    {
        return header[1];
    }
    int32_t TextureHeight() const
    {
        return header[2];
    }
    // Width / height of the source picture (of the texture when the source size is not
    // given).
    double Aspect() const;
};

// The program's list of images.
class NImageList
{
  public:
    static constexpr size_t kInitialCapacity = 512;

    NImageList();

    // Inflates compressed (a zlib stream) and, when it holds a sound image, appends it
    // under name and returns its index. Data that does not inflate, inflates to more
    // than NImage::kMaxInflatedSize bytes, or whose header disagrees with its size or
    // describes textures that are not powers of two up to 512 is refused with an
    // error and the list is unchanged.
    Result<int32_t> Register(std::u16string_view name, const uint8_t* compressed, size_t size);
    // Index of the first image of that name, compared without regard to case, or -1.
    int32_t Find(std::u16string_view name) const;

    int32_t Count() const
    {
        return static_cast<int32_t>(m_images.size());
    }
    // nullptr for an index outside the list.
    const NImage* Get(int32_t index) const;
    NImage* Get(int32_t index);
    void Clear()
    {
        m_images.clear();
    }

  private:
    std::vector<NImage> m_images;
};

// The one list of the program.
NImageList& ProgramImageList();

} // namespace corvane
