#include "navigation/QuizResults.h"

#include "core/AtomicFile.h"
#include "core/Utf.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace corvane
{
namespace
{

constexpr std::string_view kHeader = "corvane quiz results 1";
// Far above what kMaxQuizRounds lines take: a larger file was not written by the program.
constexpr std::streamsize kMaxFileBytes = 1 << 20;

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true)
    {
        const size_t tab = line.find('\t', start);
        fields.push_back(
          line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
        {
            return fields;
        }
        start = tab + 1;
    }
}

std::optional<int32_t> count(const std::string& field)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || value < 0)
    {
        return std::nullopt;
    }
    return value;
}

std::optional<QuizRoundRecord> parseLine(const std::string& line)
{
    const std::vector<std::string> fields = splitTabs(line);
    if (fields.size() < 4 || fields[0].empty())
    {
        return std::nullopt;
    }
    QuizRoundRecord round;
    round.date = fields[0];
    const auto set = toUtf16Strict(fields[1]);
    const auto asked = count(fields[2]);
    const auto right = count(fields[3]);
    if (!set || !asked || !right || *right > *asked || !toUtf16Strict(fields[0]))
    {
        return std::nullopt;
    }
    round.set = *set;
    round.asked = *asked;
    round.right = *right;
    for (size_t i = 4; i < fields.size() && round.missed.size() < QuizRoundRecord::kMaxMissed; ++i)
    {
        const auto name = toUtf16Strict(fields[i]);
        if (!name)
        {
            return std::nullopt;
        }
        round.missed.push_back(*name);
    }
    return round;
}

std::optional<std::vector<QuizRoundRecord>> parse(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader)
    {
        return std::nullopt;
    }
    std::vector<QuizRoundRecord> rounds;
    while (std::getline(lines, line))
    {
        if (line.empty())
        {
            continue;
        }
        auto round = parseLine(line);
        if (!round)
        {
            return std::nullopt;
        }
        rounds.push_back(std::move(*round));
    }
    return rounds;
}

} // namespace

QuizResultsLoad LoadQuizResults(const std::string& path)
{
    QuizResultsLoad load;
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return load;
    }
    std::string text(static_cast<size_t>(kMaxFileBytes) + 1, '\0');
    file.read(text.data(), kMaxFileBytes + 1);
    text.resize(static_cast<size_t>(file.gcount()));
    file.close();
    auto rounds = text.size() > static_cast<size_t>(kMaxFileBytes) ? std::nullopt : parse(text);
    if (rounds)
    {
        load.rounds = std::move(*rounds);
        return load;
    }
    const std::string aside = path + ".damaged";
    std::remove(aside.c_str());
    if (std::rename(path.c_str(), aside.c_str()) == 0)
    {
        load.movedAside = aside;
    }
    return load;
}

Status SaveQuizResults(const std::string& path, const std::vector<QuizRoundRecord>& rounds)
{
    std::string text(kHeader);
    text += '\n';
    const size_t first = rounds.size() > kMaxQuizRounds ? rounds.size() - kMaxQuizRounds : 0;
    for (size_t i = first; i < rounds.size(); ++i)
    {
        const QuizRoundRecord& round = rounds[i];
        text += toUtf8Field(toUtf16(round.date)) + '\t' + toUtf8Field(round.set) + '\t' +
                std::to_string(round.asked) + '\t' + std::to_string(round.right);
        for (size_t m = 0; m < round.missed.size() && m < QuizRoundRecord::kMaxMissed; ++m)
        {
            text += '\t' + toUtf8Field(round.missed[m]);
        }
        text += '\n';
    }
    AtomicFileWriter writer(path);
    if (Status opened = writer.open(); !opened)
    {
        return opened;
    }
    writer.write(text);
    return writer.commit();
}

} // namespace corvane
