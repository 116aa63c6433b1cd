#include "render/RenderMaterials.h"

namespace corvane
{

NMaterial HighlightMaterial()
{
    NMaterial m;
    m.SetColour(NMaterial::kDiffuse, 1.0f, 0.0f, 0.0f, 1.0f);
    m.SetColour(NMaterial::kSpecular, 0.0f, 0.0f, 0.0f, 1.0f);
    m.SetColour(NMaterial::kEmission, 0.0f, 0.0f, 0.0f, 1.0f);
    m.SetColour(NMaterial::kAmbient, 0.4f, 0.4f, 0.4f, 1.0f);
    m.shininess = 0.5f;
    m.twoSided = 1;
    return m;
}

NMaterial FadeMaterial()
{
    NMaterial m;
    m.SetColour(NMaterial::kDiffuse, 0.9f, 0.95f, 1.0f, 0.16f);
    m.SetColour(NMaterial::kSpecular, 0.2f, 0.2f, 0.2f, 1.0f);
    m.SetColour(NMaterial::kEmission, 0.1f, 0.1f, 0.1f, 0.16f);
    m.SetColour(NMaterial::kAmbient, 0.4f, 0.4f, 0.4f, 0.16f);
    return m;
}

} // namespace corvane
