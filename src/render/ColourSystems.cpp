#include "render/ColourSystems.h"

#include <cmath>

namespace corvane
{

const std::array<SystemColourRow, 19>& SystemColourTable()
{
    static const std::array<SystemColourRow, 19> table{ {
      { 2, 40, 20, 0.3f, 0.87f, 0 },        // SKEL
      { 16, 340, 40, 0.45f, 0.82f, 0 },     // MUSC
      { 4, 0, 0, 0, 0.9f, 0 },              // TEETH
      { 8, 220, 40, 0.1f, 0.92f, 0 },       // CART
      { 32, 20, 40, 0.2f, 0.75f, 0 },       // LIGA
      { 64, 0, 10, 0.65f, 0.85f, 0 },       // ARTE
      { 128, 220, 10, 0.65f, 0.85f, 0 },    // VENE
      { 256, 30, 20, 0.15f, 0.85f, 0 },     // NERV
      { 512, 30, 20, 0.15f, 0.85f, 0 },     // BRAI
      { 1024, 50, 20, 0.15f, 0.85f, 0 },    // LYMP
      { 2048, 80, 20, 0.15f, 0.85f, 0 },    // CARD
      { 16384, 100, 20, 0.15f, 0.85f, 0 },  // KIDN
      { 4096, 120, 20, 0.15f, 0.85f, 0 },   // MAMM
      { 8192, 140, 20, 0.15f, 0.85f, 0 },   // DIGE
      { 32768, 160, 20, 0.15f, 0.85f, 0 },  // LIVE
      { 65536, 180, 20, 0.15f, 0.85f, 0 },  // RESP
      { 131072, 200, 20, 0.15f, 0.85f, 0 }, // REPR
      { 262144, 220, 20, 0.15f, 0.85f, 0 }, // EYES
      { 524288, 240, 20, 0.15f, 0.85f, 0 }, // EARS
    } };
    return table;
}

const SystemColourRow& ColouriseRow()
{
    static const SystemColourRow row{ 0, 0, 360, 0.48f, 0.8f, 0.1f };
    return row;
}

const SystemColourRow& SystemColourRowFor(uint32_t mask)
{
    for (const SystemColourRow& row : SystemColourTable())
    {
        if (row.mask == mask)
        {
            return row;
        }
    }
    return SystemColourTable()[0];
}

int SystemIndexOfMask(uint32_t mask)
{
    int index = 0;
    for (int bit = 31; bit > 0; --bit)
    {
        if ((mask >> bit) & 1u)
        {
            index = bit;
            break;
        }
    }
    return index;
}

bool KeepsCatalogMaterial(int systemIndex)
{
    return systemIndex == 0 || systemIndex >= SystemIndexOfMask(kMaskLymp);
}

uint32_t EmphasisSystem(uint32_t present)
{
    static const uint32_t order[] = { kMaskSkel, kMaskBrai, kMaskNerv, kMaskArte,
                                      kMaskVene, kMaskLymp, kMaskLiga, kMaskMusc };
    uint32_t emphasis = kMaskSkel;
    for (uint32_t mask : order)
    {
        if (present & mask)
        {
            emphasis = mask;
        }
    }
    return emphasis;
}

std::vector<int> PlacementPermutation(int n)
{
    std::vector<int> placement(static_cast<size_t>(n > 0 ? n : 0));
    if (n <= 2)
    {
        for (int x = 0; x < n; ++x)
        {
            placement[static_cast<size_t>(x)] = x;
        }
        return placement;
    }
    for (int& p : placement)
    {
        p = -1;
    }
    ColourRandom random(1);
    for (int e = n - 1; e >= 0; --e)
    {
        int x = random.Next() % n;
        while (placement[static_cast<size_t>(x)] != -1)
        {
            x = (x + 1) % n;
        }
        placement[static_cast<size_t>(x)] = e;
    }
    return placement;
}

std::array<float, 3> HsvToRgb(float hue, float saturation, float value)
{
    if (saturation <= 0.0f)
    {
        return { value, value, value };
    }
    const float h = hue / 60.0f;
    const int sector = static_cast<int>(std::floor(h));
    const float f = h - static_cast<float>(sector);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (((sector % 6) + 6) % 6)
    {
        case 0:
            return { value, t, p };
        case 1:
            return { q, value, p };
        case 2:
            return { p, value, t };
        case 3:
            return { p, q, value };
        case 4:
            return { t, p, value };
        default:
            return { value, p, q };
    }
}

void GenerateSystemColours(uint32_t mask,
                           int n,
                           bool vary,
                           int shift,
                           std::vector<NMaterial>& target)
{
    if (n <= 0)
    {
        return;
    }
    const SystemColourRow& row = vary ? ColouriseRow() : SystemColourRowFor(mask);
    const std::vector<int> placement = PlacementPermutation(n);
    std::vector<NMaterial> fresh(static_cast<size_t>(n));
    const bool spread = shift != 0 || vary;
    for (int g = 0; g < n; ++g)
    {
        float hue = row.hueStart +
                    (spread ? (static_cast<float>(g) + 0.4f) * row.hueWidth / static_cast<float>(n)
                            : row.hueWidth * 0.5f);
        if (hue >= 360.0f)
        {
            hue -= 360.0f;
        }
        const std::array<float, 3> rgb = HsvToRgb(hue, row.saturation, row.value);
        NMaterial m;
        m.SetColour(NMaterial::kDiffuse, rgb[0], rgb[1], rgb[2], 1.0f);
        m.SetColour(NMaterial::kSpecular, row.specular, row.specular, row.specular, 1.0f);
        m.SetColour(NMaterial::kAmbient, rgb[0] / 2, rgb[1] / 2, rgb[2] / 2, 1.0f);
        m.twoSided = 1;
        fresh[static_cast<size_t>(placement[static_cast<size_t>(g)])] = m;
    }
    target.insert(target.end(), fresh.begin(), fresh.end());
}

} // namespace corvane
