#include "views/ViewFile.h"
#include "views/ViewFileRecords.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

#include "ViewFileFixtures.h"
#include "ViewFileTestSupport.h"

namespace corvane
{
namespace
{
using namespace fixtures;
namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ViewFileWriterTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("corvane-viewwriter-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
    NImageList m_images;
};

TEST_F(ViewFileWriterTest, ADefaultViewIsFlagsCameraBoxStatesAndStampInThisOrder)
{
    NViewState view;
    view.flags = 0x404;
    view.states = NStateArray(6);
    view.states.Set(1, 1);
    view.states.Set(3, 7);
    view.camera.transform.position = { 1, 2, 3 };
    view.camera.transform.SetScale(0.5);

    Record camera(64);
    camera.at(0, 1.0).at(8, 2.0).at(16, 3.0).at(24, 0.5).at(32, 0.5).at(40, 0.5);
    camera.at(48, 0.0f).at(52, 0.0f).at(56, 0.0f).at(60, 1.0f);
    Record box(24);
    box.point(0, -0.5f, -0.5f, -0.5f).point(12, 0.5f, 0.5f, 0.5f);
    Record stamp(12);
    stamp.at(0, int16_t{ -1 });
    const std::string expected = chunkedFile({
      chunk(0, le<int32_t>(0x404) + std::string(12, '\0')),
      chunk(1, camera),
      chunk(14, box),
      chunk(2, std::string{ 0, 1, 0, 7 }), // up to the last non-zero state
      chunk(6, stamp),
    });
    EXPECT_EQ(ViewToBytes(view, m_images), expected);
}

TEST_F(ViewFileWriterTest, AViewWithNothingShownWritesNoStatesAndTheCountComesFromTheReader)
{
    NViewState view;
    view.states = NStateArray(2511);
    view.camera.focusBox = NFocusBox::Empty();
    const std::string bytes = ViewToBytes(view, m_images);
    // Version word, flags (8 + 16), camera (8 + 64), stamp (8 + 12): no box, no states.
    EXPECT_EQ(bytes.size(), size_t{ 4 + 24 + 72 + 20 });
    NViewState back;
    ASSERT_TRUE(readBytes(back, bytes).ok());
    EXPECT_EQ(back.states.Count(), 0);
    EXPECT_TRUE(back.camera.focusBox.IsEmpty());
    ASSERT_TRUE(readBytes(back, bytes, { 2511 }).ok());
    EXPECT_EQ(back.states, NStateArray(2511));
}

std::string compressedImage()
{
    Record data(28 + 2 * 2 * 4);
    data.at(0, int32_t{ 44 }).at(4, int32_t{ 2 }).at(8, int32_t{ 2 }).at(12, int32_t{ 2 });
    data.at(16, int32_t{ 2 }).at(20, int32_t{ 32 }).at(28, 0xFF0000FFu).at(40, 0xFF00FF00u);
    std::string out(compressBound(44), '\0');
    uLongf size = out.size();
    compress(reinterpret_cast<Bytef*>(out.data()),
             &size,
             reinterpret_cast<const Bytef*>(data.bytes().data()),
             44);
    out.resize(size);
    return out;
}

NLabel makeLabel(int32_t kind, NStringArray text)
{
    NLabel label(kind);
    label.anchor = { 0.25, -1.5, 3 };
    label.labelPoint = { 1, 2, 0.125 };
    label.rimPoint = { 0.25, 0.5, 3 };
    label.lineEnd = { 2, 2, 2 };
    label.normal = { 0, 0, -1 };
    label.objectIndex = kind == NLabel::kScreen ? -1 : 211;
    label.textWidth = 180;
    label.style.sizePreset = 2;
    label.style.fillColour = 0x123456;
    label.style.borderColour = 0xABCDEF;
    label.style.textLines = std::move(text);
    label.loaded = 1;
    if (kind == NLabel::kCircle)
    {
        label.ComputeCircle();
    }
    return label;
}

TEST_F(ViewFileWriterTest, EveryPartOfAViewSurvivesARoundTripExactly)
{
    const std::string image = compressedImage();
    ASSERT_TRUE(
      m_images.Register(u"Röntgen", reinterpret_cast<const uint8_t*>(image.data()), image.size())
        .ok());
    NViewState view;
    view.flags = NViewState::kFlagCutEnabled | NViewState::kFlagImageView | 0x80000;
    view.states = NStateArray(40);
    view.states.Set(0, 1);
    view.states.Set(17, 3);
    view.states.Set(39, 5);
    view.camera.transform.position = { 0.1, -2.75, 1e-3 };
    view.camera.transform.SetScale(1.75);
    view.camera.transform.rotation = { 0.5f, -0.5f, 0.5f, 0.5f };
    view.camera.focusBox = NFocusBox::Empty();
    view.comments = { u"Erste Zeile", u"", u"\u00DCbung \U0001F600" };
    view.cutPlanes.plane.point = { 0, 0.5f, 0 };
    view.cutPlanes.plane.normal = { 0, 1, 0 };
    view.cutPlanes.planeMode = NCutPlanes::kModeSlab;
    view.cutPlanes.thickness = 0.25f;
    view.cutPlanes.cutMode = 3;
    view.cutPlanes.RecomputeDerived();
    view.SetImage(u"Röntgen", 0);
    view.labels.Append(makeLabel(NLabel::kScreen, { u"Bildschirm", u"zwei" }));
    view.labels.Append(makeLabel(NLabel::kModel, { u"Femur" }));
    view.labels.Append(makeLabel(NLabel::kCircle, { u"Kreis", u"" }));
    NLink link;
    link.identifier = 12;
    link.related = u"Knochen";
    link.texts = { u"null", u"Name", u"http://example.org/a?b=c", u"Tags", u"Wort", u"Lang\ntext" };
    view.bookmarks.Add(link);

    const fs::path path = m_dir / "rund.set";
    ASSERT_TRUE(SaveView(view, path.string(), m_images).ok());
    EXPECT_EQ(view.path, path.string());

    NImageList otherProgram; // a fresh program registers the image from the file
    NViewState back;
    ASSERT_EQ(LoadView(back, path.string(), { 40, &otherProgram }).value(), 2336);
    back.version = view.version;
    EXPECT_EQ(back, view);
    ASSERT_EQ(otherProgram.Count(), 1);
    EXPECT_EQ(otherProgram.Get(0)->compressed, m_images.Get(0)->compressed);
}

TEST_F(ViewFileWriterTest, OlderVersionsConvertWithoutLosingAnything)
{
    const std::string comments = wide({ u"alt" });
    const std::string old = OldHeader{ 2239, 12, 1u, 0, int32_t(comments.size()) }.bytes() +
                            objectList({ -3, 4 }) + comments + labelA({ u"Radius" });
    NViewState first;
    ASSERT_EQ(readBytes(first, old).value(), 2239);
    const std::string converted = ViewToBytes(first, m_images);
    NViewState second;
    ASSERT_EQ(readBytes(second, converted, { 12 }).value(), 2336);
    second.version = first.version;
    EXPECT_EQ(second, first);
}

TEST_F(ViewFileWriterTest, BookmarksAreWrittenWithTextZeroSixthAndADefaultFolder)
{
    NLink link;
    link.identifier = 5;
    link.texts = { u"t0", u"t1", u"t2", u"t3", u"t4", u"t5" };
    NViewState view;
    view.bookmarks.Add(link);
    link.related = u"Ordner";
    view.bookmarks.Add(link);
    const std::string bytes = ViewToBytes(view, m_images);

    // The empty folder became the default name and the identifier -1, in the view too.
    EXPECT_EQ(view.bookmarks[0].related, u"Allgemein");
    EXPECT_EQ(view.bookmarks[0].identifier, -1);
    const std::string first =
      chunk(13, bookmarkRecord(-1, { u"t1", u"t2", u"t3", u"t4", u"t5", u"t0", u"Allgemein" }));
    const std::string second =
      chunk(13, bookmarkRecord(5, { u"t1", u"t2", u"t3", u"t4", u"t5", u"t0", u"Ordner" }));
    EXPECT_EQ(bytes.substr(bytes.size() - first.size() - second.size()), first + second);
}

TEST_F(ViewFileWriterTest, LabelRecordsClearTheShortenFlagAndCutTextThatCannotFit)
{
    NLabel label = makeLabel(NLabel::kModel, { u"kurz", std::u16string(40000, u'x') });
    label.style.flags |= NLabelStyle::kShorten;
    const std::string record = viewfile::WriteLabelRecord(label);
    EXPECT_LE(record.size(), size_t{ 65535 });
    std::optional<NLabel> back =
      viewfile::ReadLabelRecord(asBytes(record), viewfile::LabelFormat::C);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->style.flags, label.style.flags & ~NLabelStyle::kShorten);
    ASSERT_EQ(back->style.textLines.size(), size_t{ 2 });
    EXPECT_EQ(back->style.textLines[0], u"kurz");
    EXPECT_EQ(back->style.textLines[1], std::u16string((65535 - 96) / 2 - 5 - 1, u'x'));

