#pragma once

#include <cstdint>

// Every section and key of the configuration store, with the defaults the program
// reads them with. Values marked "written only" are stored but never read back.
namespace corvane::config
{

struct IntKey
{
    const char* section;
    const char* key;
    uint32_t defaultValue;
};

struct TextKey
{
    const char* section;
    const char* key;
    const char16_t* defaultValue;
};

inline constexpr const char* kLayout = "layout";
inline constexpr const char* kConfig = "config";
inline constexpr const char* kLanguage = "language";
inline constexpr const char* kMainView = "MainView";
inline constexpr const char* kNetwork = "network";

// "layout"
inline constexpr IntKey kTrace{kLayout, "trace", 0};
inline constexpr TextKey kPosition{kLayout, "position", u""};
inline constexpr IntKey kSplit{kLayout, "split", 76000};
inline constexpr IntKey kSplitMain{kLayout, "splitM", 75000};
inline constexpr IntKey kSplitDictionary{kLayout, "splitdict", 50000};
inline constexpr IntKey kSplitViews{kLayout, "splitviews", 0}; // written only
inline constexpr IntKey kShift{kLayout, "shift", 0};

// "config"
inline constexpr IntKey kBackGradient{kConfig, "BackGradient", 1};
inline constexpr IntKey kAppearance{kConfig, "Appearance", 0}; // written only
inline constexpr IntKey kStatusBar{kConfig, "StBar", 1};
inline constexpr TextKey kVersion{kConfig, "version", u""};
inline constexpr TextKey kZOffset{kConfig, "zoffset", u"0.0001f"};
// The interface colour table is stored under "C0" ... "C32" (written only).
inline constexpr const char* kColourKeyFormat = "C%d";
inline constexpr int kColourKeyCount = 33;

// "language": "lang" is a signed index stored in an unsigned value; -1 means unset.
inline constexpr IntKey kLang{kLanguage, "lang", 0xFFFFFFFFu};
inline constexpr IntKey kDirLang{kLanguage, "dirlang", 1};
inline constexpr IntKey kTreeLang{kLanguage, "treelang", 1};
inline constexpr IntKey kAnnoLang{kLanguage, "annoLang", 1};
inline constexpr TextKey kLookupLanguage0{kLanguage, "lang0", u""}; // written only
inline constexpr TextKey kLookupLanguage1{kLanguage, "lang1", u""}; // written only

// "MainView": the defaults of Style, PlaneStyle and LineStyle are the values the
// setting has when it is read, so they have no fixed defaults. "BackColor" holds the
// index of the background colour theme (views/BackgroundThemes.h), not a colour.
inline constexpr const char* kMainViewStyle = "Style";
inline constexpr const char* kMainViewPlaneStyle = "PlaneStyle";
inline constexpr const char* kMainViewLineStyle = "LineStyle";
inline constexpr IntKey kMainViewBackColor{kMainView, "BackColor", 5};
inline constexpr IntKey kMainViewBackGradient{kMainView, "BackGradient", 0};
inline constexpr IntKey kMainViewFontSize{kMainView, "FontSize", 0};
inline constexpr IntKey kMainViewPng{kMainView, "png", 0};

// "network": shared view folders under "path1", "pathname1", "path2", ...
inline constexpr const char* kFolderPathPrefix = "path";
inline constexpr const char* kFolderNamePrefix = "pathname";
// The encyclopaedia's article address: "$L" the language edition, "$N" the title.
inline constexpr TextKey kEncyclopaediaAddress{kNetwork, "encyclopaedia",
                                               u"https://$L.wikipedia.org/wiki/$N"};

} // namespace corvane::config
