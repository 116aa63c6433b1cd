#include "lookup/EncyclopaediaPage.h"

#include <algorithm>
#include <array>
#include <span>

namespace corvane
{

namespace
{
constexpr std::array<std::string_view, 3> kLanguageLinkMarkers = {
    "<h5>In other languages</h5>",
    "class=\"interwiki-",
    "class=\"interlanguage-link ",
};

constexpr std::array<std::string_view, 8> kToolBoxMarkers = {
    "<h5>Toolbox</h5>",   "id=\"t-whatlinkshere\"", "id=\"t-recentchangeslinked\"",
    "id=\"t-upload\"",    "id=\"t-specialpages\"",  "id=\"t-print\"",
    "id=\"t-permalink\"", "id=\"t-cite\"",
};

bool containsAny(std::string_view line, std::span<const std::string_view> markers)
{
    return std::any_of(markers.begin(),
                       markers.end(),
                       [line](std::string_view m)
                       { return line.find(m) != std::string_view::npos; });
}

bool isClassWordEnd(char c)
{
    return c == '"' || c == '\'' || c == ' ' || c == '\t';
}

bool isClassWordStart(char c)
{
    return c == '"' || c == '\'' || c == ' ' || c == '\t';
}

// "&amp;" in an attribute stands for "&".
std::string withAmpersands(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        out.push_back(text[i]);
        if (text.substr(i, 5) == "&amp;")
        {
            i += 4;
        }
    }
    return out;
}

// The title of an edition's article address, empty when the address is no article of
// that edition.
std::string titleOfLink(std::string_view href, std::string_view languageCode)
{
    for (const std::string_view scheme : { "https:", "http:" })
    {
        if (href.starts_with(scheme))
        {
            href.remove_prefix(scheme.size());
            break;
        }
    }
    if (!href.starts_with("//"))
    {
        return {};
    }
    href.remove_prefix(2);
    if (!href.starts_with(languageCode) || href.size() <= languageCode.size() ||
        href[languageCode.size()] != '.')
    {
        return {};
    }
    const size_t pathStart = href.find('/');
    if (pathStart == std::string_view::npos)
    {
        return {};
    }
    const std::string_view path = href.substr(pathStart);
    constexpr std::string_view kArticlePath = "/wiki/";
    if (!path.starts_with(kArticlePath))
    {
        return {};
    }
    return withAmpersands(path.substr(kArticlePath.size()));
}

// The title in one line for the edition, empty when the line has none.
std::string titleInLine(std::string_view line, std::string_view languageCode)
{
    const std::string word = "interwiki-" + std::string(languageCode);
    constexpr std::string_view kAnyEdition = "interwiki-";
    constexpr std::string_view kHref = "href=\"";
    size_t at = line.find(word);
    while (at != std::string_view::npos)
    {
        const size_t end = at + word.size();
        const bool wholeWord = at > 0 && isClassWordStart(line[at - 1]) && end < line.size() &&
                               isClassWordEnd(line[end]);
        if (wholeWord)
        {
            // The link of this edition comes before the next edition's class.
            const size_t next = line.find(kAnyEdition, end);
            const std::string_view item =
              line.substr(end, next == std::string_view::npos ? next : next - end);
            const size_t href = item.find(kHref);
            if (href != std::string_view::npos)
            {
                const size_t start = href + kHref.size();
                const size_t quote = item.find('"', start);
                if (quote != std::string_view::npos)
                {
                    std::string title =
                      titleOfLink(item.substr(start, quote - start), languageCode);
                    if (!title.empty())
                    {
                        return title;
                    }
                }
            }
        }
        at = line.find(word, end);
    }
    return {};
}
} // namespace

EncyclopaediaLines SortEncyclopaediaLines(std::string_view answer)
{
    EncyclopaediaLines lines;
    while (!answer.empty())
    {
        const size_t end = answer.find('\n');
        std::string_view line = answer.substr(0, end);
        answer.remove_prefix(end == std::string_view::npos ? answer.size() : end + 1);
        if (line.ends_with('\r'))
        {
            line.remove_suffix(1);
        }
        if (containsAny(line, kLanguageLinkMarkers))
        {
            lines.languageLinks.emplace_back(line);
        }
        else if (!containsAny(line, kToolBoxMarkers))
        {
            lines.body.emplace_back(line);
        }
    }
    return lines;
}

std::string FindLanguageTitle(const std::vector<std::string>& languageLinks,
                              std::string_view languageCode)
{
    if (languageCode.empty())
    {
        return {};
    }
    for (const std::string& line : languageLinks)
    {
        std::string title = titleInLine(line, languageCode);
        if (!title.empty())
        {
            return title;
        }
    }
    return {};
}

} // namespace corvane
