#pragma once

#include "core/NStringArray.h"

#include <cstdint>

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

    // What a drawing computes (where the box landed, what it measured, whether the
    // label was visible) belongs to the window that drew it, never to this record:
    // drawing a view must not change what it saves or how it compares.
    uint32_t flags = 0;
    // One of the renderer's three label size presets, as the view file stores it.
    uint8_t sizePreset = 0;
    NStringArray textLines;
    NColour fillColour = 0;
    NColour textColour = 0;
    NColour borderColour = 0;
    NColour lineColour = 0;
    // Replaces the four colours while kHighlighted is set.
    NColour highlightColour = kDefaultHighlightColour;

    bool operator==(const NLabelStyle& other) const = default;
};

} // namespace corvane
