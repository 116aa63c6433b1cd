#include "model/NShippedTables.h"
#include "views/ByteReader.h"
#include "views/StringBlock.h"
#include "views/ViewFile.h"
#include "views/ViewFileRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

// How the reader treats damaged and hostile files. Nothing a file says about a length
// is trusted: every record is read from the bytes that are really there, nothing is
// allocated for a stated size that the file does not hold, and what was read before
// the damage stays in the view.
//
// What is read at all:
// - only regular files: a folder, a pipe or a device is refused before a byte is read
//   (a pipe would block, a device might never end), and so is a file whose first four
//   bytes are none of the five versions (a file of zeros is no empty view); the view
//   is left as it was;
// - at most kMaxViewFileBytes; bytes past that are treated as absent.
//
// What a view keeps, so that reading costs what the program can use, not what a file
// claims (excess is cut: what fits is kept, the rest skipped, never an error, as for
// every other damage past the version):
// - object states: the first kMaxViewStates (no catalog has more objects; states past
//   the catalog are never shown);
// - comment lines: the first kMaxCommentLines, and of their text the first
//   kMaxCommentUnits code units; the image name: its first kMaxImageNameUnits units;
//   label text lines: the first kMaxLabelLines of each label (a label's text is
//   bounded by its record's u16 length, a bookmark's too);
// - labels beyond 800 and bookmarks beyond 1000: dropped without being decoded;
// - a camera (position, scale, rotation or focus box) holding a NaN or an infinity, or
//   a scale that is not above zero: the default camera instead, so a damaged view
//   still shows its objects; a cut planes record holding a NaN or an infinity is
//   skipped (the cut planes keep their defaults) rather than cut away everything.
//
// Chunked files:
// - a chunk header cut short, a length of zero or below, or a length reaching past the
//   end of the file ends reading: the chunk framing is lost, so no later chunk can be
//   found;
// - a chunk that is whole but shorter than its record (flags under 4 bytes, camera
//   under 64, focus box under 24, cut planes under 34, a label or bookmark record
//   shorter than its header or than its own length field) is skipped and reading goes
//   on with the next chunk; the stamp (tag 6) and author list (tag 4) are never read,
//   so their size does not matter;
// - of several states, comment or image name chunks the last one counts, as if each
//   replaced the one before; only that one is decoded, so a file of millions of tiny
//   chunks costs one pass over its bytes;
// - the focus box starts empty: the writer stores every box but an empty one, so a
//   file without a box chunk was saved from a view whose box was empty;
// - image data is registered only when it inflates to a sound image of at most
//   4,000,000 bytes whose header matches its size; otherwise the image index stays -1;
//   image data with no image name before it is ignored, and so is every image data
//   chunk after the first (a view has one image);
// - "unknown Tag" is shown once per file however many unknown chunks it holds, so a
//   damaged file cannot bury the user under message boxes.
//
// Memory-image files:
// - a file shorter than its header leaves the view cleared;
// - the header's object count is taken as 0 when negative; for version 2038 the two
//   state arrays must both be in the file, or no states are read and reading stops
//   (the checksum covers every object the file has, the view keeps kMaxViewStates);
// - a negative entry count ends reading; a list cut short by the end of the file keeps
//   the entries that are there;
// - a 2239 comment length below 0 or past the end of the file ends reading (no
//   comments, no labels); label reading stops at the first record whose length does
//   not cover its header or reaches past the end, and once the label list is full.
namespace corvane
{
namespace
{
using viewfile::LabelFormat;

constexpr size_t kHeaderSizeOld = 336;
constexpr size_t kHeaderSizeWide = 584;
constexpr size_t kOffsetObjectCount = 4;
constexpr size_t kOffsetPosition = 8;
constexpr size_t kOffsetScale = 32;
constexpr size_t kOffsetRotation = 56;
constexpr size_t kOffsetFlagsOld = 320;
constexpr size_t kOffsetChecksumOld = 324;
constexpr size_t kOffsetFlagsWide = 568;
constexpr size_t kOffsetCommentLength = 576;
static_assert(kMaxViewStates >= kMaxObjectCount, "a view must hold a state per catalog object");

// Stored flag bits of the old headers and the view flags they stand for.
constexpr uint32_t kStoredColourised = 1u << 0;
constexpr uint32_t kStoredOld1 = 1u << 22;
constexpr uint32_t kStoredOld2 = 1u << 23;

class Reader
{
  public:
    Reader(NViewState& view, const ViewReadOptions& options)
      : m_view(view)
      , m_options(options)
    {
    }

