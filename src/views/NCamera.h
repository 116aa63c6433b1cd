#pragma once

#include "views/NFocusBox.h"
#include "views/NTransform.h"

namespace corvane
{

// A transform and the box it frames.
struct NCamera
{
    NTransform transform;
    NFocusBox focusBox;

    // Transform reset with kResetAll, box back to its default.
    void Reset();
    static NCamera Interpolate(const NCamera& a, const NCamera& b, double t);

    bool operator==(const NCamera& other) const = default;
};

} // namespace corvane
