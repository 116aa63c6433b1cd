#pragma once

#include "model/NMaterial.h"
#include "model/NSystemTable.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvane
{

// One row of the system colour table: a band of hues for the groups of one body system.
struct SystemColourRow
{
    uint32_t mask;
    float hueStart; // degrees
    float hueWidth; // degrees
    float saturation;
    float value;
    float specular; // grey level of the specular colour
};

inline constexpr uint32_t kMaskSkin = 1;
inline constexpr uint32_t kMaskSkel = 2;
inline constexpr uint32_t kMaskTeeth = 4;
inline constexpr uint32_t kMaskCart = 8;
inline constexpr uint32_t kMaskMusc = 16;
inline constexpr uint32_t kMaskLiga = 32;
inline constexpr uint32_t kMaskArte = 64;
inline constexpr uint32_t kMaskVene = 128;
inline constexpr uint32_t kMaskNerv = 256;
inline constexpr uint32_t kMaskBrai = 512;
inline constexpr uint32_t kMaskLymp = 1024;

// The 19 system rows in stored order (row 0 is the fallback for masks without a row).
const std::array<SystemColourRow, 19>& SystemColourTable();
// The row used for the colourised set: the whole colour circle.
const SystemColourRow& ColouriseRow();
// The first row whose mask equals the given one, row 0 when none does.
const SystemColourRow& SystemColourRowFor(uint32_t mask);

// Position of the highest set bit; 0 for the masks 0 and 1.
int SystemIndexOfMask(uint32_t mask);

// Whether objects of this system index keep their catalog material (skin, and lymph up
// to ears) instead of a generated colour.
bool KeepsCatalogMaterial(int systemIndex);

// The emphasis system of a scene whose objects' masks OR to `present`: the last of
// SKEL, BRAI, NERV, ARTE, VENE, LYMP, LIGA, MUSC that is present; SKEL when none is.
uint32_t EmphasisSystem(uint32_t present);

// The classic linear congruential generator (state × 214013 + 2531011), 15-bit output.
class ColourRandom
{
  public:
    explicit ColourRandom(uint32_t seed)
      : m_state(seed)
    {
    }
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

  private:
    uint32_t m_state;
};

// Where each of n generated colours goes among the n new entries: the identity for
// n ≤ 2, otherwise a permutation seeded with 1 so that neighbouring groups get distant
// hues, identical on every run.
std::vector<int> PlacementPermutation(int n);

// Hexcone conversion; hue in degrees (0 … 360), saturation and value in 0 … 1.
std::array<float, 3> HsvToRgb(float hue, float saturation, float value);

// Appends n materials for the system `mask` to `target`; `vary` takes the colours from
// the whole circle, `shift` (a setting) spreads them over the system's band even in the
// natural set.
void GenerateSystemColours(uint32_t mask,
                           int n,
                           bool vary,
                           int shift,
                           std::vector<NMaterial>& target);

} // namespace corvane