    void readChunked(std::span<const uint8_t> bytes);
    void readMemoryImage(std::span<const uint8_t> bytes, int32_t version);

  private:
    void readChunk(int16_t tag, std::span<const uint8_t> payload);
    void takeImageName();
    void readImageData(std::span<const uint8_t> payload);
    void appendLabel(std::span<const uint8_t> payload, LabelFormat format);
    void readObjectList(ByteReader& body, int32_t objectCount);
    void read2038States(ByteReader& body, const ByteReader& header, int32_t objectCount);
    void show(std::u16string_view message)
    {
        if (m_options.messages != nullptr)
        {
            m_options.messages->ShowMessage(message, NMessageSink::Kind::Error);
        }
    }

    NViewState& m_view;
    const ViewReadOptions& m_options;
    bool m_reportedUnknownTag = false;
    bool m_readImage = false;
    // The last chunk of each kind that replaces rather than adds, decoded once at the end
    // (the image name also before the image data it names).
    std::optional<std::span<const uint8_t>> m_states;
    std::optional<std::span<const uint8_t>> m_comments;
    std::optional<std::span<const uint8_t>> m_imageName;
};

// True when the wide block holds at least one whole string (a zero unit ends it).
bool holdsWideString(std::span<const uint8_t> block)
{
    for (size_t i = 0; i + 1 < block.size(); i += 2)
    {
        if (block[i] == 0 && block[i + 1] == 0)
        {
            return true;
        }
    }
    return false;
}

void copyStates(NStateArray& states, std::span<const uint8_t> bytes)
{
    const size_t kept = std::min(bytes.size(), static_cast<size_t>(kMaxViewStates));
    states.SetSize(static_cast<int32_t>(kept));
    std::memcpy(states.Data(), bytes.data(), kept);
}

bool allFinite(std::span<const double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool allFinite(std::span<const float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// A camera with a NaN or an infinity anywhere draws nothing at all (every vertex lands
// nowhere) and frames nothing, and one whose scale is not above zero shrinks the model
// to a point; such a camera is read as the default one.
void resetCameraUnlessDrawable(NCamera& camera)
{
    const NTransform& t = camera.transform;
    if (!allFinite(t.position) || !allFinite(t.scale) || !allFinite(t.rotation) ||
        !allFinite(camera.focusBox.min) || !allFinite(camera.focusBox.max) ||
        !(t.scale[0] > 0.0))
    {
        camera.Reset();
    }
}

void Reader::readChunked(std::span<const uint8_t> bytes)
{
    ByteReader file(bytes);
    file.skip(sizeof(int32_t)); // the version word
    // The writer stores every focus box except an empty one, so a chunked file without
    // a box chunk held an empty box; reading it back as the default box would turn an
    // unframed view into one framing the unit cube.
    m_view.camera.focusBox = NFocusBox::Empty();
    while (true)
    {
        int32_t length = 0;
        int16_t tag = 0;
        std::span<const uint8_t> payload;
        if (!file.read(length) || !file.read(tag) || !file.skip(2) || length <= 0 ||
            !file.take(static_cast<size_t>(length), payload))
        {
            break;
        }
        readChunk(tag, payload);
    }
    if (m_states)
    {
        copyStates(m_view.states, *m_states);
    }
    if (m_comments)
    {
        m_view.comments = ReadWideStringBlock(*m_comments, kMaxCommentLines, kMaxCommentUnits);
    }
    takeImageName();
}

void Reader::takeImageName()
{
    if (m_imageName)
    {
        NStringArray names = ReadWideStringBlock(*m_imageName, 1, kMaxImageNameUnits);
        if (!names.empty())
        {
            m_view.imageName = std::move(names.front());
        }
        m_imageName.reset();
    }
}

void Reader::readChunk(int16_t tag, std::span<const uint8_t> payload)
{
    using namespace viewfile;
    switch (tag)
    {
        case kTagFlags:
        {
            int32_t flags = 0;
            if (ByteReader(payload).read(flags))
            {
                m_view.flags = static_cast<uint32_t>(flags);
            }
            break;
        }
        case kTagCamera:
            ReadCameraRecord(payload, m_view.camera.transform);
            break;
        case kTagStates:
            m_states = payload;
            break;
        case kTagComments:
            m_comments = payload;
            break;
        case kTagAuthors:
        case kTagStamp:
            break;
        case kTagLabelA:
            appendLabel(payload, LabelFormat::A);
            break;
        case kTagLabelB:
            appendLabel(payload, LabelFormat::B);
            break;
        case kTagLabelC:
            appendLabel(payload, LabelFormat::C);
            break;
        case kTagImageName:
            if (holdsWideString(payload) && !m_readImage) // the name stays that of the image read
            {
                m_imageName = payload;
            }
            break;
        case kTagImageData:
            readImageData(payload);
            break;
        case kTagCutPlanes:
            ReadCutPlanesRecord(payload, m_view.cutPlanes);
            break;
        case kTagBookmark:
        case kTagBookmarkOld:
            if (m_view.bookmarks.IsFull())
            {
                break; // a full list drops it, so it is not even decoded
            }
            if (std::optional<NLink> link = ReadBookmarkRecord(payload))
            {
                m_view.bookmarks.Add(*link); // a full list drops it
            }
            break;
        case kTagFocusBox:
            ReadFocusBoxRecord(payload, m_view.camera.focusBox);
            break;
        default:
            if (!m_reportedUnknownTag)
            {
                m_reportedUnknownTag = true;
                show(kUnknownTagMessage);
            }
            break;
    }
}

void Reader::readImageData(std::span<const uint8_t> payload)
{
    // A view has one image. Only the first image data chunk is looked at: a file full
    // of small streams that each inflate to megabytes must not fill the program's image
    // list or keep the reader inflating.
    if (m_options.images == nullptr || m_readImage)
    {
        return;
    }
    takeImageName();
    if (m_view.imageName.empty())
    {
        return;
    }
    m_readImage = true;
    int32_t index = m_options.images->Find(m_view.imageName);
    if (index < 0)
    {
        Result<int32_t> registered =
          m_options.images->Register(m_view.imageName, payload.data(), payload.size());
        index = registered.ok() ? registered.value() : -1;
    }
    m_view.imageIndex = index;
}

void Reader::appendLabel(std::span<const uint8_t> payload, LabelFormat format)
{
    if (m_view.labels.IsFull())
    {
        return; // a full list drops it, so it is not even decoded
    }
    if (std::optional<NLabel> label = viewfile::ReadLabelRecord(payload, format))
    {
        m_view.labels.Append(*label); // a full list drops it
    }
}

void Reader::readMemoryImage(std::span<const uint8_t> bytes, int32_t version)
{
    const bool wideHeader = version == kViewVersion2238 || version == kViewVersion2239;
    const bool oldHeader = version == kViewVersion2038 || version == kViewVersion2138;
    if (!wideHeader && !oldHeader)
    {
        return; // unknown version: the view stays cleared
    }
    const size_t headerSize = wideHeader ? kHeaderSizeWide : kHeaderSizeOld;
    if (bytes.size() < headerSize)
    {
        return;
    }
    const ByteReader header(bytes.first(headerSize));
    NTransform& transform = m_view.camera.transform;
    double scale = 1.0;
    for (size_t i = 0; i < 3; ++i)
    {
        header.peekAt(kOffsetPosition + 8 * i, transform.position[i]);
    }
    header.peekAt(kOffsetScale, scale);
    transform.SetScale(scale);
    for (size_t i = 0; i < 4; ++i)
    {
        header.peekAt(kOffsetRotation + 4 * i, transform.rotation[i]);
    }
    uint32_t stored = 0;
    header.peekAt(wideHeader ? kOffsetFlagsWide : kOffsetFlagsOld, stored);
    m_view.flags = ((stored & kStoredColourised) ? NViewState::kFlagColourised : 0) |
                   ((stored & kStoredOld1) ? NViewState::kFlagOld1 : 0) |
                   ((stored & kStoredOld2) ? NViewState::kFlagOld2 : 0);

    int32_t objectCount = 0;
    header.peekAt(kOffsetObjectCount, objectCount);
    objectCount = std::max(objectCount, 0);

    ByteReader body(bytes.subspan(headerSize));
    if (version == kViewVersion2038)
    {
        read2038States(body, header, objectCount);
        m_view.comments = ReadNarrowStringBlock(body.rest());
        return;
    }
    readObjectList(body, std::min(objectCount, kMaxViewStates));
    if (version == kViewVersion2138)
    {
        m_view.comments = ReadNarrowStringBlock(body.rest());
        return;
    }
    if (version == kViewVersion2238)
    {
        m_view.comments = ReadWideStringBlock(body.rest(), kMaxCommentLines, kMaxCommentUnits);
        return;
    }
    int32_t commentLength = 0;
    header.peekAt(kOffsetCommentLength, commentLength);
    std::span<const uint8_t> comments;
    if (commentLength < 0 || !body.take(static_cast<size_t>(commentLength), comments))
    {
        return;
    }
    m_view.comments = ReadWideStringBlock(comments, kMaxCommentLines, kMaxCommentUnits);
    while (!body.atEnd() && !m_view.labels.IsFull())
    {
        size_t recordSize = 0;
        std::optional<NLabel> label =
          viewfile::ReadLabelRecord(body.peekRest(), LabelFormat::A, &recordSize);
        if (!label)
        {
            return;
        }
        m_view.labels.Append(*label);
        body.skip(recordSize);
    }
}

void Reader::read2038States(ByteReader& body, const ByteReader& header, int32_t objectCount)
{
    const auto count = static_cast<size_t>(objectCount);
    std::span<const uint8_t> shown;
    std::span<const uint8_t> selected;
    if (body.remaining() / 2 < count || !body.take(count, shown) || !body.take(count, selected))
    {
        body.rest(); // both arrays must be there; without them nothing further is read
        return;
    }
    // A stored byte stands for 1 when its two low bits are both clear.
    const auto bit = [](uint8_t stored) { return (stored & 0x3) == 0 ? 1 : 0; };
    // The checksum covers every object of the file; the view keeps what it can use
    // (Set ignores indexes past the count).
    const int32_t kept = std::min(objectCount, kMaxViewStates);
    m_view.states.SetSize(kept);
    int32_t checksum = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const int isShown = bit(shown[i]);
        const int isSelected = bit(selected[i]);
        checksum ^= isShown ^ isSelected;
        if (i < static_cast<size_t>(kept))
        {
            m_view.states.Set(static_cast<int32_t>(i),
                              static_cast<uint8_t>(isShown | (isSelected << 1)));
        }
    }
    int32_t stored = 0;
    header.peekAt(kOffsetChecksumOld, stored);
    if (stored != checksum)
    {
        show(kChecksumErrorMessage); // the states are kept and reading goes on
    }
}

void Reader::readObjectList(ByteReader& body, int32_t objectCount)
{
    m_view.states.SetSize(objectCount);
    int32_t entries = 0;
    if (!body.read(entries) || entries < 0)
    {
        body.rest();
        return;
    }
    const size_t present = std::min(static_cast<size_t>(entries), body.remaining() / 2);
    for (size_t i = 0; i < present; ++i)
    {
        int16_t number = 0;
        body.read(number);
        // Negative: shown and selected at the magnitude; otherwise shown. Numbers at or
        // past the state count are ignored by Set.
        if (number < 0)
        {
            m_view.states.Set(-static_cast<int32_t>(number), kStateShown | kStateSelected);
        }
        else
        {
            m_view.states.Set(number, kStateShown);
        }
    }
}

} // namespace

std::string UnknownViewVersionMessage(int32_t version)
{
    return "unknown view file version " + std::to_string(version);
}

Result<int32_t> ReadView(NViewState& view,
                         std::span<const uint8_t> bytes,
                         const ViewReadOptions& options)
{
    int32_t version = 0;
    if (!ByteReader(bytes).read(version))
    {
        return Error{ "the file holds fewer than 4 bytes and is no view file" };
    }
    if (!IsKnownViewVersion(version))
    {
        return Error{ UnknownViewVersionMessage(version) };
    }
    bytes = bytes.first(std::min(bytes.size(), kMaxViewFileBytes));
    view.Clear();
    Reader reader(view, options);
    if (version == kViewVersionChunked)
    {
        reader.readChunked(bytes);
    }
    else
    {
        reader.readMemoryImage(bytes, version);
    }
    resetCameraUnlessDrawable(view.camera);
    if (options.objectCount >= 0)
    {
        view.states.Resize(options.objectCount);
    }
    view.version = version;
    return version;
}

} // namespace corvane
