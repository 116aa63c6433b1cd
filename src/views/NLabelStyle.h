#pragma once

#include "core/NStringArray.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvane
{

// Colours are 0x00BBGGRR: red in the lowest byte.
using NColour = uint32_t;

// Appearance and text of one label.
struct NLabelStyle
{
    // Style flags.
    static constexpr uint32_t kShorten = 0x1; // run-time only, cleared when written
    static constexpr uint32_t kBorder = 0x4;
    static constexpr uint32_t kTransparent = 0x8;
    static constexpr uint32_t kHidden = 0x10; // only the leader line is drawn
    static constexpr uint32_t kCentred = 0x20;
    static constexpr uint32_t kAlwaysOnTop = 0x40;
    static constexpr uint32_t kOmitLine = 0x80;
    static constexpr uint32_t kPointerSpot = 0x100;
    static constexpr uint32_t kPointerArrow = 0x200;
    static constexpr uint32_t kHighlighted = 0x400;
    static constexpr uint32_t kScreenLabel = 0x800;
    static constexpr uint32_t kCircleLabel = 0x1000;
    static constexpr uint32_t kShowAlways = 0x2000;
    static constexpr uint32_t kShowAlwaysByProgram = 0x4000;
    static constexpr uint32_t kRightAligned = 0x8000;
    static constexpr uint32_t kStipple = 0x10000;
    static constexpr uint32_t kPointerMask = kPointerSpot | kPointerArrow;
    static constexpr uint32_t kAlignmentMask = kCentred | kRightAligned;

    static constexpr NColour kDefaultHighlightColour = 0xA0A0A0;

    // The text box on the screen (left, top, right, bottom), computed when drawn;
    // boxValid says whether it has been computed.
    std::array<int32_t, 4> boxRect{ 0, 0, 0, 0 };
    bool boxValid = false;
    uint32_t flags = 0;
    // One of the renderer's three label size presets.
    uint8_t sizePreset = 0;
    NStringArray textLines;
    // Projected position of the label point.
    std::array<int32_t, 2> screenPosition{ 0, 0 };
    NColour fillColour = 0;
    NColour textColour = 0;
    NColour borderColour = 0;
    NColour lineColour = 0;
    // Replaces the four colours while kHighlighted is set.
    NColour highlightColour = kDefaultHighlightColour;
    // Widest measured line, -1 when not measured, and one measured width per line.
    float lineHeightCache = -1.0f;
    std::vector<float> lineWidthCache;

    // Drops the measurements and the box so that the next drawing recomputes them.
    void InvalidateMeasurements();

    bool operator==(const NLabelStyle& other) const = default;
};

} // namespace corvane
