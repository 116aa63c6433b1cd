#pragma once

#include <cstdint>
#include <span>

namespace corvane
{

// What lies under a pixel.
struct NPickResult
{
    static constexpr int kNothing = 0;
    static constexpr int kObject = 1;
    static constexpr int kLabel = 2;

    int kind = kNothing;
    int index = -1;     // loaded-object index, or label index in the scene's list
    float depth = 1.0f; // window depth of the hit, or the label's competing value

    bool operator==(const NPickResult&) const = default;
};

// Names loaded on the selection name stack while drawing.
inline constexpr uint32_t kBackgroundName = 400000;
inline constexpr uint32_t kNoName = 0xFFFFFFFFu;
inline constexpr int kSelectionBufferSize = 10000;

struct ObjectHit
{
    int index = -1;     // loaded-object index, −1 for none
    float depth = 1.0f; // nearest minimum depth / 2^32
    uint32_t rawDepth = 0xFFFFFFFFu;
};

// Walks selection hit records (name count n, minimum depth, maximum depth, n names):
// every name that is positive as a signed value and lies in 1 … objectCount names
// loaded object name − 1; the smallest minimum depth wins and an equal depth keeps the
// earlier record. A negative hit count (buffer overflow) or a truncated record gives
// nothing.
ObjectHit NearestObjectHit(std::span<const uint32_t> buffer, int hitCount, int objectCount);

// The label's value when it competes with an object hit: −1 for labels always on top
// (style bits 0x10 or 0x40), otherwise minus its stored depth.
float LabelCompetingValue(uint32_t styleFlags, float labelDepth);
// The combined answer: a hit label wins when its value ≤ the object depth.
NPickResult CombinePick(const ObjectHit& object, int labelIndex, float labelValue);

// The pick matrix centre and size for a rectangle (x0, y0, x1, y1) in window pixels
// with y down, in a viewport of the given height (y up).
struct PickRegion
{
    double centreX, centreY, width, height;
};
PickRegion PickRegionFor(int x0, int y0, int x1, int y1, int viewportHeight);

} // namespace corvane
