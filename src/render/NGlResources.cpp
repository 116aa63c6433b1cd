#include "render/NGlResources.h"

#include "model/NMesh.h"
#include "render/LabelLayout.h"
#include "views/NImageList.h"

#include <GL/glext.h>

#include <atomic>
#include <cmath>

namespace corvane
{

namespace
{

// Ties a mesh to its uploaded copy: the renderer keeps a weak reference to `alive`,
// which dies with the mesh, so buffers of freed meshes are found and deleted.
class MeshRenderToken : public NMeshCache
{
  public:
    MeshRenderToken()
      : id(NextId())
      , alive(std::make_shared<bool>(true))
    {
    }
    uint64_t id;
    std::shared_ptr<bool> alive;

  private:
    static uint64_t NextId()
    {
        static std::atomic<uint64_t> next{ 1 };
        return next++;
    }
};

MeshRenderToken& TokenOf(NMesh& mesh)
{
    auto* token = dynamic_cast<MeshRenderToken*>(mesh.renderCache.get());
    if (!token)
    {
        auto fresh = std::make_unique<MeshRenderToken>();
        token = fresh.get();
        mesh.renderCache = std::move(fresh);
    }
    return *token;
}

} // namespace

struct NGlResources::MeshBuffers
{
    std::weak_ptr<bool> alive;
    std::array<GLuint, 3> buffers{ 0, 0, 0 }; // positions, normals, indices
    GLsizei indexCount = 0;
    bool hasNormals = false;
    // Client-array fallback: the checked copies drawn from memory.
    std::vector<NTri> triangles;
};

NGlResources::NGlResources(const NGlProcResolver& resolver)
{
    if (resolver)
    {
        m_genBuffers = reinterpret_cast<GenBuffers>(resolver("glGenBuffers"));
        m_deleteBuffers = reinterpret_cast<DeleteBuffersFn>(resolver("glDeleteBuffers"));
        m_bindBuffer = reinterpret_cast<BindBuffer>(resolver("glBindBuffer"));
        m_bufferData = reinterpret_cast<BufferData>(resolver("glBufferData"));
    }
    if (!m_genBuffers || !m_deleteBuffers || !m_bindBuffer || !m_bufferData)
    {
        m_genBuffers = nullptr;
    }
}

NGlResources::~NGlResources()
{
    // The owner destroys the resources while a context of the group is current.
    for (auto& entry : m_meshes)
    {
        DeleteBuffers(*entry.second);
    }
    for (auto& entry : m_images)
    {
        glDeleteTextures(1, &entry.second.texture);
    }
    if (m_listBase != 0)
    {
        glDeleteLists(m_listBase, kGlyphCount);
    }
}

namespace
{
constexpr int kGlyphBlocks = (kGlyphCount + NGlResources::kGlyphBlock - 1) / NGlResources::kGlyphBlock;
}

void NGlResources::BuildFontLists(NGlyphRasteriser& rasteriser)
{
    m_rasteriser.reset();
    m_pending.clear();
    if (m_listBase != 0)
    {
        glDeleteLists(m_listBase, kGlyphCount);
        m_listBase = 0;
    }
    m_advances.assign(kGlyphCount + 1, 0);
    m_blockMade.assign(kGlyphBlocks, 1);
    const GLuint first = glGenLists(kGlyphCount);
    if (first == 0)
    {
        return;
    }
    m_listBase = first;
    NGlyphBitmap glyph;
    for (int code = 1; code <= kGlyphCount; ++code)
    {
        glyph = NGlyphBitmap{};
        if (!rasteriser.Rasterise(static_cast<char16_t>(code), glyph))
        {
            glyph.width = -1;
        }
        CompileGlyph(code, glyph);
    }
}

void NGlResources::UseGlyphRasteriser(std::shared_ptr<NGlyphRasteriser> rasteriser)
{
    m_pending.clear();
    if (m_listBase != 0)
    {
        glDeleteLists(m_listBase, kGlyphCount);
        m_listBase = 0;
    }
    m_advances.assign(kGlyphCount + 1, 0);
    m_blockMade.assign(kGlyphBlocks, 0);
    m_rasteriser = std::move(rasteriser);
    if (!m_rasteriser)
    {
        return;
    }
    // Naming the lists costs nothing; an uncompiled list draws nothing.
    m_listBase = glGenLists(kGlyphCount);
}

int NGlResources::GlyphsMade() const
{
    int blocks = 0;
    for (uint8_t made : m_blockMade)
    {
        blocks += made;
    }
    return std::min(blocks * kGlyphBlock, kGlyphCount);
}

void NGlResources::MakeBlockOf(char16_t code) const
{
    if (code < 1 || code > kGlyphCount || !m_rasteriser)
    {
        return;
    }
    const int block = (code - 1) / kGlyphBlock;
    if (block >= static_cast<int>(m_blockMade.size()) || m_blockMade[static_cast<size_t>(block)])
    {
        return;
    }
    m_blockMade[static_cast<size_t>(block)] = 1;
    const int first = block * kGlyphBlock + 1;
    const int last = std::min(first + kGlyphBlock - 1, kGlyphCount);
    for (int c = first; c <= last; ++c)
    {
        NGlyphBitmap glyph;
        if (!m_rasteriser->Rasterise(static_cast<char16_t>(c), glyph))
        {
            glyph = NGlyphBitmap{};
            glyph.width = -1;
        }
        else if (glyph.width >= 0 && glyph.height >= 0 &&
                 glyph.rows.size() >= static_cast<size_t>((glyph.width + 7) / 8) *
                                        static_cast<size_t>(glyph.height))
        {
            m_advances[static_cast<size_t>(c)] =
              static_cast<uint16_t>(std::max(0.0f, std::floor(glyph.advance)));
        }
        m_pending.emplace_back(c, std::move(glyph));
    }
}

void NGlResources::MakeGlyphsOf(std::u16string_view text) const
{
    if (!m_rasteriser)
    {
        return;
    }
    for (char16_t c : text)
    {
        MakeBlockOf(c);
    }
}

void NGlResources::CompilePending() const
{
    if (m_pending.empty() || m_listBase == 0)
    {
        return;
    }
    for (const auto& [code, glyph] : m_pending)
    {
        CompileGlyph(code, glyph);
    }
    m_pending.clear();
}

void NGlResources::CompileGlyph(int code, const NGlyphBitmap& glyph) const
{
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const size_t rowBytes = static_cast<size_t>((glyph.width + 7) / 8);
    const bool bitsOk = glyph.width >= 0 && glyph.height >= 0 &&
                        glyph.rows.size() >= rowBytes * static_cast<size_t>(glyph.height);
    glNewList(m_listBase + static_cast<GLuint>(code - 1), GL_COMPILE);
    if (bitsOk)
    {
        // Blank glyphs (spaces) still need a bitmap pointer: some drivers refuse to
        // compile a null one and the space would then not move the pen.
        static const GLubyte blank = 0;
        glBitmap(glyph.width,
                 glyph.height,
                 glyph.originX,
                 glyph.originY,
                 glyph.advance,
                 0.0f,
                 glyph.rows.empty() ? &blank : glyph.rows.data());
        m_advances[static_cast<size_t>(code)] =
          static_cast<uint16_t>(std::max(0.0f, std::floor(glyph.advance)));
    }
    glEndList();
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void NGlResources::DrawText(std::u16string_view text) const
{
    if (m_listBase == 0 || text.empty())
    {
        return;
    }
    MakeGlyphsOf(text);
    CompilePending();
    std::vector<GLushort> codes;
    codes.reserve(text.size());
    for (char16_t c : text)
    {
        if (c >= 1 && c <= kGlyphCount)
        {
            codes.push_back(static_cast<GLushort>(c));
        }
    }
    glListBase(m_listBase - 1);
    glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_SHORT, codes.data());
    glListBase(0);
}

int NGlResources::MeasureText(std::u16string_view text) const
{
    MakeGlyphsOf(text);
    return MeasureTextWidth(text, m_advances);
}

NGlResources::MeshBuffers* NGlResources::BuffersFor(NMesh& mesh)
{
    MeshRenderToken& token = TokenOf(mesh);
    auto found = m_meshes.find(token.id);
    if (found != m_meshes.end())
    {
        return found->second.get();
    }
    if (mesh.normals.empty())
    {
        mesh.ComputeNormals();
    }
    auto buffers = std::make_unique<MeshBuffers>();
    buffers->alive = token.alive;
    // Triangles naming a vertex that does not exist are left out rather than letting
    // the driver read beyond the vertex data.
    const uint32_t vertexCount = mesh.VertexCount();
    buffers->triangles.reserve(mesh.triangles.size());
    for (const NTri& t : mesh.triangles)
    {
        if (t[0] < vertexCount && t[1] < vertexCount && t[2] < vertexCount)
        {
            buffers->triangles.push_back(t);
        }
    }
    buffers->indexCount = static_cast<GLsizei>(buffers->triangles.size() * 3);
    buffers->hasNormals = mesh.normals.size() == mesh.positions.size();
    if (HasBufferObjects())
    {
        m_genBuffers(3, buffers->buffers.data());
        m_bindBuffer(GL_ARRAY_BUFFER, buffers->buffers[0]);
        m_bufferData(GL_ARRAY_BUFFER,
                     static_cast<std::ptrdiff_t>(mesh.positions.size() * sizeof(NVec3)),
                     mesh.positions.data(),
                     GL_STATIC_DRAW);
        if (buffers->hasNormals)
        {
            m_bindBuffer(GL_ARRAY_BUFFER, buffers->buffers[1]);
            m_bufferData(GL_ARRAY_BUFFER,
                         static_cast<std::ptrdiff_t>(mesh.normals.size() * sizeof(NVec3)),
                         mesh.normals.data(),
                         GL_STATIC_DRAW);
        }
        m_bindBuffer(GL_ARRAY_BUFFER, 0);
        m_bindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers->buffers[2]);
        m_bufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<std::ptrdiff_t>(buffers->triangles.size() * sizeof(NTri)),
                     buffers->triangles.data(),
                     GL_STATIC_DRAW);
        m_bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        buffers->triangles.clear();
        buffers->triangles.shrink_to_fit();
    }
    MeshBuffers* raw = buffers.get();
    m_meshes.emplace(token.id, std::move(buffers));
    return raw;
}

