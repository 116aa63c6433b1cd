#pragma once

#include "views/NLabelStyle.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane
{

// One annotation of a view: a text box on the screen, a text box with a leader line to
// a point of the model, or a circle drawn on the model.
struct NLabel
{
    // Label kinds.
    static constexpr int32_t kScreen = 1;
    static constexpr int32_t kModel = 2;
    static constexpr int32_t kCircle = 4;

    static constexpr int kCircleOutlinePoints = 64;
    static constexpr float kDefaultDepth = 0.96f;

    // Creates a label of the kind with its style copied from the kind's default style;
    // a circle label also gets style flag kCircleLabel, a model label loses it.
    explicit NLabel(int32_t kind = kModel);

    int32_t kind = kModel;
    uint8_t circle = 0;
    // Direction the label faces; for circle labels the circle's plane normal.
    std::array<double, 3> normal{ 0.0, 0.0, 0.0 };
    // The model point the label refers to; for screen labels the position in the
    // window as an offset from its centre in units of its smaller side.
    std::array<double, 3> anchor{ 0.0, 0.0, 0.0 };
    // Where the text box stands.
    std::array<double, 3> labelPoint{ 0.0, 0.0, 0.0 };
    // Second point of a circle label's construction plane.
    std::array<double, 3> lineEnd{ 0.0, 0.0, 0.0 };
    // A point on the circle.
    std::array<double, 3> rimPoint{ 0.0, 0.0, 0.0 };
    double radius = 0.0;
    float depth = kDefaultDepth;
    int16_t objectIndex = -1;
    int16_t textWidth = 120;
    int16_t stipplePattern = 0x5555;
    // Leader line width in a full-size window and in a thumbnail.
    std::array<float, 2> lineWidths{ 2.0f, 1.4f };
    int32_t shown = 1;
    uint8_t loaded = 0;
    uint8_t marked = 0;
    NLabelStyle style;
    // Computed outline of a circle label in model coordinates (around the anchor):
    // kCircleOutlinePoints points, or empty.
    std::vector<std::array<double, 3>> circleOutline;

    bool IsScreenLabel() const
    {
        return kind == kScreen;
    }

    // Text from lines, trailing empty lines removed.
    void SetText(const NStringArray& lines);
    // The text becomes this one line.
    void SetText(const std::u16string& line);

    // Radius = |rim - anchor| and the 64-point outline around the anchor in the plane
    // whose normal is the label normal, stored in circleOutline.
    void ComputeCircle();
    // The outline ComputeCircle stores, without storing it: model points around the
    // anchor, drawn as they stand.
    std::vector<std::array<double, 3>> CircleOutline() const;

    bool operator==(const NLabel& other) const = default;
};

// The program keeps two default styles, one for screen labels and one for model and
// circle labels; a new label copies the one of its kind.
NLabelStyle& DefaultLabelStyle(int32_t kind);
// The default style of a kind as the program starts with it.
NLabelStyle InitialLabelStyle(int32_t kind);
// Puts both default styles back to their initial values.
void ResetDefaultLabelStyles();
// After a label was edited and confirmed: its flags and four colours become the
// default of its kind, so the next label of that kind looks the same.
void AdoptAsDefaultStyle(const NLabel& label);

// The facing test: the label normal turned into eye coordinates by the view rotation
// faces the viewer when its z component is below -0.8 (within about 37 degrees).
bool LabelFacesViewer(const std::array<double, 3>& normal, const std::array<float, 4>& rotation);

// The window pixel of one coordinate of a screen label: labels store their place as an
// offset from the window centre in units of the window's shorter side. The coordinate
// comes from a view file and may be huge or not a number; converting such a value to
// an integer directly is undefined, so it is clamped to the integer range first (not a
// number gives 0).
int32_t ScreenLabelPixel(double coordinate, double unit, int32_t size);

} // namespace corvane
