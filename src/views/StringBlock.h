#pragma once

#include "core/NStringArray.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace corvane
{

// Text lists in files are stored as one block of strings, each followed by a zero.

// The wide block: UTF-16LE code units, each string ended by a zero unit. Units after
// the last zero unit (an unterminated string) are dropped, as is an odd last byte.
// At most maxStrings strings and maxUnits code units in all are read (the string that
// reaches the limit is cut there); the rest of the block is not looked at, so a block
// of a million empty strings or one endless string costs no more than what is kept.
NStringArray ReadWideStringBlock(std::span<const uint8_t> bytes,
                                 size_t maxStrings = SIZE_MAX,
                                 size_t maxUnits = SIZE_MAX);

// Bytes of the wide block of these strings: sum of (length + 1) x 2. A zero unit
// inside a string would split it in two on reading (and shift every later field of a
// record), so zero units are left out of the written text.
std::string WriteWideStringBlock(const NStringArray& strings);
size_t WideStringBlockSize(const NStringArray& strings);

// The narrow block of the oldest files: 8-bit Windows-1252 text, each string ended by
// a zero byte; unlike the wide block an unterminated last string is kept. Only the
// first kMaxNarrowBlockBytes bytes are read.
inline constexpr size_t kMaxNarrowBlockBytes = 100000;
NStringArray ReadNarrowStringBlock(std::span<const uint8_t> bytes);

} // namespace corvane
