#include "render/SurfaceMaterial.h"

namespace corvane
{

SurfaceMaterial HighlightMaterial()
{
    SurfaceMaterial m;
    m.SetColour(SurfaceMaterial::kDiffuse, 1.0f, 0.0f, 0.0f, 1.0f);
    m.SetColour(SurfaceMaterial::kSpecular, 0.0f, 0.0f, 0.0f, 1.0f);
    m.SetColour(SurfaceMaterial::kEmission, 0.0f, 0.0f, 0.0f, 1.0f);
    m.SetColour(SurfaceMaterial::kAmbient, 0.4f, 0.4f, 0.4f, 1.0f);
    m.shininess = 0.5f;
    m.twoSided = true;
    return m;
}

SurfaceMaterial FadeMaterial()
{
    SurfaceMaterial m;
    m.SetColour(SurfaceMaterial::kDiffuse, 0.9f, 0.95f, 1.0f, 0.16f);
    m.SetColour(SurfaceMaterial::kSpecular, 0.2f, 0.2f, 0.2f, 1.0f);
    m.SetColour(SurfaceMaterial::kEmission, 0.1f, 0.1f, 0.1f, 0.16f);
    m.SetColour(SurfaceMaterial::kAmbient, 0.4f, 0.4f, 0.4f, 0.16f);
    m.shininess = 0.5f;
    return m;
}

SurfaceMaterial BlendMaterials(const SurfaceMaterial& a, const SurfaceMaterial& b, float t)
{
    SurfaceMaterial out = a;
    for (size_t k = 0; k < 4; ++k)
    {
        for (size_t c = 0; c < 4; ++c)
        {
            out.colours[k][c] = (1.0f - t) * a.colours[k][c] + t * b.colours[k][c];
        }
    }
    return out;
}

} // namespace corvane
