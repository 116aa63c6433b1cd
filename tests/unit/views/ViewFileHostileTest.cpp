// Files built to hurt the reader: huge or countless records, files that are no view,
// things that are not files at all, and cameras that cannot be drawn. What reading may
// cost is measured in bytes allocated, never in time.
#include "views/ViewFile.h"
#include "views/ViewFileRecords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "ViewFileFixtures.h"
#include "ViewFileTestSupport.h"

namespace corvane
{
namespace
{
using namespace fixtures;
using testing::AllocationScope;

constexpr size_t kMiB = size_t{ 1 } << 20;

// What reading a file of this size may allocate, at its peak and in total.
size_t budgetFor(size_t fileSize)
{
    return 64 * kMiB + 4 * fileSize;
}

std::string repeated(const std::string& piece, size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
    {
        out += piece;
    }
    return out;
}

// A label record of the current layout with the given number of empty text lines.
std::string labelWithEmptyLines(size_t lines)
{
    std::string record = labelC({}, 0x220) + std::string(2 * lines, '\0');
    const auto length = static_cast<uint16_t>(record.size());
    std::memcpy(record.data(), &length, sizeof(length));
    return record;
}

class TempFolder
{
  public:
    TempFolder()
      : m_path(std::filesystem::temp_directory_path() /
               ("corvane-hostile-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string file(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path path = m_path / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::filesystem::path operator/(const std::string& name) const
    {
        return m_path / name;
    }

  private:
    std::filesystem::path m_path;
};

TEST(ViewFileHostile, ReadingCostsWhatTheViewKeepsNotWhatTheFileClaims)
{
    struct Case
    {
        const char* name;
        std::string file;
        std::function<void(const NViewState&)> check;
    };
    const std::string emptyComments16M(16 * kMiB, '\0');
    const Case cases[] = {
        { "16 MB states chunk",
          chunkedFile({ chunk(2, std::string(16 * kMiB, '\x01')) }),
          [](const NViewState& v) { EXPECT_EQ(v.states.Count(), kMaxViewStates); } },
        { "16 MB of empty comment lines",
          chunkedFile({ chunk(3, emptyComments16M) }),
          [](const NViewState& v) { EXPECT_EQ(v.comments.size(), kMaxCommentLines); } },
        { "one comment line of 8 million characters",
          chunkedFile(
            { chunk(3, repeated(std::string("A\0", 2), 8000000) + std::string(2, '\0')) }),
          [](const NViewState& v)
          {
              ASSERT_EQ(v.comments.size(), 1u);
              EXPECT_EQ(v.comments[0].size(), kMaxCommentUnits);
          } },
        { "an image name of 8 million characters",
          chunkedFile(
            { chunk(8, repeated(std::string("B\0", 2), 8000000) + std::string(2, '\0')) }),
          [](const NViewState& v) { EXPECT_EQ(v.imageName.size(), kMaxImageNameUnits); } },
        { "a million small comment chunks, the last one counts",
          le<int32_t>(2336) + repeated(chunk(3, wide({ u"", u"", u"", u"" })), 1000000) +
            chunk(3, wide({ u"letzte" })),
          [](const NViewState& v) { EXPECT_EQ(v.comments, NStringArray{ u"letzte" }); } },
        { "a million small states chunks, the last one counts",
          le<int32_t>(2336) + repeated(chunk(2, "\x01\x01\x01\x01"), 1000000) + chunk(2, "\x03"),
          [](const NViewState& v)
          {
              ASSERT_EQ(v.states.Count(), 1);
              EXPECT_EQ(v.states[0], 3);
          } },
        { "a million image names",
          le<int32_t>(2336) + repeated(chunk(8, wide({ u"", u"", u"" })), 1000000) +
            chunk(8, wide({ u"Bild" })),
          [](const NViewState& v) { EXPECT_EQ(v.imageName, u"Bild"); } },
        { "labels of thirty thousand lines each",
          le<int32_t>(2336) + repeated(chunk(10, labelWithEmptyLines(30000)), 300),
          [](const NViewState& v)
          {
              ASSERT_EQ(v.labels.Count(), 300);
              EXPECT_EQ(v.labels[299].style.textLines.size(), viewfile::kMaxLabelLines);
          } },
        { "ten times more labels than a view holds",
          le<int32_t>(2336) + repeated(chunk(10, labelWithEmptyLines(1000)), 8000),
          [](const NViewState& v) { EXPECT_EQ(v.labels.Count(), NLabelList::kCapacity); } },
        { "ten times more bookmarks than a view holds",
          le<int32_t>(2336) +
            repeated(chunk(13, bookmarkRecord(1, NStringArray(1000, u""))), 10000),
          [](const NViewState& v) { EXPECT_EQ(v.bookmarks.Count(), NLinkList::kCapacity); } },
        { "memory image with 16 MB of empty comment lines",
          OldHeader{ 2238, 8 }.bytes() + objectList({ 1 }) + emptyComments16M,
          [](const NViewState& v) { EXPECT_EQ(v.comments.size(), kMaxCommentLines); } },
        { "memory image claiming 8 million objects",
          OldHeader{ 2038, 8000000 }.bytes() + std::string(16000000, '\0'),
          [](const NViewState& v) { EXPECT_EQ(v.states.Count(), kMaxViewStates); } },
    };
    const TempFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Read from a file, so the bytes of the file itself count too.
        const std::string path = folder.file("hostile.set", c.file);
        NViewState view;
        std::optional<Result<int32_t>> result;
        size_t peak = 0;
        size_t total = 0;
        {
            const AllocationScope scope;
            result = LoadView(view, path);
            peak = scope.peakBytes();
            total = scope.totalBytes();
        }
        ASSERT_TRUE(result->ok());
        // The file's own bytes are held while it is read: a count below that measured
        // nothing.
        EXPECT_GE(peak, c.file.size());
        EXPECT_LT(peak, budgetFor(c.file.size())) << "file of " << c.file.size() << " bytes";
        EXPECT_LT(total, budgetFor(c.file.size())) << "file of " << c.file.size() << " bytes";
        c.check(view);
    }
}

TEST(ViewFileHostile, WordsThatAreNoVersionAreRefusedAndTheViewKept)
{
    const std::string flags = chunk(0, le<int32_t>(0x40) + std::string(12, '\0'));
    struct Case
    {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        { "zeros", std::string(4096, '\0') },
        { "9999", le<int32_t>(9999) + flags },
        { "just past the chunked version", le<int32_t>(2337) + flags },
        { "between the memory-image versions", OldHeader{ 2100 }.bytes() + objectList({ 1 }) },
        { "negative", le<int32_t>(-2336) + flags },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NViewState view;
        view.states = NStateArray(3);
        view.states.Set(1, 3);
        view.comments = { u"vorher" };
        const NViewState before = view;
        const Result<int32_t> result = readBytes(view, c.file);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find("unknown view file version"), std::string::npos)
          << result.error();
        EXPECT_EQ(view, before);
    }
}

TEST(ViewFileHostile, OnlyRegularFilesAreRead)
{
    const TempFolder folder;
    const std::string fifo = (folder / "pipe.set").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = (folder / "sparse.set").string();
    {
        std::ofstream(sparse, std::ios::binary);
    }
    std::filesystem::resize_file(sparse, size_t{ 2 } << 30); // 2 GB of zeros, no disk used
    struct Case
    {
        const char* name;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        { "a pipe with no writer", fifo, "not a regular file" },
        { "a folder", (folder / "").string(), "not a regular file" },
        { "an endless device", "/dev/zero", "not a regular file" },
        { "2 GB of zeros", sparse, "unknown view file version 0" },
        { "a file holding version 0", folder.file("zero.set", le<int32_t>(0)), "version 0" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NViewState view;
        view.comments = { u"vorher" };
        // A reader that blocks would hang the test: it runs apart and is given a while.
        auto pending = std::async(std::launch::async,
                                  [&view, &c]
                                  {
                                      const AllocationScope scope;
                                      Result<int32_t> result = LoadView(view, c.path);
                                      return std::make_pair(std::move(result), scope.peakBytes());
                                  });
        if (pending.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        {
            ADD_FAILURE() << "reading blocked";
            // Let a reader stuck on the pipe go, so the test can end.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
            {
                ::close(writer);
            }
        }
        const auto [result, peak] = pending.get();
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find(c.reason), std::string::npos) << result.error();
        EXPECT_NE(result.error().find(c.path), std::string::npos) << result.error();
        EXPECT_LT(peak, 64 * kMiB);
        EXPECT_EQ(view.comments, NStringArray{ u"vorher" });
    }
}

// A camera chunk with one field replaced.
std::string cameraChunk(size_t offset, double value, bool asFloat)
{
    Record camera(64);
    camera.at(0, 1.0).at(8, 2.0).at(16, 3.0).at(24, 2.0).at(32, 2.0).at(40, 2.0);
    camera.at(48, 0.0f).at(52, 0.6f).at(56, 0.0f).at(60, 0.8f);
    if (asFloat)
    {
        camera.at(offset, static_cast<float>(value));
    }
    else
    {
        camera.at(offset, value);
    }
    return chunk(1, camera);
}

std::string boxChunk(size_t offset, float value)
{
    Record box(24);
    box.at(0, -1.0f).at(4, -1.0f).at(8, -1.0f).at(12, 1.0f).at(16, 1.0f).at(20, 1.0f);
    return chunk(14, box.at(offset, value));
}

TEST(ViewFileHostile, CamerasThatCannotBeDrawnReadAsTheDefaultCamera)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::string goodBox = boxChunk(0, -1.0f);
    struct Case
    {
        const char* name;
        std::string file;
        bool drawable;
    };
    std::string nanScaleHeader = OldHeader{ 2238, 8 }.bytes();
    const double nanValue = nan;
    std::memcpy(nanScaleHeader.data() + 32, &nanValue, sizeof(nanValue));
    const Case cases[] = {
        { "sound camera and box", chunkedFile({ cameraChunk(0, 1.0, false), goodBox }), true },
        { "NaN position", chunkedFile({ cameraChunk(8, nan, false), goodBox }), false },
        { "infinite position", chunkedFile({ cameraChunk(16, -inf, false), goodBox }), false },
        { "infinite scale", chunkedFile({ cameraChunk(24, inf, false), goodBox }), false },
        { "zero scale", chunkedFile({ cameraChunk(24, 0.0, false), goodBox }), false },
        { "negative scale", chunkedFile({ cameraChunk(24, -2.0, false), goodBox }), false },
        { "NaN rotation", chunkedFile({ cameraChunk(60, nan, true), goodBox }), false },
        { "NaN box minimum",
          chunkedFile({ cameraChunk(0, 1.0, false), boxChunk(4, static_cast<float>(nan)) }),
          false },
        { "infinite box maximum",
          chunkedFile({ cameraChunk(0, 1.0, false), boxChunk(20, static_cast<float>(inf)) }),
          false },
        { "memory image with NaN scale", nanScaleHeader + objectList({ 1 }), false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NViewState view;
        ASSERT_TRUE(readBytes(view, c.file).ok());
        if (c.drawable)
        {
            EXPECT_EQ(view.camera.transform.position, (std::array<double, 3>{ 1, 2, 3 }));
            EXPECT_EQ(view.camera.focusBox.max, (std::array<float, 3>{ 1, 1, 1 }));
        }
        else
        {
            EXPECT_EQ(view.camera, NCamera{});
        }
    }
}

} // namespace
} // namespace corvane
