#pragma once

#include "core/Result.h"
#include "model/NMaterial.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace corvane::tools
{

// One row of the authored structures table: a source mesh and its names.
struct StructureRow
{
    int line = 0; // line number in the table, for messages
    std::string file;
    std::string objectName;
    std::string wikiEn;
    std::string anatomicalName;
    std::string originalName;
    uint32_t systemMask = 0;
    uint16_t material = 0;
    bool paired = false;
};

// Reads the structures table (UTF-8, tab-separated, header line, "#" comments).
// Every error names the file and line.
Result<std::vector<StructureRow>> ReadStructureTable(const std::string& path);

// The mesh table: which source meshes make each structure, and the source meshes left
// out on purpose. A structure without a row is made of its own file.
struct MeshTable
{
    std::map<std::string, std::vector<std::string>> meshesOf; // structure file -> meshes
    std::set<std::string> dropped;
};

// Reads the mesh table (UTF-8, tab-separated, header "structure meshes note", "#"
// comments). A row names a structure and its meshes, separated by blanks; an empty
// mesh list (a structure without geometry) and an empty structure (a mesh left out)
// need a note. No mesh may be named twice. Every error names the file and line.
Result<MeshTable> ReadMeshTable(const std::string& path);

// Reads the material table: a header line, then 16 rows of 16 tab-separated columns:
// name, ambient r g b, diffuse r g b, specular r g b, emission r g b, alpha,
// two_sided, texture (may be empty).
Result<std::vector<NMaterialRecord>> ReadMaterialTable(const std::string& path);

} // namespace corvane::tools
