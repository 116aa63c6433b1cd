#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane
{

// A lighting material: four RGBA colours, shininess, a two-sided flag and an optional
// texture. The transparency is 1 - diffuse alpha.
struct NMaterial
{
    enum Colour
    {
        kDiffuse = 0,
        kSpecular = 1,
        kEmission = 2,
        kAmbient = 3,
    };

    std::u16string name;
    std::array<std::array<float, 4>, 4> colours{ {
      { 0.785f, 0.8f, 0.812f, 1.0f }, // diffuse
      { 0.5f, 0.5f, 0.5f, 1.0f },     // specular
      { 0.0f, 0.0f, 0.0f, 1.0f },     // emission
      { 0.8f, 0.8f, 0.9f, 1.0f },     // ambient
    } };
    float shininess = 1.0f; // 0..1; the renderer uses shininess * 128
    // Two factors carried along with the material and not used for drawing.
    std::array<float, 2> factors{ 1.0f, 0.2f };
    std::u16string textureName;
    int32_t textureId = 0; // 0: no texture
    uint8_t twoSided = 0;

    // k: one of Colour.
    void SetColour(int k, float r, float g, float b, float a);
    void SetTexture(std::u16string textureName);
    // Each colour float becomes (1 - t) * own + t * other's.
    void Blend(const NMaterial& other, float t);
    float Transparency() const
    {
        return 1.0f - colours[kDiffuse][3];
    }

    bool operator==(const NMaterial&) const = default;
};

using NMaterialList = std::vector<NMaterial>;

// Size in bytes of one record of the shipped material table.
constexpr size_t kMaterialRecordSize = 184;
constexpr size_t kMaterialNameBytes = 64;
constexpr size_t kMaterialTextureBytes = 67;
// Number of records of the shipped material table.
constexpr int kShippedMaterialCount = 16;

// One record of the shipped material table, 184 bytes little-endian:
// ambient, diffuse, specular, emission RGB (f32 x 3 each), alpha for all four,
// two-sided flag, NUL-terminated name (64 bytes), NUL-terminated texture name (67 bytes).
struct NMaterialRecord
{
    std::array<float, 3> ambient{};
    std::array<float, 3> diffuse{};
    std::array<float, 3> specular{};
    std::array<float, 3> emission{};
    float alpha = 1.0f;
    uint8_t twoSided = 0;
    std::string name;        // at most 63 bytes are stored
    std::string textureName; // at most 66 bytes are stored

    bool operator==(const NMaterialRecord&) const = default;
};

void EncodeMaterialRecord(const NMaterialRecord& record, uint8_t* out184);
// Texts end at the first NUL or at the end of their field, whichever comes first.
NMaterialRecord DecodeMaterialRecord(const uint8_t* in184);

// The catalog's material for a shipped record: the record's alpha in all four colours;
// two-sided forced off for the solar-panel materials "pan_cels", "pan_celback" and
// "solar_cells" (any case). Texture identifiers stay 0: textures are named, not loaded.
NMaterial MaterialFromRecord(const NMaterialRecord& record);

} // namespace corvane
