#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "formats/ResultRecord.h"
#include "formats/TestDocument.h"
#include "testing/SummaryText.h"

namespace oplix {

// How the pupils whose results hold one question answered it. Answers are counted in file
// order, up to each result's answer count.
struct QuestionStatistics {
    int pupils = 0;        // results holding the question
    int exactlyRight = 0;  // chosen flags equal to the correct ones, as grading counts them
    std::array<int, kMaxAnswers> chosen{};         // pupils who chose each answer
    std::array<int, kMaxAnswers> chosenWrongly{};  // of those, the ones for whom it is wrong
    // 1 .. 5: the wrong answer chosen most often, the first in file order on a tie; 0 when
    // nobody chose a wrong answer.
    int mostChosenWrong = 0;

    // exactlyRight / pupils; 0 without pupils.
    double ShareRight() const;
};

// The results of one test, known by its title.
struct TestStatistics {
    std::string testName;
    int resultCount = 0;
    int answerCount = 0;                        // the most answers any of its results has
    std::vector<QuestionStatistics> questions;  // questions 1 .. the most any result holds
    // Results per grade (VerdictGrade's order), as each pupil's summary gave it: by the
    // thresholds the result records.
    std::array<int, kGradeCount> gradeCounts{};
};

// One entry per test title, in the order its first result comes.
std::vector<TestStatistics> GatherTestStatistics(std::span<const ResultRecord> results);

}  // namespace oplix
