#include "lookup/LookupAddress.h"

#include "core/Utf.h"

namespace corvane
{

namespace
{
void replaceAll(std::string& text, std::string_view placeholder, std::string_view value)
{
    size_t at = text.find(placeholder);
    while (at != std::string::npos)
    {
        text.replace(at, placeholder.size(), value);
        at = text.find(placeholder, at + value.size());
    }
}
} // namespace

std::string_view ServiceTemplate(int service)
{
    switch (service)
    {
        case lookupservice::kImages:
            return kImageSearchTemplate;
        case lookupservice::kVideo:
            return kVideoSearchTemplate;
        case lookupservice::kMesh:
            return kMeshSearchTemplate;
        default:
            return {};
    }
}

std::string AddressFromTemplate(std::string_view addressTemplate,
                                std::u16string_view name,
                                std::string_view languageCode)
{
    if (name.size() >= 2 && (name[1] == u'_' || name[1] == u' '))
    {
        name.remove_prefix(2);
    }
    std::string address(addressTemplate);
    replaceAll(address, "$N", toUtf8(name));
    if (!languageCode.empty())
    {
        replaceAll(address, "$L", languageCode);
    }
    return address;
}

std::string EncyclopaediaArticleAddress(std::string_view articleTemplate,
                                        std::string_view languageCode,
                                        std::string_view title)
{
    // The language first: a title never brings a placeholder of its own into play.
    std::string address(articleTemplate);
    replaceAll(address, "$L", languageCode);
    replaceAll(address, "$N", title);
    return address;
}

std::string FetchAddressOf(std::string_view address)
{
    std::string out(address);
    const size_t scheme = out.find("://");
    const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t pathStart = out.find('/', hostStart);
    if (pathStart == std::string::npos)
    {
        return out;
    }
    for (size_t i = pathStart; i < out.size(); ++i)
    {
        if (out[i] == ' ')
        {
            out[i] = '_';
        }
    }
    return out;
}

} // namespace corvane
