// Addresses of the look-up services and of the encyclopaedia's articles.
#include "lookup/LookupAddress.h"

#include "core/ConfigKeys.h"
#include "core/Utf.h"

#include <gtest/gtest.h>

namespace corvane
{
namespace
{

// Templates hold $N for the looked-up name and $L for the language code. An empty code leaves $L
// in place. The name is not URL-encoded: blanks stay, and "Húmero" becomes its UTF-8 bytes. A
// one-letter side prefix followed by "_" or a blank is cut ("l_Humerus" gives "Humerus", "a_"
// gives an empty name), while "a" alone and a later underscore stay.
TEST(LookupAddressTest, FillsServiceTemplates)
{
    const struct
    {
        const char* name;
        int service;
        std::u16string lookedUp;
        const char* language;
        std::string expected;
    } cases[] = {
        { "images in German",
          lookupservice::kImages,
          u"Humerus",
          "de",
          "https://www.google.com/images?hl=de&q=Humerus&btnG=Search+Images&gbv=2" },
        { "images in English",
          lookupservice::kImages,
          u"Humerus",
          "en",
          "https://www.google.com/images?hl=en&q=Humerus&btnG=Search+Images&gbv=2" },
        { "no language code keeps the placeholder",
          lookupservice::kImages,
          u"Humerus",
          "",
          "https://www.google.com/images?hl=$L&q=Humerus&btnG=Search+Images&gbv=2" },
        { "video",
          lookupservice::kVideo,
          u"Atlas (anatomy)",
          "it",
          "https://www.youtube.com/results?search_query=Atlas (anatomy)&aq=f" },
        { "mesh",
          lookupservice::kMesh,
          u"Humerus",
          "fr",
          "https://www.ncbi.nlm.nih.gov/mesh?term=Humerus" },
        { "side prefix with underscore",
          lookupservice::kMesh,
          u"l_Humerus",
          "en",
          "https://www.ncbi.nlm.nih.gov/mesh?term=Humerus" },
        { "side prefix with blank",
          lookupservice::kMesh,
          u"R Femur",
          "en",
          "https://www.ncbi.nlm.nih.gov/mesh?term=Femur" },
        { "underscore later stays",
          lookupservice::kMesh,
          u"Os_coxae",
          "en",
          "https://www.ncbi.nlm.nih.gov/mesh?term=Os_coxae" },
        { "two characters only",
          lookupservice::kMesh,
          u"a_",
          "en",
          "https://www.ncbi.nlm.nih.gov/mesh?term=" },
        { "one character",
          lookupservice::kMesh,
          u"a",
          "en",
          "https://www.ncbi.nlm.nih.gov/mesh?term=a" },
        { "empty name",
          lookupservice::kVideo,
          u"",
          "en",
          "https://www.youtube.com/results?search_query=&aq=f" },
        { "non-ASCII name",
          lookupservice::kMesh,
          u"Húmero",
          "es",
          "https://www.ncbi.nlm.nih.gov/mesh?term=H\xC3\xBAmero" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddressFromTemplate(ServiceTemplate(c.service), c.lookedUp, c.language),
                  c.expected);
    }
}

TEST(LookupAddressTest, EveryPlaceholderIsReplaced)
{
    // Every occurrence of each placeholder is replaced, not only the first.
    EXPECT_EQ(AddressFromTemplate("$N/$L/$N/$L", u"x", "de"), "x/de/x/de");
    // The encyclopaedia service and the unknown number 3 have no template, and give an empty
    // string.
    EXPECT_TRUE(ServiceTemplate(lookupservice::kEncyclopaedia).empty());
    EXPECT_TRUE(ServiceTemplate(3).empty());
}

TEST(LookupAddressTest, BuildsArticleAddresses)
{
    EXPECT_EQ(EncyclopaediaArticleAddress(kEncyclopaediaArticleTemplate, "en", "Humerus"),
              "https://en.wikipedia.org/wiki/Humerus");
    EXPECT_EQ(EncyclopaediaArticleAddress(kEncyclopaediaArticleTemplate, "de", "Oberarmknochen"),
              "https://de.wikipedia.org/wiki/Oberarmknochen");
    // "$L" inside the title survives, so the inserted title is not scanned again for placeholders.
    EXPECT_EQ(EncyclopaediaArticleAddress("http://127.0.0.1:8080/$L/wiki/$N", "it", "a$Lb"),
              "http://127.0.0.1:8080/it/wiki/a$Lb");
}

TEST(LookupAddressTest, SettingDefaultsToTheEncyclopaedia)
{
    // The setting's default is UTF-16 and must equal the UTF-8 template after conversion.
    EXPECT_EQ(toUtf8(config::kEncyclopaediaAddress.defaultValue), kEncyclopaediaArticleTemplate);
}

TEST(LookupAddressTest, FetchesWithUnderscoresInThePathOnly)
{
    EXPECT_EQ(FetchAddressOf("https://en.wikipedia.org/wiki/Atlas (anatomy)"),
              "https://en.wikipedia.org/wiki/Atlas_(anatomy)");
    EXPECT_EQ(FetchAddressOf("https://en.wikipedia.org/wiki/Humerus"),
              "https://en.wikipedia.org/wiki/Humerus");
    EXPECT_EQ(FetchAddressOf("https://host name"), "https://host name");
}

} // namespace
} // namespace corvane
