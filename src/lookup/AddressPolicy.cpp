#include "lookup/AddressPolicy.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace corvane
{

namespace
{
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSchemeChar(char c)
{
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Spaces around an address are no part of it (a browser drops them too).
std::string_view trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back()))
    {
        text.remove_suffix(1);
    }
    return text;
}

bool hasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(),
                       text.end(),
                       [](char c)
                       {
                           const auto u = static_cast<unsigned char>(c);
                           return u < 0x20 || u == 0x7F;
                       });
}

// The scheme of an address in lower case ("http", "file"), empty when it has none.
std::string schemeOf(std::string_view address)
{
    const size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAsciiLetter(address[0]))
    {
        return {};
    }
    std::string scheme;
    for (const char c : address.substr(0, colon))
    {
        if (!isSchemeChar(c))
        {
            return {};
        }
        scheme.push_back(lowerAscii(c));
    }
    return scheme;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

// Percent-escapes decoded; nothing when one is malformed or decodes to a NUL.
std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size())
        {
            return std::nullopt;
        }
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0))
        {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

// The path with "..", "." and symbolic links resolved as far as the path exists.
std::optional<std::filesystem::path> resolved(const std::string& path)
{
    std::error_code error;
    std::filesystem::path result = std::filesystem::weakly_canonical(path, error);
    if (error)
    {
        return std::nullopt;
    }
    return result.lexically_normal();
}

bool liesInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f)
    {
        // The trailing separator of a folder reads as an empty last component.
        if (f->empty())
        {
            continue;
        }
        if (p == path.end() || *p != *f)
        {
            return false;
        }
        ++p;
    }
    // Something must remain: the folder itself is no page.
    return p != path.end() && !p->empty();
}
} // namespace

std::string WithForwardSlashes(std::string_view address)
{
    std::string out(address);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool IsWebAddress(std::string_view address)
{
    const std::string text = WithForwardSlashes(trimmed(address));
    if (hasControlCharacter(text))
    {
        return false;
    }
    const std::string scheme = schemeOf(text);
    if (scheme != "http" && scheme != "https")
    {
        return false;
    }
    const std::string_view rest = std::string_view(text).substr(scheme.size() + 1);
    if (!rest.starts_with("//"))
    {
        return false;
    }
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    // The host follows any user information; a port may follow it.
    const size_t at = authority.rfind('@');
    const std::string_view host = authority.substr(at == std::string_view::npos ? 0 : at + 1);
    return !host.empty() && host.front() != ':';
}

std::optional<std::string> LocalPathOfAddress(std::string_view address)
{
    const std::string text = WithForwardSlashes(trimmed(address));
    if (text.empty() || hasControlCharacter(text))
    {
        return std::nullopt;
    }
    if (text.front() == '/')
    {
        return text;
    }
    if (schemeOf(text) != "file")
    {
        return std::nullopt;
    }
    std::string_view rest = std::string_view(text).substr(5);
    if (rest.starts_with("//"))
    {
        rest.remove_prefix(2);
        // Only this machine: no host, or "localhost".
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
        {
            return std::nullopt;
        }
        const std::string_view host = rest.substr(0, slash);
        std::string lowerHost(host);
        std::transform(lowerHost.begin(), lowerHost.end(), lowerHost.begin(), lowerAscii);
        if (!lowerHost.empty() && lowerHost != "localhost")
        {
            return std::nullopt;
        }
        rest.remove_prefix(slash);
    }
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.empty() || rest.front() != '/')
    {
        return std::nullopt;
    }
    return percentDecoded(rest);
}

bool IsNavigableAddress(std::string_view address, const std::string& programFolder)
{
    if (IsWebAddress(address))
    {
        return true;
    }
    const std::optional<std::string> path = LocalPathOfAddress(address);
    if (!path || programFolder.empty() || programFolder.front() != '/')
    {
        return false;
    }
    const auto file = resolved(*path);
    const auto folder = resolved(programFolder);
    return file && folder && liesInside(*file, *folder);
}

} // namespace corvane
