// The calculation tape's list: the cap of 1,000 lines, the change callback,
// and which result a recalled line gives.
#include "core/tape/calctape.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(CalcTape, KeepsTheNewestThousandLinesAndReportsEachChange)
{
    CalcTape tape;
    int changes = 0;
    // Add, Assign and Clear are each expected to fire the callback once, so 1005 adds give 1005,
    // and the Assign and Clear below bring the count to 1007.
    tape.onChanged = [&] { ++changes; };
    for (int i = 1; i <= 1005; ++i)
        tape.Add(std::to_string(i) + " + 0 = " + std::to_string(i));
    EXPECT_EQ(tape.Lines().size(), CalcTape::kMaxLines);
    // With 1005 lines added and a cap of 1000, the oldest five are dropped, so the first line kept
    // is the sixth: 1005 - 1000 + 1 = 6.
    EXPECT_EQ(tape.Lines().front(), "6 + 0 = 6");
    EXPECT_EQ(tape.Lines().back(), "1005 + 0 = 1005");
    EXPECT_EQ(changes, 1005);
    tape.Assign({"1 + 1 = 2"});
    EXPECT_EQ(tape.Lines().size(), 1u);
    tape.Clear();
    EXPECT_TRUE(tape.Lines().empty());
    EXPECT_EQ(changes, 1007);
}

TEST(CalcTape, RecallTextIsTheResultOrNothing)
{
    // A plain line recalls the text after " = " and a quadratic line recalls X1. An error message,
    // a line without " = ", or one with nothing after it recalls nothing.
    const struct {
        const char *line;
        std::optional<std::string> result;
    } rows[] = {
        {"2 + 3 X 4 = 14", "14"},
        {"( 1 + 2 ) X sqrt(16) = 12", "12"},
        {"1 / 3 = 0,333333333333333", "0,333333333333333"},
        {"2 x^y 64 = 1,84467440737096E19", "1,84467440737096E19"},
        {"1 / 0 = Division by zero is not permitted!", std::nullopt},
        {"sqrt(-9) = Negative number!", std::nullopt},
        {"A = 1, B = -3, C = 2: X1 = 2, X2 = 1", "2"},
        {"A = 2, B = -3, C = 1: X1 = 1, X2 = 0,5", "1"},
        {"A = 4, B = -8, C = 3: X1 = 1,5, X2 = 0,5", "1,5"},
        {"A = 1, B = 0, C = 1: The discriminant is negative!", std::nullopt},
        {"no result here", std::nullopt},
        {"damaged = ", std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(CalcTape::RecallText(row.line), row.result);
    }
}

} // namespace
} // namespace vesk
