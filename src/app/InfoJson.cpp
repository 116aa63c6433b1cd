#include "app/InfoJson.h"

#include "core/Utf.h"
#include "model/NCatalogSummary.h"
#include "views/NViewState.h"

#include <array>
#include <charconv>
#include <cmath>

namespace corvane::app
{
namespace
{
// Whole numbers print without a fraction ("2", not "2.0"); others in the shortest form
// that reads back to the same double.
Json number(double value)
{
    if (!std::isfinite(value))
    {
        return nullptr;
    }
    constexpr double kExactIntegers = 9007199254740992.0; // 2^53
    if (value == std::trunc(value) && std::abs(value) < kExactIntegers &&
        !(value == 0.0 && std::signbit(value)))
    {
        return static_cast<int64_t>(value);
    }
    return value;
}

// A float as the shortest decimal that reads back to it ("0.1", not the float's exact
// binary value 0.100000001490116…).
Json number(float value)
{
    if (!std::isfinite(value))
    {
        return nullptr;
    }
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double shortest = value;
    std::from_chars(text.data(), written.ptr, shortest);
    return number(shortest);
}

Json text(std::u16string_view value)
{
    return toUtf8(value);
}

template<typename T, size_t N>
Json numbers(const std::array<T, N>& values)
{
    Json out = Json::array();
    for (const T value : values)
    {
        out.push_back(number(value));
    }
    return out;
}

template<typename Range>
Json texts(const Range& values)
{
    Json out = Json::array();
    for (const std::u16string& value : values)
    {
        out.push_back(text(value));
    }
    return out;
}

Json states(const NStateArray& states)
{
    Json out = Json::object();
    for (int32_t i = 0; i < states.Count(); ++i)
    {
        if (states[i] != 0)
        {
            out[std::to_string(i)] = states[i];
        }
    }
    return out;
}

Json camera(const NTransform& t)
{
    return { { "position", numbers(t.position) },
             { "scale", number(t.scale[0]) },
             { "rotation", numbers(t.rotation) } };
}

Json focusBox(const NFocusBox& box)
{
    if (box.IsEmpty())
    {
        return nullptr;
    }
    return { { "min", numbers(box.min) }, { "max", numbers(box.max) } };
}

Json cut(const NViewState& view)
{
    if (!view.HasFlag(NViewState::kFlagCutEnabled))
    {
        return nullptr;
    }
    const NCutPlanes& c = view.cutPlanes;
    return { { "point", numbers(c.plane.point) },
             { "normal", numbers(c.plane.normal) },
             { "thickness", number(c.thickness) },
             { "mode", c.planeMode },
             { "cutMode", c.cutMode } };
}

Json label(const NLabel& l)
{
    return { { "kind", l.kind },
             { "text", texts(l.style.textLines) },
             { "anchor", numbers(l.anchor) },
             { "labelPoint", numbers(l.labelPoint) },
             { "rimPoint", numbers(l.rimPoint) },
             { "lineEnd", numbers(l.lineEnd) },
             { "normal", numbers(l.normal) },
             { "style", l.style.flags },
             { "objectIndex", l.objectIndex },
             { "textWidth", l.textWidth },
             { "sizePreset", l.style.sizePreset },
             { "fill", l.style.fillColour },
             { "textColour", l.style.textColour },
             { "border", l.style.borderColour },
             { "line", l.style.lineColour } };
}

Json bookmark(const NLink& link)
{
    return { { "id", link.identifier },
             { "related", text(link.related) },
             { "texts", texts(link.texts) } };
}

template<typename List, typename Describe>
Json list(const List& items, Describe describe)
{
    Json out = Json::array();
    for (const auto& item : items)
    {
        out.push_back(describe(item));
    }
    return out;
}

// A number, a text, true, false or null. Text the reader decoded is valid UTF-8;
// anything else shows as U+FFFD rather than stop the output.
std::string scalar(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void write(std::string& out, const Json& value)
{
    if (value.is_object())
    {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items())
        {
            out += first ? "" : ", ";
            out += scalar(key);
            out += ": ";
            write(out, member);
            first = false;
        }
        out += '}';
    }
    else if (value.is_array())
    {
        out += '[';
        bool first = true;
        for (const Json& element : value)
        {
            out += first ? "" : ", ";
            write(out, element);
            first = false;
        }
        out += ']';
    }
    else
    {
        out += scalar(value);
    }
}
} // namespace

Json ViewInfo(const NViewState& view, int32_t version, const NStringArray& messages)
{
    return { { "version", version },
             { "flags", view.flags },
             { "stateCount", view.states.Count() },
             { "states", states(view.states) },
             { "camera", camera(view.camera.transform) },
             { "focusBox", focusBox(view.camera.focusBox) },
             { "comments", texts(view.comments) },
             { "imageName", text(view.imageName) },
             { "imageIndex", view.imageIndex },
             { "cut", cut(view) },
             { "labels", list(view.labels, label) },
             { "bookmarks", list(view.bookmarks, bookmark) },
             { "messages", texts(messages) } };
}

Json CatalogInfo(const NCatalogSummary& summary)
{
    Json systems = Json::object();
    for (const auto& [code, count] : summary.systems)
    {
        systems[code] = count;
    }
    Json systemsWithGeometry = Json::object();
    for (const auto& [code, count] : summary.systemsWithGeometry)
    {
        systemsWithGeometry[code] = count;
    }
    return { { "objectCount", summary.objectCount },
             { "meshSlotCount", summary.meshSlotCount },
             { "objectsWithGeometry", summary.objectsWithGeometry },
             { "groupCount", summary.groupCount },
             { "systems", systems },
             { "systemsWithGeometry", systemsWithGeometry },
             { "vertices", summary.vertices },
             { "triangles", summary.triangles },
             { "compressedBytes", summary.compressedBytes },
             { "unpackedBytes", summary.unpackedBytes } };
}

std::string JsonText(const Json& value, bool membersOnLines)
{
    std::string out;
    if (!membersOnLines || !value.is_object() || value.empty())
    {
        write(out, value);
        return out;
    }
    out += "{\n";
    bool first = true;
    for (const auto& [key, member] : value.items())
    {
        out += first ? "  " : ",\n  ";
        out += scalar(key);
        out += ": ";
        write(out, member);
        first = false;
    }
    return out + "\n}\n";
}

} // namespace corvane::app
