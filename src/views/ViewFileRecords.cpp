#include "views/ViewFileRecords.h"

#include "views/ByteReader.h"
#include "views/ByteWriter.h"
#include "views/StringBlock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::viewfile
{
namespace
{
// Where the fields of one label layout lie; 0 marks a field the layout lacks.
struct LabelLayout
{
    size_t header;
    size_t anchor;
    size_t labelPoint;
    size_t rimPoint;
    size_t lineEnd;
    size_t normal;
    size_t fill;
    size_t text;
    size_t border;
    size_t line;
    size_t flags;
    size_t objectIndex;
    size_t textWidth;
    size_t sizePreset;
};

// Format A keeps the line colour before the border colour; B and C the other way.
constexpr LabelLayout kLayoutA{ 60, 8, 20, 0, 0, 0, 32, 36, 44, 40, 48, 52, 54, 56 };
constexpr LabelLayout kLayoutB{ 84, 8, 20, 32, 44, 0, 56, 60, 64, 68, 72, 76, 78, 80 };
constexpr LabelLayout kLayoutC{ 96, 8, 20, 32, 44, 56, 68, 72, 76, 80, 84, 88, 90, 92 };

// The largest record a u16 length can describe.
constexpr size_t kMaxRecordSize = std::numeric_limits<uint16_t>::max();

const LabelLayout& layoutOf(LabelFormat format)
{
    switch (format)
    {
        case LabelFormat::A:
            return kLayoutA;
        case LabelFormat::B:
            return kLayoutB;
        case LabelFormat::C:
            break;
    }
    return kLayoutC;
}

// The record has been checked to hold the whole header, so these reads cannot fail.
template<typename T>
T fieldAt(const ByteReader& record, size_t offset)
{
    T value{};
    record.peekAt(offset, value);
    return value;
}

std::array<double, 3> pointAt(const ByteReader& record, size_t offset)
{
    return { fieldAt<float>(record, offset),
             fieldAt<float>(record, offset + 4),
             fieldAt<float>(record, offset + 8) };
}

void writePoint(ByteWriter& out, const std::array<double, 3>& p)
{
    for (double v : p)
    {
        out.write(static_cast<float>(v));
    }
}

// Unit normal of the plane through a, b and c; zero when the points are on one line.
std::array<double, 3> planeNormal(const std::array<double, 3>& a,
                                  const std::array<double, 3>& b,
                                  const std::array<double, 3>& c)
{
    const std::array<double, 3> u{ b[0] - a[0], b[1] - a[1], b[2] - a[2] };
    const std::array<double, 3> v{ c[0] - a[0], c[1] - a[1], c[2] - a[2] };
    std::array<double, 3> n{ u[1] * v[2] - u[2] * v[1],
                             u[2] * v[0] - u[0] * v[2],
                             u[0] * v[1] - u[1] * v[0] };
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(length > 0.0) || !std::isfinite(length))
    {
        return { 0.0, 0.0, 0.0 };
    }
    for (double& x : n)
    {
        x /= length;
    }
    return n;
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
} // namespace

bool ReadCameraRecord(std::span<const uint8_t> bytes, NTransform& transform)
{
    if (bytes.size() < kCameraRecordSize)
    {
        return false;
    }
    const ByteReader record(bytes);
    for (size_t i = 0; i < 3; ++i)
    {
        transform.position[i] = fieldAt<double>(record, 8 * i);
    }
    transform.SetScale(fieldAt<double>(record, 24));
    for (size_t i = 0; i < 4; ++i)
    {
        transform.rotation[i] = fieldAt<float>(record, 48 + 4 * i);
    }
    return true;
}

std::string WriteCameraRecord(const NTransform& transform)
{
    ByteWriter out;
    for (double v : transform.position)
    {
        out.write(v);
    }
    for (int i = 0; i < 3; ++i)
    {
        out.write(transform.scale[0]);
    }
    for (float v : transform.rotation)
    {
        out.write(v);
    }
    return out.take();
}

bool ReadFocusBoxRecord(std::span<const uint8_t> bytes, NFocusBox& box)
{
    if (bytes.size() < kFocusBoxRecordSize)
    {
        return false;
    }
    const ByteReader record(bytes);
    for (size_t i = 0; i < 3; ++i)
    {
        box.min[i] = fieldAt<float>(record, 4 * i);
        box.max[i] = fieldAt<float>(record, 12 + 4 * i);
    }
    return true;
}

std::string WriteFocusBoxRecord(const NFocusBox& box)
{
    ByteWriter out;
    for (float v : box.min)
    {
        out.write(v);
    }
    for (float v : box.max)
    {
        out.write(v);
    }
    return out.take();
}

bool ReadCutPlanesRecord(std::span<const uint8_t> bytes, NCutPlanes& cut)
{
    // The u16 length at the start is not needed: the fields lie at fixed offsets.
    if (bytes.size() < kCutPlanesRecordUsed)
    {
        return false;
    }
    const ByteReader record(bytes);
    // A plane with a NaN or an infinity in it would cut away the whole model.
    for (size_t offset = 4; offset <= 28; offset += 4)
    {
        if (!std::isfinite(fieldAt<float>(record, offset)))
        {
            return false;
        }
    }
    for (size_t i = 0; i < 3; ++i)
    {
        cut.plane.point[i] = fieldAt<float>(record, 4 + 4 * i);
        cut.plane.normal[i] = fieldAt<float>(record, 16 + 4 * i);
    }
    cut.thickness = fieldAt<float>(record, 28);
    cut.planeMode = fieldAt<uint8_t>(record, 32);
    cut.cutMode = fieldAt<uint8_t>(record, 33);
    cut.RecomputeDerived();
    return true;
}

std::string WriteCutPlanesRecord(const NCutPlanes& cut)
{
    ByteWriter out;
    out.write(static_cast<uint16_t>(kCutPlanesRecordSize));
    out.write(static_cast<uint16_t>(0));
    for (float v : cut.plane.point)
    {
        out.write(v);
    }
    for (float v : cut.plane.normal)
    {
        out.write(v);
    }
    out.write(cut.thickness);
    out.write(cut.planeMode);
    out.write(cut.cutMode);
    out.writeZeros(2);
    return out.take();
}

size_t LabelHeaderSize(LabelFormat format)
{
    return layoutOf(format).header;
}

std::optional<NLabel> ReadLabelRecord(std::span<const uint8_t> bytes,
                                      LabelFormat format,
                                      size_t* recordSize)
{
    const LabelLayout& layout = layoutOf(format);
    const ByteReader whole(bytes);
    uint16_t length = 0;
    // The record's own length must cover its header and must not reach past the bytes
    // that hold it: anything else is a damaged record and is refused whole.
    if (!whole.peekAt(0, length) || length < layout.header || length > bytes.size())
    {
        return std::nullopt;
    }
    const std::span<const uint8_t> body = bytes.first(length);
    const ByteReader record(body);

    NLabel label(NLabel::kModel);
    label.anchor = pointAt(record, layout.anchor);
    label.labelPoint = pointAt(record, layout.labelPoint);
    if (layout.rimPoint != 0)
    {
        label.rimPoint = pointAt(record, layout.rimPoint);
        label.lineEnd = pointAt(record, layout.lineEnd);
    }
    if (layout.normal != 0)
    {
        // Every label of this layout keeps its normal: model labels need it for the
        // facing test as much as circle labels need it for their plane.
        label.normal = pointAt(record, layout.normal);
    }
    label.style.fillColour = fieldAt<uint32_t>(record, layout.fill);
    label.style.textColour = fieldAt<uint32_t>(record, layout.text);
    label.style.borderColour = fieldAt<uint32_t>(record, layout.border);
    label.style.lineColour = fieldAt<uint32_t>(record, layout.line);
    label.style.flags = fieldAt<uint32_t>(record, layout.flags);
    label.objectIndex = fieldAt<int16_t>(record, layout.objectIndex);
    label.textWidth = fieldAt<int16_t>(record, layout.textWidth);
    label.style.sizePreset = fieldAt<uint8_t>(record, layout.sizePreset);
    label.style.textLines = ReadWideStringBlock(body.subspan(layout.header), kMaxLabelLines);
    label.loaded = 1;

    const bool circleFlag = (label.style.flags & NLabelStyle::kCircleLabel) != 0;
    switch (format)
    {
        case LabelFormat::A:
            // The oldest labels had no facing: they show whichever way the model turns.
            label.style.flags |= NLabelStyle::kShowAlways;
            label.circle = 0;
            break;
        case LabelFormat::B:
            label.circle = circleFlag ? 1 : 0;
            if (circleFlag)
            {
                label.normal = planeNormal(label.anchor, label.labelPoint, label.lineEnd);
            }
            break;
        case LabelFormat::C:
            if (circleFlag)
            {
                label.kind = NLabel::kCircle;
            }
            else if ((label.style.flags & NLabelStyle::kScreenLabel) != 0)
            {
                label.kind = NLabel::kScreen;
            }
            label.circle = circleFlag ? 1 : 0;
            break;
    }
    if (label.circle != 0)
    {
        label.ComputeCircle();
    }
    if (recordSize != nullptr)
    {
        *recordSize = length;
    }
    return label;
}

std::string WriteLabelRecord(const NLabel& label)
{
    const LabelLayout& layout = kLayoutC;
    NStringArray lines = label.style.textLines;
    // Every line costs its zero unit even when cut to nothing, so with very many lines
    // cutting characters is not enough (and the u16 length would wrap, describing a
    // different record than the one written): the lines that fit whole are kept, the
    // first one that does not is cut to the room left, and the rest are dropped.
    const size_t room = kMaxRecordSize - layout.header;
    size_t used = 0;
    size_t kept = 0;
    for (; kept < lines.size(); ++kept)
    {
        const size_t cost = WideStringBlockSize({ lines[kept] });
        if (used + cost > room)
        {
            break;
        }
        used += cost;
    }
    if (kept < lines.size())
    {
        lines.resize(used + 2 <= room ? kept + 1 : kept);
    }
    FitWideStringBlock(lines, room, 0);
    const std::string block = WriteWideStringBlock(lines);

    ByteWriter out;
    out.write(static_cast<uint16_t>(layout.header + block.size()));
    out.write(static_cast<uint16_t>(0));
    out.write(static_cast<int32_t>(layout.header - 4));
    writePoint(out, label.anchor);
    writePoint(out, label.labelPoint);
    writePoint(out, label.rimPoint);
    writePoint(out, label.lineEnd);
    writePoint(out, label.normal);
    out.write(label.style.fillColour);
    out.write(label.style.textColour);
    out.write(label.style.borderColour);
    out.write(label.style.lineColour);
    out.write(static_cast<uint32_t>(label.style.flags & ~NLabelStyle::kShorten));
    out.write(label.objectIndex);
    out.write(label.textWidth);
    out.write(label.style.sizePreset);
    out.writeZeros(layout.header - out.size());
    out.writeBytes(block);
    return out.take();
}

std::optional<NLink> ReadBookmarkRecord(std::span<const uint8_t> bytes)
{
    const ByteReader whole(bytes);
    uint16_t length = 0;
    if (!whole.peekAt(0, length) || length < kBookmarkHeaderSize || length > bytes.size())
    {
        return std::nullopt;
    }
    NLink link;
    whole.peekAt(8, link.identifier);
    NStringArray strings =
      ReadWideStringBlock(bytes.subspan(kBookmarkHeaderSize, length - kBookmarkHeaderSize));
    if (!strings.empty())
    {
        link.related = std::move(strings.back());
        strings.pop_back();
    }
    // The block holds texts 1..5 first and text 0 sixth; anything further is not ours.
    for (size_t i = 0; i < strings.size() && i < NLink::kTextCount; ++i)
    {
        link.texts[(i + 1) % NLink::kTextCount] = std::move(strings[i]);
    }
    return link;
}

std::string WriteBookmarkRecord(const NLink& link)
{
    NStringArray strings;
    for (size_t i = 1; i <= NLink::kTextCount; ++i)
    {
        strings.push_back(link.texts[i % NLink::kTextCount]);
    }
    strings.push_back(link.related);
    // The folder name stays whole while the texts can make room for it. A folder name
    // longer than a whole record is cut instead (and the texts kept): a length that
    // wrapped would describe a different record than the one written.
    NStringArray fitted = strings;
    if (FitWideStringBlock(fitted, kMaxRecordSize - kBookmarkHeaderSize, 1))
    {
        strings = std::move(fitted);
    }
    else
    {
        FitWideStringBlock(strings, kMaxRecordSize - kBookmarkHeaderSize, 0);
    }
    const std::string block = WriteWideStringBlock(strings);

    ByteWriter out;
    out.write(static_cast<uint16_t>(kBookmarkHeaderSize + block.size()));
    out.write(static_cast<uint16_t>(0));
    out.write(static_cast<int32_t>(8));
    out.write(link.identifier);
    out.writeBytes(block);
    return out.take();
}

bool FitWideStringBlock(NStringArray& strings, size_t maxBytes, size_t keepLast)
{
    for (std::u16string& s : strings)
    {
        std::erase(s, u'\0'); // never written, so never counted
    }
    size_t size = WideStringBlockSize(strings);
    const size_t cuttable = strings.size() > keepLast ? strings.size() - keepLast : 0;
    for (size_t i = cuttable; i > 0 && size > maxBytes; --i)
    {
        std::u16string& s = strings[i - 1];
        const size_t excessUnits = (size - maxBytes + 1) / 2;
        size_t keep = s.size() > excessUnits ? s.size() - excessUnits : 0;
        if (keep > 0 && isHighSurrogate(s[keep - 1]))
        {
            --keep;
        }
        size -= (s.size() - keep) * 2;
        s.resize(keep);
    }
    return size <= maxBytes;
}

} // namespace corvane::viewfile