void NGlResources::DrawMesh(NMesh& mesh)
{
    MeshBuffers* buffers = BuffersFor(mesh);
    if (buffers->indexCount == 0)
    {
        return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    if (HasBufferObjects())
    {
        m_bindBuffer(GL_ARRAY_BUFFER, buffers->buffers[0]);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        if (buffers->hasNormals)
        {
            glEnableClientState(GL_NORMAL_ARRAY);
            m_bindBuffer(GL_ARRAY_BUFFER, buffers->buffers[1]);
            glNormalPointer(GL_FLOAT, 0, nullptr);
        }
        m_bindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers->buffers[2]);
        glDrawElements(GL_TRIANGLES, buffers->indexCount, GL_UNSIGNED_SHORT, nullptr);
        m_bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        m_bindBuffer(GL_ARRAY_BUFFER, 0);
    }
    else
    {
        glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
        if (buffers->hasNormals)
        {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
        }
        glDrawElements(
          GL_TRIANGLES, buffers->indexCount, GL_UNSIGNED_SHORT, buffers->triangles.data());
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void NGlResources::MarkMeshChanged(NMesh& mesh)
{
    // A fresh token: the next draw uploads again, the old buffers are swept.
    mesh.renderCache.reset();
}

void NGlResources::DeleteBuffers(MeshBuffers& buffers)
{
    if (HasBufferObjects() && buffers.buffers[0] != 0)
    {
        m_deleteBuffers(3, buffers.buffers.data());
        buffers.buffers = { 0, 0, 0 };
    }
}

void NGlResources::Sweep()
{
    for (auto it = m_meshes.begin(); it != m_meshes.end();)
    {
        if (it->second->alive.expired())
        {
            DeleteBuffers(*it->second);
            it = m_meshes.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

GLuint NGlResources::ImageTexture(const NImage& image)
{
    auto found = m_images.find(&image);
    if (found != m_images.end())
    {
        const ImageTextureEntry& e = found->second;
        if (e.serial == image.serial && e.pixels == image.pixels.data() &&
            e.size == image.pixels.size())
        {
            return e.texture;
        }
        // Another picture now stands where this one was: its texture goes.
        glDeleteTextures(1, &e.texture);
        m_images.erase(found);
    }
    // The list moved a registered image elsewhere in memory: the texture made at its
    // old place goes as well.
    if (image.serial != 0)
    {
        std::erase_if(m_images,
                      [&](const auto& entry)
                      {
                          if (entry.second.serial != image.serial)
                          {
                              return false;
                          }
                          glDeleteTextures(1, &entry.second.texture);
                          return true;
                      });
    }
    const int32_t width = image.TextureWidth();
    const int32_t height = image.TextureHeight();
    if (width <= 0 || height <= 0 || width > NImage::kMaxTextureSize ||
        height > NImage::kMaxTextureSize ||
        image.pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4u)
    {
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (texture == 0)
    {
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows run bottom first as OpenGL wants them; the fourth byte of a pixel is not
    // part of the picture, so the texture keeps colour only and the picture is opaque.
    glTexImage2D(
      GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    m_images[&image] = { image.serial, image.pixels.data(), image.pixels.size(), texture };
    return texture;
}

} // namespace corvane
