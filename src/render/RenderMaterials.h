#pragma once

#include "model/NMaterial.h"

namespace corvane
{

// The material of highlighted objects (a picked group): opaque red, two-sided.
NMaterial HighlightMaterial();
// The material that ghosts and fading objects blend towards.
NMaterial FadeMaterial();

// A material is opaque only when its diffuse alpha is exactly 1: 0.999 already belongs
// to the transparent pass.
inline bool IsOpaque(const NMaterial& m)
{
    return m.colours[NMaterial::kDiffuse][3] == 1.0f;
}

} // namespace corvane
