#include "BuilderInput.h"

#include "core/TabTable.h"
#include "model/NSystemTable.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace corvane::tools
{

namespace
{

std::vector<std::string> splitTabs(const std::string& line)
{
    const std::vector<std::string_view> fields = SplitTabs(line);
    return { fields.begin(), fields.end() };
}

bool parseInt(const std::string& text, long min, long max, long& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= min && value <= max;
}

bool parseFloat(const std::string& text, float& value)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> value;
    return !in.fail() && in.eof();
}

// Reads the lines of a table file: drops a UTF-8 byte-order mark, "\r" line ends,
// blank lines and "#" comments; keeps the line numbers.
Result<std::vector<std::pair<int, std::string>>> readLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return Error{ path + ": cannot open" };
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::pair<int, std::string>> lines;
    ForEachTableLine(text.str(),
                     [&lines](int number, std::string_view line)
                     {
                         lines.emplace_back(number, std::string(line));
                         return true;
                     });
    return lines;
}

} // namespace

Result<std::vector<StructureRow>> ReadStructureTable(const std::string& path)
{
    auto lines = readLines(path);
    if (!lines)
    {
        return Error{ lines.error() };
    }
    const std::string header =
      "file\tobject_name\twiki_en\tanatomical_name\toriginal_name\tsystem\tmaterial\tpaired";
    if (lines.value().empty() || lines.value().front().second != header)
    {
        return Error{ path + ": the first line must be the header \"" + header + "\"" };
    }
    std::vector<StructureRow> rows;
    std::set<std::string> files;
    for (size_t i = 1; i < lines.value().size(); ++i)
    {
        const auto& [number, line] = lines.value()[i];
        const std::string where = path + ":" + std::to_string(number) + ": ";
        const std::vector<std::string> f = splitTabs(line);
        if (f.size() != 8)
        {
            return Error{ where + "expected 8 tab-separated columns, got " +
                          std::to_string(f.size()) };
        }
        StructureRow row;
        row.line = number;
        row.file = f[0];
        row.objectName = f[1];
        row.wikiEn = f[2];
        row.anatomicalName = f[3];
        row.originalName = f[4];
        if (row.file.empty() || row.file.find('/') != std::string::npos ||
            row.file.find("..") != std::string::npos)
        {
            return Error{ where + "the file must be a plain .glb file name, got \"" + row.file +
                          "\"" };
        }
        if (!files.insert(row.file).second)
        {
            return Error{ where + "the file " + row.file + " has a row already" };
        }
        if (row.objectName.empty())
        {
            return Error{ where + "the object name is empty" };
        }
        row.systemMask = MaskOfCode(f[5]);
        if (row.systemMask == kSystemSkin && f[5] != "SKIN")
        {
            return Error{ where + "unknown system code \"" + f[5] + "\"" };
        }
        long value = 0;
        if (!parseInt(f[6], 0, kShippedMaterialCount - 1, value))
        {
            return Error{ where + "the material must be a number 0..15, got \"" + f[6] + "\"" };
        }
        row.material = static_cast<uint16_t>(value);
        if (!parseInt(f[7], 0, 1, value))
        {
            return Error{ where + "paired must be 0 or 1, got \"" + f[7] + "\"" };
        }
        row.paired = value == 1;
        rows.push_back(std::move(row));
    }
    return rows;
}

Result<MeshTable> ReadMeshTable(const std::string& path)
{
    auto lines = readLines(path);
    if (!lines)
    {
        return Error{ lines.error() };
    }
    const std::string header = "structure\tmeshes\tnote";
    if (lines.value().empty() || lines.value().front().second != header)
    {
        return Error{ path + ": the first line must be the header \"" + header + "\"" };
    }
    MeshTable table;
    std::set<std::string> named;
    for (size_t i = 1; i < lines.value().size(); ++i)
    {
        const auto& [number, line] = lines.value()[i];
        const std::string where = path + ":" + std::to_string(number) + ": ";
        const std::vector<std::string> f = splitTabs(line);
        if (f.size() != 3)
        {
            return Error{ where + "expected 3 tab-separated columns, got " +
                          std::to_string(f.size()) };
        }
        std::vector<std::string> meshes;
        std::istringstream words(f[1]);
        for (std::string mesh; words >> mesh;)
        {
            if (mesh.find('/') != std::string::npos || mesh.find("..") != std::string::npos)
            {
                return Error{ where + "a mesh must be a plain .glb file name, got \"" + mesh +
                              "\"" };
            }
            if (!named.insert(mesh).second)
            {
                return Error{ where + "the mesh " + mesh + " is named twice" };
            }
            meshes.push_back(mesh);
        }
        if ((f[0].empty() || meshes.empty()) && f[2].empty())
        {
            return Error{ where + "a structure without meshes or a mesh left out needs a note" };
        }
        if (f[0].empty())
        {
            table.dropped.insert(meshes.begin(), meshes.end());
            continue;
        }
        if (!table.meshesOf.emplace(f[0], std::move(meshes)).second)
        {
            return Error{ where + "the structure " + f[0] + " has a row already" };
        }
    }
    return table;
}

Result<std::vector<NMaterialRecord>> ReadMaterialTable(const std::string& path)
{
    auto lines = readLines(path);
    if (!lines)
    {
        return Error{ lines.error() };
    }
    std::vector<NMaterialRecord> materials;
    for (size_t i = 1; i < lines.value().size(); ++i) // line 0 is the header
    {
        const auto& [number, line] = lines.value()[i];
        const std::string where = path + ":" + std::to_string(number) + ": ";
        const std::vector<std::string> f = splitTabs(line);
        if (f.size() != 16)
        {
            return Error{ where + "expected 16 tab-separated columns, got " +
                          std::to_string(f.size()) };
        }
        NMaterialRecord m;
        m.name = f[0];
        if (m.name.size() >= kMaterialNameBytes)
        {
            return Error{ where + "the name is longer than 63 bytes" };
        }
        std::array<float, 13> values{};
        for (size_t k = 0; k < values.size(); ++k)
        {
            if (!parseFloat(f[1 + k], values[k]) || values[k] < 0.0f || values[k] > 1.0f)
            {
                return Error{ where + "column " + std::to_string(2 + k) +
                              " must be a number from 0 to 1, got \"" + f[1 + k] + "\"" };
            }
        }
        m.ambient = { values[0], values[1], values[2] };
        m.diffuse = { values[3], values[4], values[5] };
        m.specular = { values[6], values[7], values[8] };
        m.emission = { values[9], values[10], values[11] };
        m.alpha = values[12];
        long twoSided = 0;
        if (!parseInt(f[14], 0, 1, twoSided))
        {
            return Error{ where + "two_sided must be 0 or 1, got \"" + f[14] + "\"" };
        }
        m.twoSided = static_cast<uint8_t>(twoSided);
        m.textureName = f[15];
        if (m.textureName.size() >= kMaterialTextureBytes)
        {
            return Error{ where + "the texture name is longer than 66 bytes" };
        }
        materials.push_back(std::move(m));
    }
    if (materials.size() != static_cast<size_t>(kShippedMaterialCount))
    {
        return Error{ path + ": expected 16 materials, got " + std::to_string(materials.size()) };
    }
    return materials;
}

} // namespace corvane::tools
