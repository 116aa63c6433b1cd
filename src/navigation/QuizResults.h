#pragma once

#include "core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane
{

// One finished round of the quiz as the results file keeps it.
struct QuizRoundRecord
{
    std::string date;   // "2026-12-13 09:40", local time
    std::u16string set; // what was asked ("Bones", "Current view")
    int32_t asked = 0;
    int32_t right = 0;
    std::vector<std::u16string> missed; // the structures most often missed, at most kMaxMissed

    static constexpr size_t kMaxMissed = 5;
    bool operator==(const QuizRoundRecord&) const = default;
};

// The file name of the results in the user data folder.
inline constexpr const char* kQuizResultsFile = "quiz-results.tsv";
// The file keeps the latest rounds only.
inline constexpr size_t kMaxQuizRounds = 200;

// What reading the results file found.
struct QuizResultsLoad
{
    std::vector<QuizRoundRecord> rounds; // oldest first
    // The file was damaged and moved aside to this path (empty when it was sound or
    // missing); the quiz then starts with no results.
    std::string movedAside;
};

// Reads the results file. A missing file gives no rounds. A damaged one (another first
// line, a line without its four fields, a count that is no number or more right answers
// than questions, text that is not UTF-8, or a file larger than any the program writes)
// is renamed to path + ".damaged" (replacing an older one) so that nothing is lost and
// the next save starts a fresh file.
QuizResultsLoad LoadQuizResults(const std::string& path);

// Writes the rounds (the latest kMaxQuizRounds) atomically: UTF-8, the first line
// "corvane quiz results 1", then one line per round: date, set, questions asked, right
// answers, then the missed structures, separated by tabs.
Status SaveQuizResults(const std::string& path, const std::vector<QuizRoundRecord>& rounds);

} // namespace corvane
