/*
 * Folds a list of pupils' result records into per-test statistics. Records are grouped by test
 * title in the order each title first appears, and each record adds to its test's per-question
 * answer counts and to one grade count. The most often chosen wrong answer of each question is
 * found only after every record has been added.
 */
#include "testing/ResultStatistics.h"

#include <algorithm>
#include <cstddef>

#include "testing/Grading.h"

namespace oplix {
namespace {

// A flag string shorter than the answer index reads as not set. For example, answer 4 of "1010" is
// unset.
bool IsSet(const std::string& flags, std::size_t answer) {
    return answer < flags.size() && flags[answer] == '1';
}

void AddQuestion(const ResultQuestion& question, int answerCount, QuestionStatistics& statistics) {
    ++statistics.pupils;
    if (question.chosenFlags == question.correctFlags) {
        ++statistics.exactlyRight;
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(answerCount); ++k) {
        if (IsSet(question.chosenFlags, k)) {
            ++statistics.chosen[k];
            if (!IsSet(question.correctFlags, k)) {
                ++statistics.chosenWrongly[k];
            }
        }
    }
}

void AddResult(const ResultRecord& record, TestStatistics& test) {
    ++test.resultCount;
    // A record's answer count is clamped to 0 .. kMaxAnswers, so AddQuestion never indexes past
    // the `chosen` arrays.
    const int answerCount = std::clamp(record.answerCount, 0, kMaxAnswers);
    test.answerCount = std::max(test.answerCount, answerCount);
    // The question list only grows, so a test ends up with as many questions as its longest result
    // has.
    if (test.questions.size() < record.questions.size()) {
        test.questions.resize(record.questions.size());
    }
    for (std::size_t n = 0; n < record.questions.size(); ++n) {
        AddQuestion(record.questions[n], answerCount, test.questions[n]);
    }
    const int grade =
        SummaryGrade(CountCorrect(record.questions), record.QuestionCount(), record.thresholds);
    ++test.gradeCounts[static_cast<std::size_t>(grade)];
}

void FindMostChosenWrong(QuestionStatistics& statistics) {
    const auto most =
        std::max_element(statistics.chosenWrongly.begin(), statistics.chosenWrongly.end());
    // max_element returns the first of equal maxima, which gives the first-in-file-order tie rule.
    // For example, chosenWrongly {0,3,3,1,0} gives index 1, stored as 2. All zeros give 0.
    statistics.mostChosenWrong =
        *most > 0 ? static_cast<int>(most - statistics.chosenWrongly.begin()) + 1 : 0;
}

}  // namespace

double QuestionStatistics::ShareRight() const {
    return pupils > 0 ? static_cast<double>(exactlyRight) / pupils : 0.0;
}

std::vector<TestStatistics> GatherTestStatistics(std::span<const ResultRecord> results) {
    std::vector<TestStatistics> tests;
    for (const ResultRecord& record : results) {
        // A linear search by exact title; a title not found yet is appended, which keeps
        // first-appearance order.
        auto test = std::find_if(tests.begin(), tests.end(), [&](const TestStatistics& known) {
            return known.testName == record.testName;
        });
        if (test == tests.end()) {
            test = tests.insert(tests.end(), TestStatistics{});
            test->testName = record.testName;
        }
        AddResult(record, *test);
    }
    for (TestStatistics& test : tests) {
        for (QuestionStatistics& question : test.questions) {
            FindMostChosenWrong(question);
        }
    }
    return tests;
}

}  // namespace oplix
