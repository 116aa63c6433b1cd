#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace corvane
{

// A lighting material as the renderer applies it: four RGBA colours, shininess in 0 … 1
// (applied as shininess × 128), a two-sided flag and an optional texture. The catalog's
// material converts into this record one to one; colour sets generate them directly.
struct SurfaceMaterial
{
    enum ColourIndex
    {
        kDiffuse = 0,
        kSpecular = 1,
        kEmission = 2,
        kAmbient = 3
    };

    std::array<std::array<float, 4>, 4> colours{{
        {0.785f, 0.8f, 0.812f, 1.0f}, // diffuse
        {0.5f, 0.5f, 0.5f, 1.0f},     // specular
        {0.0f, 0.0f, 0.0f, 1.0f},     // emission
        {0.8f, 0.8f, 0.9f, 1.0f},     // ambient
    }};
    float shininess = 1.0f;
    bool twoSided = false;
    int32_t textureId = 0;
    std::string textureName;

    const std::array<float, 4>& Diffuse() const
    {
        return colours[kDiffuse];
    }
    void SetColour(int k, float r, float g, float b, float a)
    {
        colours[static_cast<size_t>(k)] = {r, g, b, a};
    }
    // Opaque only when the diffuse alpha is exactly 1: 0.999 already goes to the
    // transparent pass.
    bool IsOpaque() const
    {
        return colours[kDiffuse][3] == 1.0f;
    }
    float Transparency() const
    {
        return 1.0f - colours[kDiffuse][3];
    }
    bool operator==(const SurfaceMaterial& other) const = default;
};

// The material of highlighted objects (a picked group): opaque red, two-sided.
SurfaceMaterial HighlightMaterial();
// The material ghosts and fading objects blend towards.
SurfaceMaterial FadeMaterial();
// Each of the 16 colour floats becomes (1 − t) × a + t × b; everything else from a.
SurfaceMaterial BlendMaterials(const SurfaceMaterial& a, const SurfaceMaterial& b, float t);

} // namespace corvane
