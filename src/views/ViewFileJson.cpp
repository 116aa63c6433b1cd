#include "views/ViewFileJson.h"

#include "core/Utf.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <span>

namespace corvane
{
namespace
{
std::string number(double value, int digits)
{
    if (!std::isfinite(value))
    {
        return "null";
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}

// 9 significant digits bring every float back, 17 every double.
std::string number(float value)
{
    return number(static_cast<double>(value), 9);
}
std::string number(double value)
{
    return number(value, 17);
}

template<typename T, size_t N>
std::string array(const std::array<T, N>& values)
{
    std::string out = "[";
    for (size_t i = 0; i < N; ++i)
    {
        out += (i == 0 ? "" : ", ") + number(values[i]);
    }
    return out + "]";
}

template<typename Range>
std::string stringArray(const Range& texts)
{
    std::string out = "[";
    bool first = true;
    for (const std::u16string& text : texts)
    {
        out += (first ? "" : ", ") + JsonString(text);
        first = false;
    }
    return out + "]";
}

// Builds `"key": value` members separated by commas.
class Members
{
  public:
    void add(const char* key, const std::string& value)
    {
        m_text += m_text.empty() ? "" : ", ";
        m_text += "\"";
        m_text += key;
        m_text += "\": ";
        m_text += value;
    }
    void add(const char* key, int64_t value)
    {
        add(key, std::to_string(value));
    }
    std::string object() const
    {
        return "{" + m_text + "}";
    }

  private:
    std::string m_text;
};

std::string states(const NStateArray& states)
{
    Members m;
    for (int32_t i = 0; i < states.Count(); ++i)
    {
        if (states[i] != 0)
        {
            m.add(std::to_string(i).c_str(), states[i]);
        }
    }
    return m.object();
}

std::string camera(const NTransform& t)
{
    Members m;
    m.add("position", array(t.position));
    m.add("scale", number(t.scale[0]));
    m.add("rotation", array(t.rotation));
    return m.object();
}

std::string focusBox(const NFocusBox& box)
{
    if (box.IsEmpty())
    {
        return "null";
    }
    Members m;
    m.add("min", array(box.min));
    m.add("max", array(box.max));
    return m.object();
}

std::string cut(const NViewState& view)
{
    if (!view.HasFlag(NViewState::kFlagCutEnabled))
    {
        return "null";
    }
    const NCutPlanes& c = view.cutPlanes;
    Members m;
    m.add("point", array(c.plane.point));
    m.add("normal", array(c.plane.normal));
    m.add("thickness", number(c.thickness));
    m.add("mode", c.planeMode);
    m.add("cutMode", c.cutMode);
    return m.object();
}

std::string label(const NLabel& l)
{
    Members m;
    m.add("kind", l.kind);
    m.add("text", stringArray(l.style.textLines));
    m.add("anchor", array(l.anchor));
    m.add("labelPoint", array(l.labelPoint));
    m.add("rimPoint", array(l.rimPoint));
    m.add("lineEnd", array(l.lineEnd));
    m.add("normal", array(l.normal));
    m.add("style", l.style.flags);
    m.add("objectIndex", l.objectIndex);
    m.add("textWidth", l.textWidth);
    m.add("sizePreset", l.style.sizePreset);
    m.add("fill", l.style.fillColour);
    m.add("textColour", l.style.textColour);
    m.add("border", l.style.borderColour);
    m.add("line", l.style.lineColour);
    return m.object();
}

std::string bookmark(const NLink& link)
{
    Members m;
    m.add("id", link.identifier);
    m.add("related", JsonString(link.related));
    m.add("texts", stringArray(link.texts));
    return m.object();
}

template<typename List, typename Describe>
std::string list(const List& items, Describe describe)
{
    std::string out = "[";
    bool first = true;
    for (const auto& item : items)
    {
        out += (first ? "" : ", ") + describe(item);
        first = false;
    }
    return out + "]";
}
} // namespace

std::string JsonString(std::u16string_view text)
{
    std::string out = "\"";
    for (char c : toUtf8(text))
    {
        const auto byte = static_cast<unsigned char>(c);
        switch (c)
        {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20)
                {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                    out += escaped;
                }
                else
                {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string DescribeViewAsJson(const NViewState& view,
                               int32_t version,
                               const NStringArray& messages)
{
    Members m;
    m.add("version", version);
    m.add("flags", view.flags);
    m.add("stateCount", view.states.Count());
    m.add("states", states(view.states));
    m.add("camera", camera(view.camera.transform));
    m.add("focusBox", focusBox(view.camera.focusBox));
    m.add("comments", stringArray(view.comments));
    m.add("imageName", JsonString(view.imageName));
    m.add("imageIndex", view.imageIndex);
    m.add("cut", cut(view));
    m.add("labels", list(view.labels, label));
    m.add("bookmarks", list(view.bookmarks, bookmark));
    m.add("messages", stringArray(messages));
    return m.object();
}

} // namespace corvane
