/*
 * Turns a graded test's figures into a grade on a six-step scale and into the summary text shown
 * to the pupil. The grade is the index of the first threshold the effectiveness reaches, and it
 * also selects the verdict sentence. A test without questions always gets the failing grade.
 */
#include "testing/SummaryText.h"

#include <algorithm>
#include <cstddef>

#include "testing/Grading.h"

namespace oplix {
namespace {

constexpr std::array<std::string_view, kGradeCount> kGradeSentences = {
    "Jesteś rewelacyjny.",
    "Jesteś bardzo dobry.",
    "To jest przyzwoity wynik.",
    "Nie jest rewelacyjnie.",
    "Musisz jeszcze popracować nad sobą.",
    "Niestety - oblałeś ten test.",
};

}  // namespace

int VerdictGrade(int percent, const std::array<int, 5>& thresholds) {
    // The thresholds are tried in order, not sorted. For example, with {90,75,60,45,30}, 70 per
    // cent first reaches 60 and gives grade 2; 20 per cent reaches none and gives 5.
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        if (percent >= thresholds[i]) {
            return static_cast<int>(i);
        }
    }
    return kFailingGrade;
}

int SummaryGrade(int correctCount, int questionCount, const std::array<int, 5>& thresholds) {
    // With no questions there is nothing to be good at.
    if (questionCount <= 0) {
        return kFailingGrade;
    }
    return VerdictGrade(EffectivenessPercent(correctCount, questionCount), thresholds);
}

std::string_view VerdictSentence(int percent, const std::array<int, 5>& thresholds) {
    return kGradeSentences[static_cast<std::size_t>(VerdictGrade(percent, thresholds))];
}

std::string BuildSummaryText(const SummaryFigures& figures) {
    const int percent = EffectivenessPercent(figures.correctCount, figures.questionCount);
    // The verdict comes from SummaryGrade rather than VerdictSentence, so the no-questions rule
    // holds here too.
    const std::string_view verdict = kGradeSentences[static_cast<std::size_t>(
        SummaryGrade(figures.correctCount, figures.questionCount, figures.thresholds))];
    // Milliseconds are dropped from the difference, not from each end.
    const std::int64_t seconds = std::max<std::int64_t>(0, figures.workingMilliseconds / 1000);
    return "Pytań w teście: " + std::to_string(figures.questionCount) +
           "\rPoprawnych odpowiedzi: " + std::to_string(figures.correctCount) +
           "\rCzas pracy: " + std::to_string(seconds / 60) + " min " +
           std::to_string(seconds % 60) + " s\rSkuteczność: " + std::to_string(percent) +
           "%\r\rReasumując: " + std::string(verdict);
}

}  // namespace oplix
