#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvane
{

// The settings file is a small text file; anything larger is not one the program wrote.
inline constexpr std::uintmax_t kMaxSettingsFileBytes = 1024 * 1024;

// Why the settings file at the path must not be read: it is not a regular file, is
// larger than kMaxSettingsFileBytes, holds NUL bytes or is not UTF-8 text. Nothing when
// it may be read, or when it is missing or cannot be opened (the settings store then
// starts empty or reports the error itself). Reads at most kMaxSettingsFileBytes + 1
// bytes and never blocks on a FIFO.
std::optional<std::string> checkSettingsFile(const std::string& path);

} // namespace corvane
