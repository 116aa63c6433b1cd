#pragma once

#include "core/NMessageSink.h"
#include "core/Result.h"
#include "views/NImageList.h"
#include "views/NViewState.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace corvane
{

// View file versions. The four oldest are memory images (a fixed header and packed
// data); the current one is a version word followed by tagged chunks. All five are
// read, only the current one is written, so saving an old view upgrades it.
inline constexpr int32_t kViewVersion2038 = 2038;
inline constexpr int32_t kViewVersion2138 = 2138;
inline constexpr int32_t kViewVersion2238 = 2238;
inline constexpr int32_t kViewVersion2239 = 2239;
inline constexpr int32_t kViewVersionChunked = 2336;

// Messages the reader shows (through the message sink) and keeps going.
inline constexpr std::u16string_view kChecksumErrorMessage = u"Checksum Error";
inline constexpr std::u16string_view kUnknownTagMessage = u"unknown Tag";

// Files are read whole into memory; no legitimate view comes near this size (800
// labels and 1000 bookmarks of the largest size and a full image stay below it).
// Bytes past it are treated as absent, as if the file ended there.
inline constexpr size_t kMaxViewFileBytes = size_t{ 256 } << 20;

// What a view keeps of a file at most, so that what reading costs follows what the
// program can use rather than what a file claims. A view has one state per catalog
// object, and no catalog holds more than 10000 objects (the shipped one 2511);
// states past that are never shown and are not kept. Comment lines past their limit
// are dropped (so are label lines past viewfile::kMaxLabelLines), and comment text is
// cut at kMaxCommentUnits code units in all, the image name at kMaxImageNameUnits:
// nobody writes that much, and every line costs memory however short it is.
inline constexpr int32_t kMaxViewStates = 10000;
inline constexpr size_t kMaxCommentLines = 10000;
inline constexpr size_t kMaxCommentUnits = size_t{ 1 } << 20;
inline constexpr size_t kMaxImageNameUnits = 1024;

// True for the five versions the reader knows; any other word is refused.
constexpr bool IsKnownViewVersion(int32_t version)
{
    return version == kViewVersion2038 || version == kViewVersion2138 ||
           version == kViewVersion2238 || version == kViewVersion2239 ||
           version == kViewVersionChunked;
}

// The reason the reader gives for refusing a version word.
std::string UnknownViewVersionMessage(int32_t version);

struct ViewReadOptions
{
    // Number of object states the view gets after reading (new entries 0, extra ones
    // dropped); negative keeps the count found in the file.
    int32_t objectCount = -1;
    // Where the view's image is registered; nullptr reads no image data.
    NImageList* images = nullptr;
    // Receives "Checksum Error" and "unknown Tag"; nullptr drops them.
    NMessageSink* messages = nullptr;
};

// Reads the view file at path (UTF-8) into view and returns the version word found in
// it. Fails, with the view unchanged, when the file cannot be opened, is no regular
// file (a folder, a pipe, a device: nothing that could block or never end is read),
// holds fewer than 4 bytes or begins with no known version. Damaged content past the
// version never fails the read: what could be read before the damage stays in the
// view. On success the view's path and version are set.
Result<int32_t> LoadView(NViewState& view,
                         const std::string& path,
                         const ViewReadOptions& options = {});

// The same on bytes already in memory (the whole file); the view's path is left alone.
// Fails, with the view unchanged, on fewer than 4 bytes or an unknown version.
Result<int32_t> ReadView(NViewState& view,
                         std::span<const uint8_t> bytes,
                         const ViewReadOptions& options = {});

// Where the writer puts the bytes of a view file.
class NByteSink
{
  public:
    virtual ~NByteSink() = default;
    // False when the bytes could not be written; the writer then stops.
    virtual bool Write(const void* data, size_t size) = 0;
};

// Writes view in the current version to sink, stopping at the first failed write.
// Bookmarks without a folder name first get the default name and identifier -1, in the
// view as well as in the file. The image (chunks 8 and 11) is written when its name is
// found in images.
Status WriteView(NViewState& view, const NImageList& images, NByteSink& sink);

// The bytes WriteView gives.
std::string ViewToBytes(NViewState& view, const NImageList& images);

// Saves view to path (UTF-8) atomically: the bytes go to a temporary file in the same
// folder that replaces the old file only once everything is written and synced. On
// failure the old file is untouched and the error says why. On success the view's
// path is set to path.
Status SaveView(NViewState& view, const std::string& path, const NImageList& images);

} // namespace corvane
