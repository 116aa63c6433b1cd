#pragma once

#include "render/NGlyphRasteriser.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane
{

class NMesh;
struct NImage;

// Looks an OpenGL entry point up by name in the current context (the toolkit's
// getProcAddress); may return null.
using NGlProcResolver = std::function<void*(const char*)>;

// What all 3D windows of one share group use together: the glyph lists of the label
// font and the meshes' vertex, normal and index buffers, uploaded once and kept until
// the mesh goes away or is marked changed. Every call needs a context of the group to
// be current.
class NGlResources
{
  public:
    explicit NGlResources(const NGlProcResolver& resolver);
    ~NGlResources();
    NGlResources(const NGlResources&) = delete;
    NGlResources& operator=(const NGlResources&) = delete;

    // Whether buffer objects are available; without them meshes are drawn from client
    // arrays (still never one vertex at a time).
    bool HasBufferObjects() const
    {
        return m_genBuffers != nullptr;
    }

    // (Re)creates the glyph lists for codes 1 … 4096 and the advance table at once.
    void BuildFontLists(NGlyphRasteriser& rasteriser);
    // Keeps the rasteriser and makes glyphs only when a text first needs them, a block
    // of kGlyphBlock codes at a time: rasterising all 4096 codes costs a noticeable part
    // of the start, and labels use few of them.
    void UseGlyphRasteriser(std::shared_ptr<NGlyphRasteriser> rasteriser);
    static constexpr int kGlyphBlock = 64;
    // Codes whose glyphs exist so far (lazily made or all).
    int GlyphsMade() const;
    bool HasFontLists() const
    {
        return m_listBase != 0;
    }
    std::span<const uint16_t> Advances() const
    {
        return m_advances;
    }
    // Draws a text at the current raster position; codes outside 1 … 4096 draw nothing.
    // Makes the glyphs the text needs first (a context of the group must be current).
    void DrawText(std::u16string_view text) const;
    // Width in pixels as the label boxes measure it (−1: unmeasurable).
    int MeasureText(std::u16string_view text) const;

    // Binds the mesh's geometry (uploading it when it is new or changed) and draws it as
    // indexed triangles. Missing vertex normals are computed first.
    void DrawMesh(NMesh& mesh);
    // Forgets the uploaded copy of a mesh whose geometry changed.
    static void MarkMeshChanged(NMesh& mesh);
    // Deletes the buffers of meshes that no longer exist.
    void Sweep();
    size_t ResidentMeshCount() const
    {
        return m_meshes.size();
    }

    // The texture of an image's pixels (linear filters), made on first use and made
    // anew, the old one deleted, when the picture behind the image changed; 0 when the
    // image holds no usable picture.
    GLuint ImageTexture(const NImage& image);
    size_t ResidentImageCount() const
    {
        return m_images.size();
    }

  private:
    struct MeshBuffers;
    MeshBuffers* BuffersFor(NMesh& mesh);
    void DeleteBuffers(MeshBuffers& buffers);

    using GenBuffers = void (*)(GLsizei, GLuint*);
    using DeleteBuffersFn = void (*)(GLsizei, const GLuint*);
    using BindBuffer = void (*)(GLenum, GLuint);
    using BufferData = void (*)(GLenum, std::ptrdiff_t, const void*, GLenum);
    GenBuffers m_genBuffers = nullptr;
    DeleteBuffersFn m_deleteBuffers = nullptr;
    BindBuffer m_bindBuffer = nullptr;
    BufferData m_bufferData = nullptr;

    // What a texture was made from: the image it belongs to is the same picture as long
    // as its serial and its pixel buffer are the ones recorded.
    struct ImageTextureEntry
    {
        uint64_t serial = 0;
        const uint8_t* pixels = nullptr;
        size_t size = 0;
        GLuint texture = 0;
    };

    // Rasterises the block of code if it is not done yet (nothing without a rasteriser);
    // its lists are compiled on the next draw.
    void MakeBlockOf(char16_t code) const;
    void MakeGlyphsOf(std::u16string_view text) const;
    void CompilePending() const;
    void CompileGlyph(int code, const NGlyphBitmap& glyph) const;

    GLuint m_listBase = 0;
    // Filled block by block when glyphs are made lazily; the span Advances() hands out
    // stays valid because the table never changes its size.
    mutable std::vector<uint16_t> m_advances;
    std::shared_ptr<NGlyphRasteriser> m_rasteriser;
    mutable std::vector<uint8_t> m_blockMade;                      // per block: rasterised
    mutable std::vector<std::pair<int, NGlyphBitmap>> m_pending;   // made, not yet compiled
    std::unordered_map<uint64_t, std::unique_ptr<MeshBuffers>> m_meshes;
    std::unordered_map<const NImage*, ImageTextureEntry> m_images;
};

} // namespace corvane
