#pragma once

// The program's fixed identity: folder names, the settings store's root and the
// version written at close all come from here.
namespace corvane
{
inline constexpr const char* kApplicationName = "Corvane 2";
inline constexpr const char* kMakerName = "Ardentis";
inline constexpr const char* kVersionText = "2.3.36";
inline constexpr const char* kHelpFileName = "HelpTopics.chm";
inline constexpr const char* kViewExtension = ".set";
} // namespace corvane