    // A bookmark keeps its folder name whole; the longest text at the end is cut.
    NLink link;
    link.related = u"Ordner";
    link.texts[5] = std::u16string(40000, u'd');
    std::optional<NLink> linkBack =
      viewfile::ReadBookmarkRecord(asBytes(viewfile::WriteBookmarkRecord(link)));
    ASSERT_TRUE(linkBack.has_value());
    EXPECT_EQ(linkBack->related, u"Ordner");
    EXPECT_GT(linkBack->texts[5].size(), size_t{ 32000 });
    EXPECT_LT(linkBack->texts[5].size(), size_t{ 40000 });
}

// Records whose text cannot fit even after the usual cuts: a folder name longer than a
// whole record, a label of more lines than a record has room for (each line costs a
// zero unit even when empty). The u16 length must still describe the record written,
// and the view must still read back whole around it.
TEST_F(ViewFileWriterTest, RecordsWhoseTextCannotFitStillStateTheirTrueLength)
{
    NLink link;
    link.identifier = 3;
    link.texts[1] = u"Name";
    link.related = std::u16string(40000, u'r');
    NStringArray manyLines(40000, u"z");
    manyLines.front() = u"erste";
    NViewState view;
    view.bookmarks.Add(link);
    view.labels.Add(NLabel::kModel)->SetText(manyLines);
    view.comments = { u"danach" };

    for (const std::string& record :
         { viewfile::WriteBookmarkRecord(link), viewfile::WriteLabelRecord(view.labels[0]) })
    {
        uint16_t length = 0;
        std::memcpy(&length, record.data(), sizeof length);
        EXPECT_EQ(length, record.size());
    }

    NViewState back;
    ASSERT_TRUE(readBytes(back, ViewToBytes(view, m_images)).ok());
    ASSERT_EQ(back.bookmarks.Count(), 1);
    EXPECT_EQ(back.bookmarks[0].texts[1], u"Name");
    EXPECT_EQ(back.bookmarks[0].identifier, 3);
    // The folder name keeps what the record has room for beside "Name" and the zero
    // units of the seven strings.
    const std::u16string& related = back.bookmarks[0].related;
    EXPECT_EQ(related.size(), size_t{ (65535 - 12) / 2 - 4 - 7 });
    EXPECT_EQ(related.find_first_not_of(u'r'), std::u16string::npos);
    ASSERT_EQ(back.labels.Count(), 1);
    const NStringArray& lines = back.labels[0].style.textLines;
    EXPECT_EQ(lines.front(), u"erste");
    EXPECT_EQ(lines[1], u"z");
    EXPECT_LE(96 + 2 * lines.size(), size_t{ 65535 });
    EXPECT_EQ(back.comments, NStringArray{ u"danach" });
}

TEST(FitWideStringBlock, CutsFromTheEndWithoutSplittingASurrogatePair)
{
    NStringArray strings{ u"ab", u"c\U0001F600" }; // block: 3 + 4 units = 14 bytes
    EXPECT_TRUE(viewfile::FitWideStringBlock(strings, 12, 0));
    EXPECT_EQ(strings, (NStringArray{ u"ab", u"c" })); // not "c" plus half a pair
    NStringArray kept{ u"abc", u"Ordner" };
    EXPECT_FALSE(viewfile::FitWideStringBlock(kept, 10, 1)); // the folder alone is 14
    EXPECT_EQ(kept, (NStringArray{ u"", u"Ordner" }));
}

// A sink that accepts the first `limit` bytes and refuses everything after.
class FailingSink : public NByteSink
{
  public:
    explicit FailingSink(size_t limit)
      : m_limit(limit)
    {
    }
    bool Write(const void*, size_t size) override
    {
        ++calls;
        if (failed || written + size > m_limit)
        {
            ++callsAfterFailure;
            failed = true;
            return false;
        }
        written += size;
        return true;
    }
    size_t written = 0;
    int calls = 0;
    int callsAfterFailure = 0;
    bool failed = false;

