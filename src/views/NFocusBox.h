#pragma once

#include <array>

namespace corvane
{

// The axis-aligned box the camera frames. A box whose maximum is nowhere above its
// minimum is empty: it is not stored in view files and a union ignores it.
struct NFocusBox
{
    std::array<float, 3> min{ -0.5f, -0.5f, -0.5f };
    std::array<float, 3> max{ 0.5f, 0.5f, 0.5f };

    // The empty box that unions start from: min 1000000 and max -1000000 on every axis.
    static NFocusBox Empty();

    void Reset();
    bool IsEmpty() const;
    // This box becomes the union of itself and other; an empty box takes no part.
    void Unite(const NFocusBox& other);
    // Corners interpolated linearly (the same as interpolating centre and size).
    static NFocusBox Interpolate(const NFocusBox& a, const NFocusBox& b, double t);

    bool operator==(const NFocusBox& other) const = default;
};

} // namespace corvane
