#include "model/NMaterial.h"

#include "core/Utf.h"
#include "model/LittleEndian.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace corvane
{

void NMaterial::SetColour(int k, float r, float g, float b, float a)
{
    // Checked in every build: a wrong colour number would write outside the material.
    if (k < 0 || k >= 4)
    {
        std::fprintf(stderr, "NMaterial::SetColour(): expected a colour 0..3, got %d\n", k);
        std::abort();
    }
    colours[static_cast<size_t>(k)] = { r, g, b, a };
}

void NMaterial::SetTexture(std::u16string name)
{
    textureName = std::move(name);
}

void NMaterial::Blend(const NMaterial& other, float t)
{
    for (size_t k = 0; k < 4; ++k)
    {
        for (size_t c = 0; c < 4; ++c)
        {
            colours[k][c] = (1.0f - t) * colours[k][c] + t * other.colours[k][c];
        }
    }
}

namespace
{

void putText(uint8_t* out, size_t width, const std::string& text)
{
    std::memset(out, 0, width);
    std::memcpy(out, text.data(), std::min(text.size(), width - 1));
}

std::string getText(const uint8_t* in, size_t width)
{
    const auto* begin = reinterpret_cast<const char*>(in);
    return std::string(begin, strnlen(begin, width));
}

bool equalsIgnoringCase(const std::string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
    {
        return false;
    }
    for (size_t i = 0; i < n; ++i)
    {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
        {
            return false;
        }
    }
    return true;
}

void putRgb(uint8_t* out, const std::array<float, 3>& rgb)
{
    for (size_t k = 0; k < 3; ++k)
    {
        le::putF32(out + 4 * k, rgb[k]);
    }
}

std::array<float, 3> getRgb(const uint8_t* in)
{
    return { le::getF32(in), le::getF32(in + 4), le::getF32(in + 8) };
}

} // namespace

void EncodeMaterialRecord(const NMaterialRecord& r, uint8_t* out)
{
    putRgb(out + 0, r.ambient);
    putRgb(out + 12, r.diffuse);
    putRgb(out + 24, r.specular);
    putRgb(out + 36, r.emission);
    le::putF32(out + 48, r.alpha);
    out[52] = r.twoSided;
    putText(out + 53, kMaterialNameBytes, r.name);
    putText(out + 117, kMaterialTextureBytes, r.textureName);
}

NMaterialRecord DecodeMaterialRecord(const uint8_t* in)
{
    NMaterialRecord r;
    r.ambient = getRgb(in + 0);
    r.diffuse = getRgb(in + 12);
    r.specular = getRgb(in + 24);
    r.emission = getRgb(in + 36);
    r.alpha = le::getF32(in + 48);
    r.twoSided = in[52];
    r.name = getText(in + 53, kMaterialNameBytes);
    r.textureName = getText(in + 117, kMaterialTextureBytes);
    return r;
}

NMaterial MaterialFromRecord(const NMaterialRecord& r)
{
    NMaterial m;
    const auto colour = [&](int k, const std::array<float, 3>& rgb)
    { m.SetColour(k, rgb[0], rgb[1], rgb[2], r.alpha); };
    colour(NMaterial::kAmbient, r.ambient);
    colour(NMaterial::kDiffuse, r.diffuse);
    colour(NMaterial::kSpecular, r.specular);
    colour(NMaterial::kEmission, r.emission);
    m.twoSided = r.twoSided;
    for (const char* solar : { "pan_cels", "pan_celback", "solar_cells" })
    {
        if (equalsIgnoringCase(r.name, solar))
        {
            m.twoSided = 0;
        }
    }
    // The table's texts are 8-bit in the Western code page.
    m.name = fromWindows1252(r.name);
    m.SetTexture(fromWindows1252(r.textureName));
    return m;
}

} // namespace corvane
