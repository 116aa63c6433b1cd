#pragma once

#include "views/NCutPlanes.h"
#include "views/NFocusBox.h"
#include "views/NLabel.h"
#include "views/NLink.h"
#include "views/NTransform.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The fixed-layout records inside view files: camera, focus box, cut planes, labels
// and bookmarks. Each reader takes the bytes available for the record and refuses a
// record that is shorter than its layout (nullopt / false) without touching its
// output; the writers give the bytes of the current layout.
namespace corvane::viewfile
{

// Chunk tags of the chunked format.
enum Tag : int16_t
{
    kTagFlags = 0,
    kTagCamera = 1,
    kTagStates = 2,
    kTagComments = 3,
    kTagAuthors = 4,
    kTagLabelA = 5,
    kTagStamp = 6,
    kTagImageName = 8,
    kTagLabelB = 9,
    kTagLabelC = 10,
    kTagImageData = 11,
    kTagCutPlanes = 12,
    kTagBookmark = 13,
    kTagFocusBox = 14,
    kTagBookmarkOld = 15
};

inline constexpr size_t kFlagsChunkSize = 16;
inline constexpr size_t kCameraRecordSize = 64;
inline constexpr size_t kFocusBoxRecordSize = 24;
inline constexpr size_t kStampRecordSize = 12;
inline constexpr size_t kCutPlanesRecordSize = 36;
// The last two bytes of the cut planes record are unused; older writers may omit them.
inline constexpr size_t kCutPlanesRecordUsed = 34;
inline constexpr size_t kBookmarkHeaderSize = 12;

// Camera record: position f64 x 3, scale f64 x 3 (the first value applies to all three
// axes), rotation f32 x 4.
bool ReadCameraRecord(std::span<const uint8_t> bytes, NTransform& transform);
std::string WriteCameraRecord(const NTransform& transform);

bool ReadFocusBoxRecord(std::span<const uint8_t> bytes, NFocusBox& box);
std::string WriteFocusBoxRecord(const NFocusBox& box);

// Sets the defining plane, mode, thickness and cut mode and recomputes the derived
// planes. A record holding a NaN or an infinity is refused like a short one.
bool ReadCutPlanesRecord(std::span<const uint8_t> bytes, NCutPlanes& cut);
std::string WriteCutPlanesRecord(const NCutPlanes& cut);

// The three label layouts: A (oldest, no rim or line end point), B (no normal) and C
// (the one written today).
enum class LabelFormat
{
    A,
    B,
    C
};

// Header length of a label layout; the text block follows the header.
size_t LabelHeaderSize(LabelFormat format);

// Text lines a label keeps when read; further lines of a record are dropped.
inline constexpr size_t kMaxLabelLines = 1000;

// Reads one label record from the start of bytes. The record's own u16 length must
// cover at least its header and lie within bytes; otherwise the record is refused.
// recordSize receives the record's length on success.
std::optional<NLabel> ReadLabelRecord(std::span<const uint8_t> bytes,
                                      LabelFormat format,
                                      size_t* recordSize = nullptr);
// Format C. The record length is a u16, so text that would not fit is cut at the end
// (the last lines first, whole lines when there are more than the record has room for)
// to the room the record has.
std::string WriteLabelRecord(const NLabel& label);

// Bookmark record: u16 length, u16 0, i32 8, i32 identifier, then the block of texts
// 1..5, text 0 and the folder name.
std::optional<NLink> ReadBookmarkRecord(std::span<const uint8_t> bytes);
// Texts that would not fit the u16 record length are cut from the end of the block;
// the folder name is kept whole unless it alone is longer than a record can hold.
std::string WriteBookmarkRecord(const NLink& link);

// Cuts strings from the end (the last string first, but never the last `keepLast`
// strings) until their wide block is at most maxBytes long; a surrogate pair is never
// split. Returns false when even that cannot make the block fit.
bool FitWideStringBlock(NStringArray& strings, size_t maxBytes, size_t keepLast);

} // namespace corvane::viewfile
