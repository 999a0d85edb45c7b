// Accuracy of the scientific window against MPFR, through the keys: every
// function key in every form and angle mode, n!, the four operations, x^y
// and its root, and the quadratic roots (see accuracy/comparison.h for how
// outcomes are judged). No result may show a wrong digit apart from those
// whose exact value lies within two units in the last place of a 15-digit
// rounding edge, no box or run-time error may be missing or misplaced, every
// error must stay within the bound docs/accuracy.md publishes for its row
// (accuracy/bounds.h), and the results promised there must hold.
#include "core/accuracy/bounds.h"
#include "core/accuracy/comparison.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk::testing {
namespace {

using accuracy::KeyTally;
using accuracy::Mp;

TEST(AccuracyReference, FormatsLikeTheDisplay)
{
    const struct {
        const char *decimal;
        const char *text;
    } rows[] = {
        {"0.333333333333333333333", "0,333333333333333"}, {"0.666666666666666666666", "0,666666666666667"},
        {"1e20", "1E20"},         {"1e-7", "1E-7"},           {"0.0001", "0,0001"},
        {"0.00001", "1E-5"},      {"123456789012345678", "1,23456789012346E17"},
        {"999999999999999", "999999999999999"}, {"1e15", "1E15"}, {"-0.5", "-0,5"},
        {"9.999999999999995", "10"},
        // Two roundings: to 18 digits, then half up to 15.
        {"0.9999999999999994999", "1"}, {"0.999999999999999499", "0,999999999999999"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.decimal);
        Mp value;
        mpfr_set_str(value, row.decimal, 10, MPFR_RNDN);
        EXPECT_EQ(accuracy::ReferenceText(value), row.text);
    }
}

std::string Failures(const KeyTally &tally)
{
    std::string text;
    for (const std::string &failure : tally.failures)
        text += "\n  " + failure;
    return text;
}

// No wrong digit, no wrong outcome, enough results inside each domain, and
// the published bounds kept.
void ExpectRight(const std::vector<KeyTally> &tallies, int minimumValues)
{
    for (const KeyTally &tally : tallies) {
        SCOPED_TRACE(tally.name + " " + tally.mode);
        EXPECT_EQ(tally.wrongTexts, 0) << Failures(tally);
        EXPECT_EQ(tally.wrongOutcomes, 0) << Failures(tally);
        EXPECT_GE(tally.values, minimumValues) << "refusals " << tally.refusals;
        for (const std::string &violation : accuracy::Violations(tally))
            ADD_FAILURE() << violation;
    }
}

TEST(Accuracy, FunctionKeysAgainstMpfr) { ExpectRight(accuracy::CompareFunctionKeys(), 1200); }

TEST(Accuracy, FactorialAgainstMpfr)
{
    const std::vector<KeyTally> tallies = accuracy::CompareFactorial();
    ExpectRight(tallies, 1755);
    EXPECT_EQ(tallies[0].refusals, 4); // 1755 on overflows
}

TEST(Accuracy, OperatorKeysAgainstMpfr) { ExpectRight(accuracy::CompareOperatorKeys(), 1000); }

TEST(Accuracy, QuadraticRootsAgainstMpfr)
{
    const std::vector<KeyTally> tallies = accuracy::CompareQuadraticRoots();
    ExpectRight(tallies, 1500);
    // Each root within two units in the last place of the exact root.
    EXPECT_LE(tallies[0].maxUlp, 2.0);
}

TEST(Accuracy, GuaranteedResults)
{
    for (const accuracy::Guarantee &guarantee : accuracy::Guarantees()) {
        SCOPED_TRACE(guarantee.window + ": " + guarantee.keys);
        EXPECT_EQ(accuracy::Shown(guarantee), guarantee.shows);
    }
}

} // namespace
} // namespace vesk::testing
