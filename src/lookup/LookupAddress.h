#pragma once

#include <string>
#include <string_view>

namespace corvane
{

// The look-up services, by the numbers the part menu's buttons send.
namespace lookupservice
{
inline constexpr int kEncyclopaedia = -1; // the article, in the user's language if it has one
inline constexpr int kImages = 0;
inline constexpr int kVideo = 1;
inline constexpr int kMesh = 2; // the vocabulary of medical subject headings
} // namespace lookupservice

// Address templates: "$N" stands for the name looked up, "$L" for the two-letter code of
// the interface language.
inline constexpr std::string_view kImageSearchTemplate =
  "https://www.google.com/images?hl=$L&q=$N&btnG=Search+Images&gbv=2";
inline constexpr std::string_view kVideoSearchTemplate =
  "https://www.youtube.com/results?search_query=$N&aq=f";
inline constexpr std::string_view kMeshSearchTemplate = "https://www.ncbi.nlm.nih.gov/mesh?term=$N";
// The encyclopaedia's article address in language $L for the title $N (a setting, so
// that it can point elsewhere).
inline constexpr std::string_view kEncyclopaediaArticleTemplate =
  "https://$L.wikipedia.org/wiki/$N";

// The template of a search service (0 … 2); empty for the encyclopaedia and any other
// number.
std::string_view ServiceTemplate(int service);

// The address of a search service for a name: when the name's second character is "_"
// or a blank its first two characters are dropped (a side prefix such as "l_"); every
// "$N" becomes the name as it is (the browser encodes it), then every "$L" the language
// code unless that is empty. An empty name still gives an address.
std::string AddressFromTemplate(std::string_view addressTemplate,
                                std::u16string_view name,
                                std::string_view languageCode);

// The encyclopaedia's article address for a title in a language edition: "$L" becomes
// the language code, "$N" the title as it is.
std::string EncyclopaediaArticleAddress(std::string_view articleTemplate,
                                        std::string_view languageCode,
                                        std::string_view title);

// The address the article is fetched from: every blank of its path (after the host)
// becomes "_", as the encyclopaedia writes titles in its addresses.
std::string FetchAddressOf(std::string_view address);

} // namespace corvane
