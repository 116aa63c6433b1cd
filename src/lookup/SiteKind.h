#pragma once

#include <string_view>

namespace corvane
{

// What kind of site an address points to, as the bookmark list shows it.
namespace sitekind
{
inline constexpr int kOther = 0;
inline constexpr int kEncyclopaedia = 1;
inline constexpr int kVideo = 2;
inline constexpr int kSearch = 3;
inline constexpr int kMesh = 4;
} // namespace sitekind

// The address fragments that decide the site kind; the look-up services use the same
// sites.
inline constexpr std::string_view kEncyclopaediaDomain = "wikipedia.org";
inline constexpr std::string_view kVideoDomain = "youtube.com";
inline constexpr std::string_view kSearchDomainFragment = "google.";
inline constexpr std::string_view kMeshHostAndPath = "ncbi.nlm.nih.gov/mesh";

// The kind of site of an address: the encyclopaedia when it contains the encyclopaedia's
// domain, else the video site, else the search engine, else the MeSH vocabulary, else
// kOther. Letters are compared without regard to case (host names have none).
int SiteKindOf(std::string_view address);

} // namespace corvane