  private:
    size_t m_limit;
};

TEST_F(ViewFileWriterTest, WritingStopsAtTheFirstFailedWrite)
{
    NViewState view;
    view.states = NStateArray(3);
    view.states.Set(2, 1);
    view.labels.Add(NLabel::kModel);
    view.labels.Add(NLabel::kScreen);
    const size_t whole = ViewToBytes(view, m_images).size();
    for (size_t limit : { size_t{ 0 }, size_t{ 4 }, size_t{ 30 }, whole / 2, whole - 1 })
    {
        SCOPED_TRACE(limit);
        FailingSink sink(limit);
        EXPECT_FALSE(WriteView(view, m_images, sink).ok());
        EXPECT_EQ(sink.callsAfterFailure, 1); // nothing was tried after the failure
    }
    FailingSink enough(whole);
    EXPECT_TRUE(WriteView(view, m_images, enough).ok());
    EXPECT_EQ(enough.written, whole);
}

TEST_F(ViewFileWriterTest, AnInterruptedSaveLeavesTheOldFileIntact)
{
    const fs::path path = m_dir / "alt.set";
    NViewState old;
    old.comments = { u"die alte Ansicht" };
    ASSERT_TRUE(SaveView(old, path.string(), m_images).ok());
    const std::string before = readFile(path);

    NViewState bigger;
    for (int i = 0; i < 50; ++i)
    {
        bigger.labels.Add(NLabel::kModel)->SetText(std::u16string(200, u'y'));
    }
    bigger.path = "unchanged";
    // The disk fills up after 1000 bytes: every write past that fails, as on a full disk.
    struct rlimit saved
    {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status saved2 = SaveView(bigger, path.string(), m_images);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved2.ok());
    EXPECT_FALSE(saved2.error().empty());
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(bigger.path, "unchanged");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);

    // Saving into a folder that cannot be created fails the same way.
    NViewState view;
    EXPECT_FALSE(SaveView(view, (path / "unter" / "x.set").string(), m_images).ok());
    EXPECT_EQ(readFile(path), before);
}

} // namespace
} // namespace corvane
