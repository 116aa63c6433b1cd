/*
 * Tests reading view files through readBytes and LoadView, with inputs built by fixture helpers
 * such as OldHeader, objectList, chunk, labelA/B/C and bookmarkRecord. Old layouts (versions 2038
 * to 2239) start with a fixed header. Version 2336 files are a version word followed by tagged
 * chunks. Each test checks what lands in the NViewState, which messages reach a RecordingSink and
 * what an NImageList registers. Damaged content still returns success and keeps what was read
 * before the damage. Files that cannot be opened or are too short fail and leave the view
 * unchanged.
 */
#include "views/ViewFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "ViewFileFixtures.h"
#include "ViewFileTestSupport.h"

namespace corvane
{
namespace
{
using namespace fixtures;

// Builds a state array with one entry per byte: index i gets the i-th byte, so {1, 3, 5} gives a
// count of 3 holding 1, 3 and 5.
NStateArray statesOf(std::initializer_list<uint8_t> bytes)
{
    NStateArray states(static_cast<int32_t>(bytes.size()));
    int32_t i = 0;
    for (uint8_t b : bytes)
    {
        states.Set(i++, b);
    }
    return states;
}

// A view with something in every field, to see what reading clears.
NViewState busyView()
{
    NViewState view;
    view.states = statesOf({ 1, 3, 5 });
    view.flags = 0x204;
    view.comments = { u"old" };
    view.labels.Add(NLabel::kModel);
    view.bookmarks.Add(NLink{});
    view.camera.transform.SetScale(4.0);
    return view;
}

// Both old versions share the header, the object list and the camera; they differ only in how
// comments are encoded.
TEST(ViewFileReader, ObjectNumberVersionsReadHeaderFlagsStatesAndComments)
{
    struct Case
    {
        int32_t version;
        std::string comments;
        NStringArray expectedComments;
    };
    // Narrow comments are Windows-1252 and keep an unterminated last line; wide ones
    // drop it.
    const Case cases[] = {
        { 2138, std::string("Erste\0Preis \x80", 13), { u"Erste", u"Preis \u20AC" } },
        { 2238, wide({ u"Erste", u"Preis \u20AC" }) + "Z\0", { u"Erste", u"Preis \u20AC" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        // Stored bits 0, 22 and 23 are the view's 0x4, 0x1 and 0x2; bit 5 means nothing.
        OldHeader header{ c.version, 16, (1u << 0) | (1u << 22) | (1u << 23) | (1u << 5) };
        // The header sets only the version, the object count and the flags, so the camera values
        // expected below come from OldHeader itself.
        const std::string file = header.bytes() + objectList({ -5, 7, 0, 16, -300 }) + c.comments;
        // Reading into a busy view shows that labels, bookmarks, flags and old comments are
        // replaced rather than merged.
        NViewState view = busyView();
        Result<int32_t> version = readBytes(view, file);
        ASSERT_TRUE(version.ok());
        EXPECT_EQ(version.value(), c.version);
        EXPECT_EQ(view.flags, 0x7u);
        // -5: shown and selected at 5; 7 and 0 shown; 16 and 300 lie past the count.
        NStateArray expected(16);
        expected.Set(5, 3);
        expected.Set(7, 1);
        expected.Set(0, 1);
        EXPECT_EQ(view.states, expected);
        EXPECT_EQ(view.camera.transform.position, (std::array<double, 3>{ 1, 2, 3 }));
        EXPECT_EQ(view.camera.transform.scale, (std::array<double, 3>{ 2.5, 2.5, 2.5 }));
        EXPECT_EQ(view.camera.transform.rotation, (std::array<float, 4>{ 0, 0.6f, 0, 0.8f }));
        EXPECT_EQ(view.comments, c.expectedComments);
        EXPECT_EQ(view.labels.Count(), 0);
        EXPECT_EQ(view.bookmarks.Count(), 0);
    }
}

TEST(ViewFileReader, Version2038DecodesBothArraysAndChecksTheChecksum)
{
    // A stored byte means 1 when its two low bits are clear: shown 1,0,1,0 and selected
    // 1,1,0,1; the checksum is the XOR of shown ^ selected over the objects: 1.
    const std::string shown{ '\x00', '\x01', '\x04', '\x02' };
    const std::string selected{ '\x00', '\x00', '\x03', '\x08' };
    // A checksum of 1 matches the arrays and sends no message; 0 mismatches and sends "Checksum
    // Error" to the sink.
    for (int32_t checksum : { 1, 0 })
    {
        SCOPED_TRACE(checksum);
        const std::string file =
          OldHeader{ 2038, 4, 0, checksum }.bytes() + shown + selected + "Notiz";
        NViewState view;
        RecordingSink sink;
        // The options are the object count (-1 keeps the file's own count), no image list, and the
        // sink for messages.
        ASSERT_EQ(readBytes(view, file, { -1, nullptr, &sink }).value(), 2038);
        // Each state adds 1 for shown and 2 for selected: object 0 gives 1+2=3, object 1 gives 2,
        // object 2 gives 1 and object 3 gives 2.
        EXPECT_EQ(view.states, statesOf({ 3, 2, 1, 2 })); // kept either way
        EXPECT_EQ(view.comments, NStringArray{ u"Notiz" });
        EXPECT_EQ(sink.messages,
                  checksum == 1 ? NStringArray{} : NStringArray{ u"Checksum Error" });
    }
}

TEST(ViewFileReader, Version2239ReadsCommentsOfTheirLengthThenFormatALabels)
{
    const std::string comments = wide({ u"Kommentar" });
    // Two format A labels follow the comments; the second passes 0x800 as its style.
    const std::string body =
      objectList({ 3 }) + comments + labelA({ u"Femur", u"" }) + labelA({ u"Tibia" }, 0x800);
    NViewState view;
    // The fifth header field is the comment length in bytes; the labels are read from just past
    // that many comment bytes.
    ASSERT_TRUE(
      readBytes(view, OldHeader{ 2239, 8, 0, 0, int32_t(comments.size()) }.bytes() + body).ok());
    EXPECT_EQ(view.comments, NStringArray{ u"Kommentar" });
    ASSERT_EQ(view.labels.Count(), 2);
    const NLabel& first = view.labels[0];
    EXPECT_EQ(first.kind, NLabel::kModel);
    // The empty second text line is kept, so two lines come back.
    EXPECT_EQ(first.style.textLines, (NStringArray{ u"Femur", u"" }));
    EXPECT_EQ(first.anchor, (std::array<double, 3>{ 1, 2, 3 }));
    EXPECT_EQ(first.labelPoint, (std::array<double, 3>{ 4, 5, 6 }));
    EXPECT_EQ(first.style.fillColour, 0x11u);
    EXPECT_EQ(first.style.textColour, 0x22u);
    EXPECT_EQ(first.style.lineColour, 0x33u); // stored before the border in this layout
    EXPECT_EQ(first.style.borderColour, 0x44u);
    EXPECT_EQ(first.style.flags, 0x220u | NLabelStyle::kShowAlways);
    EXPECT_EQ(first.objectIndex, 7);
    EXPECT_EQ(first.textWidth, 150);
    EXPECT_EQ(first.style.sizePreset, 2);
    EXPECT_EQ(first.loaded, 1);
    // The oldest layout knows no screen labels: a screen flag still gives a model label.
    EXPECT_EQ(view.labels[1].kind, NLabel::kModel);
    EXPECT_EQ(view.labels[1].style.textLines, NStringArray{ u"Tibia" });
}

TEST(ViewFileReader, DamagedMemoryImagesKeepWhatCameBeforeTheDamage)
{
    const std::string comments = wide({ u"K" });
    const std::string goodLabel = labelA({ u"gut" });
    std::string shortLabel = labelA({ u"kurz" });
    shortLabel[0] = 59; // record length under its 60-byte header
    struct Case
    {
        const char* name;
        std::string file;
        int32_t states;
        size_t commentCount;
        int32_t labels;
    };
    // Builds a 2239 header whose comment length is the first argument; the count defaults to 8,
    // which the states keep when later parts are damaged.
    const auto h2239 = [](int32_t commentLength, int32_t count = 8) {
        return OldHeader{ 2239, count, 0, 0, commentLength }.bytes();
    };
    // Each case lists the expected state, comment and label counts: the whole-header case and the
    // 2038 case keep no states, an object list that stops early keeps the header's 8, bad comment
    // lengths drop the comments and every label, and a bad label keeps only the good label before
    // it.
    const Case cases[] = {
        { "shorter than its header", OldHeader{ 2238 }.bytes().substr(0, 500), 0, 0, 0 },
        { "2038 arrays cut short", OldHeader{ 2038, 50 }.bytes() + std::string(60, '\0'), 0, 0, 0 },
        { "negative entry count",
          OldHeader{ 2238, 8 }.bytes() + le<int32_t>(-1) + comments,
          8,
          0,
          0 },
        { "entry list cut short",
          OldHeader{ 2238, 8 }.bytes() + le<int32_t>(1000) + le<int16_t>(2) + le<int16_t>(3),
          8,
          0,
          0 },
        { "huge object count is limited",
          OldHeader{ 2138, 0x7FFFFFFF }.bytes() + objectList({ 1 }),
          kMaxViewStates,
          0,
          0 },
        { "negative object count", OldHeader{ 2138, -4 }.bytes() + objectList({ 1 }), 0, 0, 0 },
        { "comment length past the end",
          h2239(1000) + objectList({ 1 }) + comments + goodLabel,
          8,
          0,
          0 },
        { "negative comment length",
          h2239(-2) + objectList({ 1 }) + comments + goodLabel,
          8,
          0,
          0 },
        { "label shorter than its header stops label reading",
          h2239(int32_t(comments.size())) + objectList({ 1 }) + comments + goodLabel + shortLabel +
            goodLabel,
          8,
          1,
          1 },
        { "label reaching past the end",
          h2239(int32_t(comments.size())) + objectList({ 1 }) + comments + goodLabel +
            goodLabel.substr(0, 64),
          8,
          1,
          1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NViewState view;
        // Every damaged memory image still reads successfully.
        ASSERT_TRUE(readBytes(view, c.file).ok());
        EXPECT_EQ(view.states.Count(), c.states);
        EXPECT_EQ(view.comments.size(), c.commentCount);
        EXPECT_EQ(view.labels.Count(), c.labels);
    }
}

// A three-byte file, a missing file and the directory itself (an empty name) must all fail with a
// non-empty error.
TEST(ViewFileReader, FilesThatCannotBeReadFailAndLeaveTheViewAlone)
{
    const auto dir =
      std::filesystem::temp_directory_path() / ("corvane-viewfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner scope closes the stream, so the bytes are on disk before LoadView opens the
        // file.
        std::ofstream(dir / "short.set", std::ios::binary) << std::string("\x20\x09\x00", 3);
    }
    for (const char* name : { "short.set", "missing.set", "" })
    {
        SCOPED_TRACE(name);
        NViewState view = busyView();
        const NViewState before = view;
        Result<int32_t> result = LoadView(view, (dir / name).string());
        EXPECT_FALSE(result.ok());
        // The ternary avoids calling error() on a result that succeeded.
        EXPECT_FALSE(result.ok() ? true : result.error().empty());
        // Failure must not touch the view: it still equals the copy taken before loading.
        EXPECT_EQ(view, before);
    }
    std::filesystem::remove_all(dir);
}

TEST(ViewFileReader, LoadSetsPathAndVersionAndAppliesTheObjectCount)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("corvane-viewfile-count-" + std::to_string(::getpid()) + ".set");
    {
        // Chunk 2 holds three state bytes: 1, 0 and 3.
        std::ofstream(path, std::ios::binary)
          << chunkedFile({ chunk(2, std::string{ '\x01', '\x00', '\x03' }) });
    }
    struct Case
    {
        int32_t objectCount;
        NStateArray expected;
    };
    // The object count passed to LoadView resizes the file's states: -1 keeps all three, 0 clears
    // them, 2 cuts off the 3, and 5 pads with zeros.
    const Case cases[] = { { -1, statesOf({ 1, 0, 3 }) },
                           { 0, NStateArray() },
                           { 2, statesOf({ 1, 0 }) },
                           { 5, statesOf({ 1, 0, 3, 0, 0 }) } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.objectCount);
        NViewState view;
        // chunkedFile puts version 2336 ahead of the chunks; LoadView returns it and also stores
        // it, with the path, in the view.
        ASSERT_EQ(LoadView(view, path.string(), { c.objectCount }).value(), 2336);
        EXPECT_EQ(view.states, c.expected);
        EXPECT_EQ(view.path, path.string());
        EXPECT_EQ(view.version, 2336);
    }
    std::filesystem::remove(path);
}

TEST(ViewFileReader, AVersionWordAloneIsAnEmptyView)
{
    NViewState view = busyView();
    ASSERT_EQ(readBytes(view, le<int32_t>(2336)).value(), 2336);
    // A lone version word zeroes the states but keeps their count of 3 from busyView, and clears
    // the flags and labels.
    EXPECT_EQ(view.states, statesOf({ 0, 0, 0 }));
    EXPECT_EQ(view.flags, 0u);
    EXPECT_EQ(view.labels.Count(), 0);
}

// Every damaged chunk sits between a sound flags chunk and a sound comments chunk:
// damage to the framing ends reading (the comments are lost), a whole chunk too short
// for its record is skipped (the comments are read).
TEST(ViewFileReader, DamagedChunksEndReadingOrAreSkipped)
{
    const std::string flags = chunk(0, le<int32_t>(0x4) + std::string(12, '\0'));
    const std::string after = chunk(3, wide({ u"danach" }));
    std::string labelLongerThanChunk = labelC({ u"x" }, 0x220);
    // The stated record length runs two bytes past the record, so the label overruns its chunk.
    labelLongerThanChunk[0] = static_cast<char>(labelLongerThanChunk.size() + 2);
    std::string labelShorterThanHeader = labelC({ u"x" }, 0x220);
    // A stated length of 90 is below the label header's size.
    labelShorterThanHeader[0] = 90;
    std::string nanCutPlanes = cutPlanesRecord(3, 1, 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(nanCutPlanes.data() + 16, &nan, sizeof(nan)); // the normal's x
    std::string bookmarkLongerThanChunk = bookmarkRecord(1, { u"a", u"f" });
    // A stated bookmark length of 100 exceeds its chunk.
    bookmarkLongerThanChunk[0] = 100;
    struct Case
    {
        const char* name;
        std::string damage;
        bool readsOn;
    };
    // The first four cases break the chunk framing: chunk's third argument overrides the stated
    // length, and the last case cuts a header to 5 bytes. The zero-length case puts the comments
    // payload right after it, yet reading still ends there. The other cases are well framed but
    // hold bad or ignored content.
    const Case cases[] = {
        { "zero length", chunk(3, "", 0) + after.substr(8), false },
        { "negative length", chunk(3, wide({ u"x" }), -4), false },
        { "length past the end", chunk(3, wide({ u"x" }), 1000), false },
        { "header cut short", std::string("\x10\x00\x00\x00\x03", 5), false },
        { "camera under 64 bytes", chunk(1, std::string(63, '\x7f')), true },
        { "focus box under 24 bytes", chunk(14, std::string(23, '\x7f')), true },
        { "cut planes under 34 bytes", cutPlanesRecord(3, 1, 1).substr(0, 33), true },
        { "flags under 4 bytes", chunk(0, std::string(3, '\x7f')), true },
        { "cut planes holding a NaN", chunk(12, nanCutPlanes), true },
        { "label under its header", chunk(10, labelC({ u"x" }, 0x220).substr(0, 95)), true },
        { "label longer than its chunk", chunk(10, labelLongerThanChunk), true },
        { "label length under its header", chunk(10, labelShorterThanHeader), true },
        { "format B label under its header", chunk(9, labelB({}, 0).substr(0, 80)), true },
        { "bookmark under its header", chunk(13, bookmarkRecord(1, {}).substr(0, 11)), true },
        { "bookmark longer than its chunk", chunk(13, bookmarkLongerThanChunk), true },
        { "short stamp is never read", chunk(6, "\xff\xff"), true },
        { "author list is ignored", chunk(4, wide({ u"Autor" })), true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NViewState view;
        std::string damage = c.damage;
        if (damage.size() == 33) // the cut planes record, framed here to keep it whole
        {
            damage = chunk(12, damage);
        }
        ASSERT_EQ(readBytes(view, chunkedFile({ flags, damage, after })).value(), 2336);
        EXPECT_EQ(view.flags, 0x4u);
        EXPECT_EQ(view.comments, c.readsOn ? NStringArray{ u"danach" } : NStringArray{});
        // None of the damaged chunks may change the camera, the cut planes, the labels or the
        // bookmarks, so they stay at their defaults.
        EXPECT_EQ(view.camera.transform, NTransform{});
        EXPECT_TRUE(view.camera.focusBox.IsEmpty()); // no box chunk: the box was empty
        EXPECT_EQ(view.cutPlanes, NCutPlanes{});
        EXPECT_EQ(view.labels.Count(), 0);
        EXPECT_EQ(view.bookmarks.Count(), 0);
    }
}

TEST(ViewFileReader, UnknownTagsAreReportedOnceAndSkipped)
{
    RecordingSink sink;
    NViewState view;
    const std::string file =
      chunkedFile({ chunk(7, "abcd"), chunk(99, "x"), chunk(-3, "yz"), chunk(3, wide({ u"ok" })) });
    // Tags 7, 99 and -3 are all skipped, yet the sink gets a single "unknown Tag" message, and the
    // comments chunk after them is still read.
    ASSERT_EQ(readBytes(view, file, { -1, nullptr, &sink }).value(), 2336);
    EXPECT_EQ(sink.messages, NStringArray{ u"unknown Tag" });
    EXPECT_EQ(view.comments, NStringArray{ u"ok" });
}

TEST(ViewFileReader, LabelLayoutsGiveKindCircleAndNormal)
{
    struct Case
    {
        const char* name;
        int16_t tag;
        std::string record;
        int32_t kind;
        uint8_t circle;
        std::array<double, 3> normal;
    };
    const Case cases[] = {
        // Format B has no normal: a circle's comes from the plane through the anchor
        // (0,0,0), label point (1,0,0) and line end (0,1,0); the kind stays model label.
        { "B circle", 9, labelB({ u"o" }, 0x1000), NLabel::kModel, 1, { 0, 0, 1 } },
        { "B model", 9, labelB({ u"o" }, 0x220), NLabel::kModel, 0, { 0, 0, 0 } },
        { "C circle", 10, labelC({ u"o" }, 0x1000), NLabel::kCircle, 1, { 0, 0, -1 } },
        { "C screen", 10, labelC({ u"o" }, 0x8C0), NLabel::kScreen, 0, { 0, 0, -1 } },
        // A model label keeps its stored normal: the facing test needs it.
        { "C model", 10, labelC({ u"o" }, 0x220), NLabel::kModel, 0, { 0, 0, -1 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NViewState view;
        ASSERT_TRUE(readBytes(view, chunkedFile({ chunk(c.tag, c.record) })).ok());
        ASSERT_EQ(view.labels.Count(), 1);
        const NLabel& label = view.labels[0];
        EXPECT_EQ(label.kind, c.kind);
        EXPECT_EQ(label.circle, c.circle);
        EXPECT_EQ(label.normal, c.normal);
        EXPECT_EQ(label.rimPoint, (std::array<double, 3>{ 0, 2, 0 }));
        EXPECT_EQ(label.lineEnd, (std::array<double, 3>{ 0, 1, 0 }));
        EXPECT_EQ(label.style.borderColour, 0x44u);
        EXPECT_EQ(label.style.lineColour, 0x33u);
        EXPECT_EQ(label.style.textLines, NStringArray{ u"o" });
        // A circle gets a radius of 2, the distance from the anchor (0,0,0) to the rim point
        // (0,2,0), and a 64-point outline; other labels get neither.
        EXPECT_EQ(label.radius, c.circle ? 2.0 : 0.0);
        EXPECT_EQ(label.circleOutline.size(), c.circle ? size_t{ 64 } : size_t{ 0 });
    }
}

TEST(ViewFileReader, BookmarkRecordsPutTheFolderLastAndTextZeroSixth)
{
    // Tag 13 holds five texts and tag 15 six. In both, the folder comes last and text 0 sits after
    // texts 1-5, so a five-text record leaves text 0 empty.
    const NStringArray five{ u"t1", u"t2", u"t3", u"t4", u"t5", u"Ordner" };
    const NStringArray six{ u"t1", u"t2", u"t3", u"t4", u"t5", u"t0", u"Ordner" };
    NViewState view;
    ASSERT_TRUE(readBytes(view,
                          chunkedFile({ chunk(13, bookmarkRecord(41, five)),
                                        chunk(15, bookmarkRecord(42, six)),
                                        chunk(13, bookmarkRecord(43, {})) }))
                  .ok());
    ASSERT_EQ(view.bookmarks.Count(), 3);
    EXPECT_EQ(view.bookmarks[0].identifier, 41);
    EXPECT_EQ(view.bookmarks[0].related, u"Ordner");
    EXPECT_EQ(view.bookmarks[0].texts,
              (std::array<std::u16string, 6>{ u"", u"t1", u"t2", u"t3", u"t4", u"t5" }));
    EXPECT_EQ(view.bookmarks[1].texts,
              (std::array<std::u16string, 6>{ u"t0", u"t1", u"t2", u"t3", u"t4", u"t5" }));
    EXPECT_EQ(view.bookmarks[1].related, u"Ordner");
    EXPECT_EQ(view.bookmarks[2].related, u""); // an empty block is an empty bookmark
}

// 801 labels and 1001 bookmarks exceed capacities of 800 and 1000; the extra records are dropped,
// so the kept bookmarks are the first 1000, ending with identifier 999.
TEST(ViewFileReader, ListsStopAtTheirCapacity)
{
    std::string file = le<int32_t>(2336);
    for (int i = 0; i < 801; ++i)
    {
        std::u16string text = u"L";
        text.push_back(static_cast<char16_t>(u'0' + i % 10));
        file += chunk(10, labelC({ text }, 0x220));
    }
    for (int i = 0; i < 1001; ++i)
    {
        file += chunk(13, bookmarkRecord(i, { u"n", u"", u"", u"", u"", u"f" }));
    }
    NViewState view;
    ASSERT_TRUE(readBytes(view, file).ok());
    EXPECT_EQ(view.labels.Count(), 800);
    EXPECT_EQ(view.bookmarks.Count(), 1000);
    EXPECT_EQ(view.bookmarks[999].identifier, 999);
}

// Builds a zlib stream of a 28-byte header followed by width*height four-byte pixels, so 2x2
// inflates to 28+16=44 bytes. Offset 0 holds the total length, or statedLength when given; width
// and height follow twice, then 32 at offset 20.
std::string compressedImage(int32_t width, int32_t height, int32_t statedLength = -1)
{
    const size_t inflated = 28 + size_t(width) * size_t(height) * 4;
    Record data(inflated);
    data.at(0, statedLength < 0 ? int32_t(inflated) : statedLength).at(4, width).at(8, height);
    data.at(12, width).at(16, height).at(20, int32_t{ 32 });
    // compressBound gives the largest possible output; compress lowers size to the real length,
    // and out is trimmed to it.
    std::string out(compressBound(inflated), '\0');
    uLongf size = out.size();
    compress(reinterpret_cast<Bytef*>(out.data()),
             &size,
             reinterpret_cast<const Bytef*>(data.bytes().data()),
             inflated);
    out.resize(size);
    return out;
}

TEST(ViewFileReader, ImageDataIsRegisteredUnderItsNameOnlyWhenSound)
{
    const std::string name = chunk(8, wide({ u"Bild" }));
    struct Case
    {
        const char* name;
        std::string chunks;
        bool allowed;
        int32_t index;
        int32_t imagesAfter;
    };
    // Tag 8 names the image and tag 11 carries its data. Registering needs an image list, a name
    // chunk first, a readable zlib stream, a stated length equal to the inflated size,
    // power-of-two sides and a size within the limit; 1024x1024 pixels inflate to more than 4 MB.
    const Case cases[] = {
        { "sound image", name + chunk(11, compressedImage(2, 2)), true, 0, 1 },
        { "registering not allowed", name + chunk(11, compressedImage(2, 2)), false, -1, 0 },
        { "not a zlib stream", name + chunk(11, "garbage!"), true, -1, 0 },
        { "header disagrees with size", name + chunk(11, compressedImage(2, 2, 99)), true, -1, 0 },
        { "texture not a power of two", name + chunk(11, compressedImage(3, 2)), true, -1, 0 },
        { "inflates past the limit", name + chunk(11, compressedImage(1024, 1024)), true, -1, 0 },
        { "data without a name", chunk(11, compressedImage(2, 2)), true, -1, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NImageList images;
        NViewState view;
        ASSERT_TRUE(readBytes(view,
                              le<int32_t>(2336) + c.chunks,
                              { -1, c.allowed ? &images : nullptr, nullptr })
                      .ok());
        // An index of -1 means no image was registered for the view.
        EXPECT_EQ(view.imageIndex, c.index);
        EXPECT_EQ(images.Count(), c.imagesAfter);
    }

    // A view has one image: later image chunks, sound or not, are not even inflated.
    NImageList onlyFirst;
    NViewState many;
    readBytes(many,
              chunkedFile({ chunk(8, wide({ u"eins" })),
                            chunk(11, compressedImage(2, 2)),
                            chunk(8, wide({ u"zwei" })),
                            chunk(11, compressedImage(4, 4)) }),
              { -1, &onlyFirst });
    EXPECT_EQ(onlyFirst.Count(), 1);
    EXPECT_EQ(many.imageIndex, 0);
    EXPECT_EQ(many.imageName, u"eins");

    // A second view naming the same image (in any case) shares the registered one.
    NImageList images;
    NViewState first;
    NViewState second;
    readBytes(first, le<int32_t>(2336) + name + chunk(11, compressedImage(2, 2)), { -1, &images });
    readBytes(second,
              chunkedFile({ chunk(8, wide({ u"BILD" })), chunk(11, compressedImage(4, 4)) }),
              { -1, &images });
    // The second view's 4x4 data is not registered: "BILD" matches "Bild" ignoring case and reuses
    // index 0.
    EXPECT_EQ(images.Count(), 1);
    EXPECT_EQ(second.imageIndex, 0);
    EXPECT_EQ(second.imageName, u"BILD");
}

} // namespace
} // namespace corvane
