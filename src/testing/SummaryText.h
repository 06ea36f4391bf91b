#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace oplix {

// What the summary of a graded test is made of.
struct SummaryFigures {
    int questionCount = 0;
    int correctCount = 0;
    std::int64_t workingMilliseconds = 0;  // end time - start time
    std::array<int, 5> thresholds{};       // cel, bdb, db, dst, dp in per cent
};

// The grades of the scale, best first: one per threshold cel, bdb, db, dst, dp, then the
// failing grade.
inline constexpr int kGradeCount = 6;
inline constexpr int kFailingGrade = 5;

// The grade of the first threshold the effectiveness reaches, in the order cel .. dp, or the
// failing grade when it reaches none; the thresholds need not fall.
int VerdictGrade(int percent, const std::array<int, 5>& thresholds);

// The grade the summary gives a graded test: a test without questions fails, whatever the
// thresholds say.
int SummaryGrade(int correctCount, int questionCount, const std::array<int, 5>& thresholds);

// The sentence of the grade VerdictGrade gives.
std::string_view VerdictSentence(int percent, const std::array<int, 5>& thresholds);

// Five lines broken by "\r", with an empty line before the verdict: the question count, the
// correct count, the working time in whole minutes and seconds, the effectiveness and the
// verdict. A test without questions shows 0% and the failing verdict.
std::string BuildSummaryText(const SummaryFigures& figures);

}  // namespace oplix
