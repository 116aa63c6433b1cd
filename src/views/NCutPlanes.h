#pragma once

#include <array>
#include <cstdint>

namespace corvane
{

struct NPlane
{
    std::array<float, 3> normal{ 0.0f, 0.0f, 0.0f };
    std::array<float, 3> point{ 0.0f, 0.0f, 0.0f };

    bool operator==(const NPlane& other) const = default;
};

// The cut plane settings of a view: one defining plane and the planes derived from
// it for drawing (one plane, or a slab of two facing planes).
struct NCutPlanes
{
    static constexpr uint8_t kModeOnePlane = 0;
    static constexpr uint8_t kModeSlab = 1;

    NPlane plane;
    std::array<NPlane, 2> derived{};
    int32_t activeCount = 1;
    uint8_t planeMode = kModeOnePlane;
    float thickness = 1.0f;
    uint8_t cutMode = 0;

    void Reset();
    // Mode 0: derived[0] = plane, one active plane. Mode 1: both start as the plane,
    // the second reversed, each point moved by -(thickness / 2) x its own normal, two
    // active planes. Other modes leave the derived planes alone.
    void RecomputeDerived();

    bool operator==(const NCutPlanes& other) const = default;
};

} // namespace corvane
