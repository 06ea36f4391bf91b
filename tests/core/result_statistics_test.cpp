/*
 * Checks GatherTestStatistics, which turns pupils' saved results into per-test figures. Records
 * are grouped by title, questions are merged by position across records, and each record is graded
 * by its own thresholds. The Result helper builds a record whose questions pair the chosen answers
 * with the correct ones as strings of 0 and 1, one character per answer.
 */
#include "testing/ResultStatistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oplix {
namespace {

ResultRecord Result(const std::string& testName, int answerCount,
                    const std::vector<ResultQuestion>& questions,
                    std::array<int, 5> thresholds = {95, 85, 75, 50, 30}) {
    ResultRecord record;
    record.testName = testName;
    record.answerCount = answerCount;
    record.thresholds = thresholds;
    record.questions = questions;
    return record;
}

// One question answered by several pupils; its figures as a teacher counts them by hand.
TEST(ResultStatisticsTest, QuestionCountsChoicesExactMatchesAndTheMostChosenWrongAnswer) {
    struct Case {
        const char* what;
        std::string correct;
        std::vector<std::string> chosen;
        int exactlyRight;
        std::array<int, 5> chosenCounts;
        std::array<int, 5> wrongCounts;
        int mostChosenWrong;
    };
    // A choice is wrong where the correct string has 0, and mostChosenWrong numbers answers from 1
    // with 0 for none; in the first case answer 5 is chosen wrongly twice, so it is 5. Only a
    // whole string equal to the correct one is exactly right, so 01000, which misses one correct
    // answer, is not.
    const Case cases[] = {
        {"one of two correct answers is not right",
         "01100",
         {"01100", "01000", "11100", "00011", "00001"},
         1,
         {1, 3, 2, 1, 2},
         {1, 0, 0, 1, 2},
         5},
        {"a tie goes to the first wrong answer in file order",
         "10000",
         {"01000", "00010", "00010", "01000", "10000"},
         1,
         {1, 2, 0, 2, 0},
         {0, 2, 0, 2, 0},
         2},
        {"nobody chose a wrong answer",
         "00100",
         {"00100", "00000", "00100"},
         2,
         {0, 0, 2, 0, 0},
         {0, 0, 0, 0, 0},
         0},
        {"a question without a correct answer is right when left alone",
         "00000",
         {"00000", "00100"},
         1,
         {0, 0, 1, 0, 0},
         {0, 0, 1, 0, 0},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ResultRecord> results;
        for (const std::string& chosen : c.chosen) {
            // Each chosen string becomes one pupil's record with 5 answers and a single question.
            results.push_back(Result("Ptaki", 5, {{chosen, c.correct}}));
        }
        const std::vector<TestStatistics> tests = GatherTestStatistics(results);
        ASSERT_EQ(tests.size(), 1u);
        ASSERT_EQ(tests[0].questions.size(), 1u);
        const QuestionStatistics& question = tests[0].questions[0];
        EXPECT_EQ(question.pupils, static_cast<int>(c.chosen.size()));
        EXPECT_EQ(question.exactlyRight, c.exactlyRight);
        // The share is exactlyRight over pupils, for example 1 of 5 in the first case.
        EXPECT_DOUBLE_EQ(question.ShareRight(), static_cast<double>(c.exactlyRight) /
                                                    static_cast<double>(c.chosen.size()));
        EXPECT_EQ(question.chosen, c.chosenCounts);
        EXPECT_EQ(question.chosenWrongly, c.wrongCounts);
        EXPECT_EQ(question.mostChosenWrong, c.mostChosenWrong);
    }
}

TEST(ResultStatisticsTest, ResultsAreGroupedByTitleInTheOrderTheyCome) {
    // The two Ptaki records differ: the first has answerCount 3 and two questions, the second has
    // answerCount 4 and three.
    const std::vector<ResultRecord> results = {
        Result("Ptaki", 3, {{"100", "100"}, {"010", "100"}}),
        Result("Ssaki", 4, {{"0001", "0001"}}),
        Result("Ptaki", 4, {{"100", "100"}, {"100", "100"}, {"0001", "0010"}}),
        Result("ptaki", 3, {}),  // another title: letter case counts
    };
    const std::vector<TestStatistics> tests = GatherTestStatistics(results);
    ASSERT_EQ(tests.size(), 3u);
    EXPECT_EQ(tests[0].testName, "Ptaki");
    EXPECT_EQ(tests[1].testName, "Ssaki");
    EXPECT_EQ(tests[2].testName, "ptaki");
    EXPECT_EQ(tests[0].resultCount, 2);
    // The group reports 4 although the first record had 3.
    EXPECT_EQ(tests[0].answerCount, 4);
    // The third question only the second result holds: its share is of that one pupil.
    ASSERT_EQ(tests[0].questions.size(), 3u);
    EXPECT_EQ(tests[0].questions[1].pupils, 2);
    // Question 2 was answered 010 against 100 by the first pupil and right by the second: 1 of 2.
    EXPECT_DOUBLE_EQ(tests[0].questions[1].ShareRight(), 0.5);
    EXPECT_EQ(tests[0].questions[2].pupils, 1);
    EXPECT_EQ(tests[0].questions[2].chosen, (std::array<int, 5>{0, 0, 0, 1, 0}));
    // 0001 chooses answer 4 where 0010 wants answer 3, so answer 4 is the most chosen wrong.
    EXPECT_EQ(tests[0].questions[2].mostChosenWrong, 4);
    EXPECT_EQ(tests[1].questions.size(), 1u);
    EXPECT_TRUE(tests[2].questions.empty());
    // A question nobody answered has share 0 rather than dividing by zero.
    EXPECT_DOUBLE_EQ(QuestionStatistics{}.ShareRight(), 0.0);
}

TEST(ResultStatisticsTest, AnswersBeyondTheResultsAnswerCountAreNotCounted) {
    // With answerCount 3 only 100 of 10011 is read; it matches the correct answers there, so
    // answers 4 and 5 are neither chosen nor wrong.
    const std::vector<TestStatistics> tests =
        GatherTestStatistics(std::vector<ResultRecord>{Result("Ptaki", 3, {{"10011", "10000"}})});
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].questions[0].chosen, (std::array<int, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(tests[0].questions[0].mostChosenWrong, 0);
}

// Each result is graded as its summary was: by the thresholds it records, a result without
// questions failing.
TEST(ResultStatisticsTest, GradesFollowEachResultsThresholds) {
    // Builds right questions answered 10 against a correct 10, followed by wrong ones answered 01.
    const auto answered = [](int right, int wrong) {
        std::vector<ResultQuestion> questions(static_cast<std::size_t>(right), {"10", "10"});
        questions.resize(static_cast<std::size_t>(right + wrong), {"01", "10"});
        return questions;
    };
    struct Case {
        int right;
        int wrong;
        std::array<int, 5> thresholds;
        int grade;
    };
    // Grade 0 is the highest: a record gets the first grade whose threshold its percentage
    // reaches, else grade 5. For example, 3 of 4 is 75 and gets grade 2, 1 of 3 is 33 and reaches
    // 30 for grade 4, and 1 of 4 is 25 and gets grade 5. Against thresholds 100 to 60, 75 reaches
    // only 70, so it gets grade 3.
    const Case cases[] = {
        {4, 0, {95, 85, 75, 50, 30}, 0}, {19, 1, {95, 85, 75, 50, 30}, 0},  // 95 reaches cel
        {3, 1, {95, 85, 75, 50, 30}, 2}, {2, 2, {95, 85, 75, 50, 30}, 3},
        {1, 2, {95, 85, 75, 50, 30}, 4}, {1, 3, {95, 85, 75, 50, 30}, 5},
        {0, 0, {0, 0, 0, 0, 0}, 5},      {3, 1, {100, 90, 80, 70, 60}, 3},
        {1, 7, {95, 85, 75, 50, 13}, 5},  // 12.5 rounds to 12 as the summary shows it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << " of " << c.right + c.wrong);
        const std::vector<TestStatistics> tests = GatherTestStatistics(std::vector<ResultRecord>{
            Result("Ptaki", 2, answered(c.right, c.wrong), c.thresholds)});
        ASSERT_EQ(tests.size(), 1u);
        // There is one record, so its grade counts once and every other count stays 0.
        std::array<int, kGradeCount> expected{};
        expected[static_cast<std::size_t>(c.grade)] = 1;
        EXPECT_EQ(tests[0].gradeCounts, expected);
    }
}

}  // namespace
}  // namespace oplix
