/*
 * Writes a small data set into a temporary program folder: an object table, object names and a
 * material table through the shipped encoders, the model data gzip-compressed, and a
 * gzip-compressed reduced-detail file tied to that model data by checksum and length. Every file
 * comes from one list of FixtureBox cubes. The first kPlaceholders objects are deleted entries, so
 * box i is object kPlaceholders + i in every file. folders() points the program at this root, and
 * QTemporaryDir deletes everything when the fixture is destroyed.
 */
#pragma once

// A tiny data set for the window tests, written into a temporary program folder: the
// three table files and the compressed model data with a few boxes standing for
// structures. Two of them ("O. humerus 1" and "O. humerus 2") form one group.

#include "core/NFolders.h"
#include "model/NMaterial.h"
#include "model/NObjectRecord.h"
#include "model/NShippedTables.h"
#include "model/ReducedDetail.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <zlib.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace corvane::test
{

// One axis-aligned cube: name becomes the object's first name, system is stored as the record's
// contentId, and centre ± half gives both its eight corners and its bounding box.
struct FixtureBox
{
    std::u16string name;
    uint32_t system; // mask
    std::array<float, 3> centre;
    float half;
};

// The boxes of the default fixture: the left and right humerus side by side (one
// group), a femur below them and a muscle above.
inline std::vector<FixtureBox> defaultBoxes()
{
    // No two boxes intersect: the humeri span x -0.42…-0.18 and 0.18…0.42, the femur spans y
    // -0.45…-0.25 and the muscle spans y 0.25…0.45.
    return {
        { u"O. humerus 1", 2, { -0.3f, 0.0f, 0.0f }, 0.12f },
        { u"O. humerus 2", 2, { 0.3f, 0.0f, 0.0f }, 0.12f },
        { u"O. femur 1", 2, { 0.0f, -0.35f, 0.0f }, 0.1f },
        { u"M. biceps brachii 1", 16, { 0.0f, 0.35f, 0.0f }, 0.1f },
    };
}

class GuiFixture
{
  public:
    static constexpr int kPlaceholders = 5; // objects 0 … 4 have no geometry

    // With withTables false, only the empty program folder is created and no data file is written.
    explicit GuiFixture(std::vector<FixtureBox> boxes = defaultBoxes(), bool withTables = true)
      : m_boxes(std::move(boxes))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("program"));
        if (withTables)
        {
            writeDataSet();
        }
    }

    // All three paths end in a slash and sit under the temporary root; only program/ is created,
    // while data/ and default/ are not made here.
    PlatformFolders folders() const
    {
        const std::string root = m_dir.path().toStdString();
        return { root + "/program/", root + "/data/", root + "/default/" };
    }
    // Derived by NFolders from the same folders the program receives, so a test can remove the
    // saved view before starting it.
    std::string lastViewPath() const
    {
        return NFolders(folders()).LastViewPath();
    }
    // For the default boxes this is 5 + 4 = 9, one per record written.
    int objectCount() const
    {
        return kPlaceholders + static_cast<int>(m_boxes.size());
    }

  private:
    static void put(std::string& bytes, const void* data, size_t size)
    {
        bytes.append(static_cast<const char*>(data), size);
    }

    void writeFile(const std::string& name, const std::string& bytes) const
    {
        QFile file(m_dir.path() + QStringLiteral("/program/") + QString::fromStdString(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // Each box appends 96 vertex bytes and 36 index bytes to one shared model buffer, and its
    // record keeps the byte offsets into that buffer. The buffer is then padded, compressed, and
    // summarised by crc32 for the reduced-detail file, so the padding must happen before the
    // checksum.
    void writeDataSet()
    {
        std::vector<NObjectRecord> records;
        std::vector<NObjectNames> names;
        for (int i = 0; i < kPlaceholders; ++i)
        {
            // Deleted entries named "skin" with no geometry fill object numbers 0 to 4.
            NObjectRecord placeholder;
            placeholder.contentId = 1;
            placeholder.flags = kObjectDeleted;
            records.push_back(placeholder);
            names.push_back({ u"skin", u"", u"", u"" });
        }
        std::string model;
        for (const FixtureBox& box : m_boxes)
        {
            NObjectRecord record;
            record.contentId = box.system;
            record.flags = kObjectByteIndices;
            record.matId = 1;
            // Offsets grow by 96 + 36 = 132 bytes per box, so the second box's vertices start at
            // byte 132.
            record.vertexOffset = static_cast<uint32_t>(model.size());
            for (int v = 0; v < 8; ++v)
            {
                // Bit 0 of v picks +x, bit 1 picks +y and bit 2 picks +z; for example, v = 5
                // (binary 101) is (cx+h, cy-h, cz+h).
                const std::array<float, 3> p{ box.centre[0] + ((v & 1) ? box.half : -box.half),
                                              box.centre[1] + ((v & 2) ? box.half : -box.half),
                                              box.centre[2] + ((v & 4) ? box.half : -box.half) };
                put(model, p.data(), 12);
            }
            record.vertexBytes = 8 * 12;
            record.indexOffset = static_cast<uint32_t>(model.size());
            // Counter-clockwise seen from outside.
            static const uint8_t faces[12][3] = { { 0, 2, 1 }, { 1, 2, 3 }, { 4, 5, 6 },
                                                  { 5, 7, 6 }, { 0, 1, 4 }, { 1, 5, 4 },
                                                  { 2, 6, 3 }, { 3, 6, 7 }, { 0, 4, 2 },
                                                  { 2, 4, 6 }, { 1, 3, 5 }, { 3, 7, 5 } };
            put(model, faces, sizeof faces);
            record.indexBytes = sizeof faces;
            record.texOffset = record.indexOffset;
            // For "O. humerus 1" this gives boxMin (-0.42, -0.12, -0.12) and boxMax (-0.18, 0.12,
            // 0.12).
            for (int k = 0; k < 3; ++k)
            {
                record.boxMin[static_cast<size_t>(k)] =
                  box.centre[static_cast<size_t>(k)] - box.half;
                record.boxMax[static_cast<size_t>(k)] =
                  box.centre[static_cast<size_t>(k)] + box.half;
            }
            records.push_back(record);
            names.push_back({ box.name, u"", u"", u"" });
        }
        // The unpacked copy must reach 1000 bytes to count as complete.
        model.resize(std::max<size_t>(model.size(), 2048), '\0');

        // Sixteen identical materials named material0 to material15; every box uses matId 1.
        std::vector<NMaterialRecord> materials(16);
        for (size_t i = 0; i < materials.size(); ++i)
        {
            materials[i].name = "material" + std::to_string(i);
            materials[i].diffuse = { 0.8f, 0.8f, 0.75f };
            materials[i].ambient = { 0.3f, 0.3f, 0.3f };
        }
        writeFile(kObjectTableFile, EncodeObjectTable(records));
        writeFile(kObjectNamesFile, EncodeObjectNames(names));
        writeFile(kMaterialTableFile, EncodeMaterialTable(materials));

        const std::string gzPath =
          (m_dir.path() + QStringLiteral("/program/")).toStdString() + kCompressedModelFile;
        gzFile out = gzopen(gzPath.c_str(), "wb");
        gzwrite(out, model.data(), static_cast<unsigned>(model.size()));
        gzclose(out);

        // The coarser copies drawn while the camera moves: four of each box's triangles,
        // tied to this model data.
        NReducedDetailData reduced;
        // Checksum and length are taken on the padded bytes, which are exactly what the compressed
        // model file unpacks to.
        reduced.modelData.crc = static_cast<uint32_t>(
          crc32(0L, reinterpret_cast<const Bytef*>(model.data()), static_cast<uInt>(model.size())));
        reduced.modelData.length = static_cast<uint32_t>(model.size());
        for (size_t i = 0; i < m_boxes.size(); ++i)
        {
            const FixtureBox& box = m_boxes[i];
            NReducedMeshData mesh;
            // Uses the same numbering as the records, so mesh i belongs to box i.
            mesh.object = kPlaceholders + static_cast<int32_t>(i);
            // Corners 0, 3, 5 and 6 differ pairwise in two bits, so they form a tetrahedron inside
            // the cube; the triangle indices below refer to these four positions, not to corner
            // numbers.
            for (int v : { 0, 3, 5, 6 })
            {
                mesh.positions.push_back({ box.centre[0] + ((v & 1) ? box.half : -box.half),
                                           box.centre[1] + ((v & 2) ? box.half : -box.half),
                                           box.centre[2] + ((v & 4) ? box.half : -box.half) });
            }
            mesh.triangles = { { 0, 2, 1 }, { 0, 1, 3 }, { 0, 3, 2 }, { 1, 2, 3 } };
            reduced.meshes.push_back(std::move(mesh));
        }
        const std::string lodPath =
          (m_dir.path() + QStringLiteral("/program/")).toStdString() + kReducedModelFile;
        const std::string bytes = EncodeReducedDetail(reduced);
        gzFile lod = gzopen(lodPath.c_str(), "wb");
        gzwrite(lod, bytes.data(), static_cast<unsigned>(bytes.size()));
        gzclose(lod);
    }

    // Declared before m_boxes and therefore constructed first, so the temporary root exists when
    // the constructor body creates program/.
    QTemporaryDir m_dir;
    std::vector<FixtureBox> m_boxes;
};

} // namespace corvane::test
