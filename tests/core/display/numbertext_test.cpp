/*
 * Fixed-case tests of the two display conversions. NumberToDisplayText must give at most fifteen
 * significant digits with a decimal comma, and switch to E form outside a fixed range.
 * DisplayTextToNumber must read the display grammar, round once, and throw ERunTimeError carrying
 * the exact conversion message for anything else. Expected values come through the fp checked
 * layer, so they match what the calculators compute, and each fixture test starts from a reset
 * floating point environment. Rejections are checked by comparing the full message text.
 */
#include "core/display/numbertext.h"

#include "core/floating/checkedfloat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vesk {
namespace {

// Every TEST_F here calls fp::ResetEnvironment before its body, so rows built with fp::Divide,
// fp::Multiply and the like never depend on the state left by an earlier test.
class NumberText : public ::testing::Test {
protected:
    void SetUp() override { fp::ResetEnvironment(); }
};

// Gives the what() text of the ERunTimeError thrown for text, or an empty string when the text
// converts. Any other exception escapes and fails the test.
std::string ErrorOf(std::string_view text)
{
    try {
        DisplayTextToNumber(text);
    } catch (const ERunTimeError &error) {
        return error.what();
    }
    return "";
}

// The message as what() carries it: a text with a NUL byte ends there.
std::string ConversionError(std::string_view text)
{
    const std::string message = "'" + std::string(text) + "' is not a valid floating point value";
    // Building the result from c_str() is what stops the copy at the first NUL. Returning message
    // itself would keep the bytes after it, and the comparison with what() would then differ.
    return message.c_str();
}

// One formatting case: name goes to SCOPED_TRACE, value is formatted, and text is the exact output
// required.
struct FormatRow {
    const char *name;
    Extended value;
    const char *text;
};

// Values as the calculators compute them, through the checked layer.
TEST_F(NumberText, FormatsWithAtMostFifteenDigits)
{
    // 0,1 and 0,2 are parsed and then stored as Double, so the 0,1 + 0,2 rows add two
    // Double-rounded values whose sum is not exactly 0,3. Both rows still expect 0,3 because only
    // fifteen digits are shown.
    const Double oneThirdDouble = fp::StoreDouble(fp::Divide(1, 3));
    const Double pointOne = fp::StoreDouble(DisplayTextToNumber("0,1"));
    const Double pointTwo = fp::StoreDouble(DisplayTextToNumber("0,2"));
    // The rows fix the layout boundaries: 0,0001 stays fixed but 0,00001 becomes 1E-5, and
    // 999999999999999 stays fixed but 10^15 becomes 1E15. The eighteen-digits row shows the order
    // of rounding. 0,12345678901234549999 first rounds to eighteen digits, ending …34550, and
    // half-up then gives …346. Rounding straight to fifteen digits would have given …345.
    const FormatRow rows[] = {
        {"1/3", fp::Divide(1, 3), "0,333333333333333"},
        {"1/3 stored in a Double", oneThirdDouble, "0,333333333333333"},
        {"2/3", fp::Divide(2, 3), "0,666666666666667"},
        {"2/3 stored in a Double", fp::StoreDouble(fp::Divide(2, 3)), "0,666666666666667"},
        {"10/3", fp::Divide(10, 3), "3,33333333333333"},
        {"10^20", fp::PowerOf(10, 20), "1E20"},
        {"10^-7", fp::PowerOf(10, -7), "1E-7"},
        {"0,0001", fp::Divide(1, 10000), "0,0001"},
        {"0,00001", fp::Divide(1, 100000), "1E-5"},
        {"0,0000123", fp::Divide(123, 10000000), "1,23E-5"},
        {"1,5 x 10^-7", fp::Multiply(1.5L, fp::PowerOf(10, -7)), "1,5E-7"},
        {"123456789012345678", 123456789012345678.0L, "1,23456789012346E17"},
        {"999999999999999", 999999999999999.0L, "999999999999999"},
        {"10^15", fp::PowerOf(10, 15), "1E15"},
        {"10^15 - 1 + 0,5 rounds up to 10^15", 999999999999999.5L, "1E15"},
        {"-0,5", fp::Divide(-1, 2), "-0,5"},
        {"negative zero", fp::Multiply(-1, 0), "0"},
        {"positive zero", fp::Subtract(1, 1), "0"},
        {"0,1 + 0,2 in Double", fp::StoreDouble(fp::Add(pointOne, pointTwo)), "0,3"},
        {"0,1 + 0,2 in Extended", fp::Add(pointOne, pointTwo), "0,3"},
        {"one", 1, "1"},
        {"padding zeros in front of the comma", fp::Multiply(12, 1E10L), "120000000000"},
        {"fixed up to 15 digits", 123456789012345.6L, "123456789012346"},
        {"fraction digits", -1234.5L, "-1234,5"},
        {"exponent form with fraction", -1.25E100L, "-1,25E100"},
        {"smallest fixed", fp::Divide(-1, 10000), "-0,0001"},
        {"carry gives a new leading 1", fp::Divide(29999999999999999.0L, 3), "1E16"},
        {"carry across the exponent boundary", DisplayTextToNumber("9,999999999999995E-5"),
         "0,0001"},
        {"just below the carry", DisplayTextToNumber("9,99999999999999499E-5"),
         "9,99999999999999E-5"},
        {"sixteenth digit 5 rounds away from zero", DisplayTextToNumber("-0,1234567890123455"),
         "-0,123456789012346"},
        {"eighteen digits first: 0,12345678901234549999 rounds up",
         DisplayTextToNumber("0,12345678901234549999"), "0,123456789012346"},
        {"largest Extended", std::numeric_limits<Extended>::max(), "1,18973149535723E4932"},
        {"smallest normal", std::numeric_limits<Extended>::min(), "3,36210314311209E-4932"},
        {"smallest subnormal", std::numeric_limits<Extended>::denorm_min(),
         "3,64519953188247E-4951"},
        {"largest Double", std::numeric_limits<Double>::max(), "1,79769313486232E308"},
    };
    for (const FormatRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NumberToDisplayText(row.value), row.text);
    }
}

// 1/3 shows as 0,333333333333333, and that text reads back exactly. Multiplying it by 3 therefore
// gives 0,999999999999999, not 1: a chained calculation continues from the shown digits, not from
// the full internal value.
TEST_F(NumberText, ChainingContinuesWithTheShownValue)
{
    const std::string third = NumberToDisplayText(fp::Divide(1, 3));
    ASSERT_EQ(third, "0,333333333333333");
    EXPECT_EQ(NumberToDisplayText(fp::Multiply(DisplayTextToNumber(third), 3)),
              "0,999999999999999");
}

TEST_F(NumberText, NeverPrintsNonFiniteValuesAsNumbers)
{
    // They never reach a display; formatting them must still be harmless.
    EXPECT_EQ(NumberToDisplayText(std::numeric_limits<Extended>::infinity()), "INF");
    EXPECT_EQ(NumberToDisplayText(-std::numeric_limits<Extended>::infinity()), "-INF");
    EXPECT_EQ(NumberToDisplayText(std::numeric_limits<Extended>::quiet_NaN()), "NAN");
}

// One reading case: the text must convert without throwing, and the result must equal value,
// including its sign bit.
struct ParseRow {
    const char *name;
    std::string text;
    Extended value;
};

std::string Zeros(std::size_t count)
{
    return std::string(count, '0');
}

TEST_F(NumberText, ReadsTheDisplayGrammar)
{
    // 1 + 2^-64 lies halfway between 1 and the next Extended, 1 + 2^-63.
    const std::string halfwayAboveOne = "1,0000000000000000000542101086242752217003726400434970855712890625";
    // With a 64-bit significand, one unit in the last place of 1 is 2^-63. This is the value the
    // above-halfway row must round up to.
    const Extended nextAfterOne = 1 + std::ldexp(1.0L, -63);
    // A few worked cases. "1" followed by 4990 zeros with E-4999 is 10^4990 × 10^-4999 = 1E-9,
    // while 1E-4999 alone underflows to 0; so the exponent is applied to the whole mantissa, not
    // checked on its own. "1,5E" and "1,5E-" read as 1,5, so an empty exponent counts as zero.
    const ParseRow rows[] = {
        {"integer", "42", 42},
        {"ends in the comma", "5,", 5},
        {"comma alone", ",", 0},
        {"minus and comma", "-,", -0.0L},
        {"comma and an empty exponent", ",E", 0},
        {"comma and fraction", ",25", 0.25L},
        {"E with nothing behind it", "1,5E", 1.5L},
        {"E and a sign with nothing behind it", "1,5E-", 1.5L},
        {"lower-case e", "2e3", 2000},
        {"plus signs", "+2,5E+2", 250},
        {"blanks around", "   -12,5E3   ", -12500},
        {"negative zero keeps its sign", "-0", -0.0L},
        {"exponent of 499", "1E499", 1E499L},
        {"exponent with leading zeros", "1E000000000000000000000000003", 1000},
        {"exponent 500 is read whole", "1E500", 1E500L},
        {"exponent 4999", "1E-4999", 0},
        {"exponent 4999 and a big mantissa", ("1" + Zeros(4990) + "E-4999"), 1E-9L},
        {"1E999", "1E999", 1E999L},
        {"largest Extended", "1,18973149535723176502E4932", std::numeric_limits<Extended>::max()},
        {"rounds down to the largest Extended", "1,18973149535723176505E4932",
         std::numeric_limits<Extended>::max()},
        {"smallest subnormal", "3,6451995318824746025E-4951",
         std::numeric_limits<Extended>::denorm_min()},
        {"rounds up to the smallest subnormal", "2E-4951",
         std::numeric_limits<Extended>::denorm_min()},
        {"too small becomes 0", "1E-4951", 0},
        {"too small negative becomes -0", "-1,8E-4951", -0.0L},
        {"0,1 is rounded once", "0,1", 0.1L},
        {"19 digits", "1234567890123456789", 1234567890123456789.0L},
        {"20 digits round once", "12345678901234567891", 12345678901234567891.0L},
        {"thousands of leading zeros", "0," + Zeros(3000) + "1E499", 1E-2502L},
        {"thousands of leading integer zeros", Zeros(5000) + "7", 7},
        {"thousands of trailing zeros", "3" + Zeros(4000) + "E-4000", 3},
        {"trailing fraction zeros", "2,5" + Zeros(100000), 2.5L},
        {"exact halfway rounds to even", halfwayAboveOne, 1},
        {"a digit above halfway rounds up", halfwayAboveOne + Zeros(20000) + "1", nextAfterOne},
        {"a digit below halfway rounds down",
         "1,0000000000000000000542101086242752217003726400434970855712890624" + std::string(20000, '9'),
         1},
        {"huge integer part with a huge negative exponent", "1" + Zeros(4900) + "E-4900", 1},
    };
    for (const ParseRow &row : rows) {
        SCOPED_TRACE(row.name);
        Extended value = -1;
        ASSERT_NO_THROW(value = DisplayTextToNumber(row.text));
        EXPECT_EQ(value, row.value);
        // Checked separately because -0 == 0 is true. Only signbit tells the negative-zero rows
        // apart.
        EXPECT_EQ(std::signbit(value), std::signbit(row.value));
    }
}

TEST_F(NumberText, RejectsTextsThatAreNotNumbers)
{
    // Each text must throw the conversion error. The list covers: a dot as separator; doubled or
    // stray signs, commas and exponents; tabs, newlines and inner blanks; exponents of 5000 or
    // more in magnitude; values more than half a unit above the largest Extended, such as 1
    // followed by 5000 zeros; embedded NUL bytes; and non-ASCII digits or spaces.
    const std::string hostile[] = {
        "-",
        "+",
        "1.5",
        " ",
        "E5",
        "e",
        "--1",
        "+-1",
        "1,2,3",
        ",,",
        "1 2",
        "1E5 x",
        "\t1",
        "1\n",
        "1E5000",
        "1E-5000",
        "1E49999",
        "1E+-5",
        "1E5E5",
        "0x1p3",
        "nan",
        "inf",
        "-INF",
        "1,5E4932",
        "1,189731495357231765054E4932", // above the largest Extended by more than half a unit
        "1,2E4932",
        "-1E4933",
        "1E999999999999999999999999",
        std::string("1\0", 2),
        std::string("\0", 1),
        "\xFF\xFE",
        "\xD9\xA1", // Arabic-Indic digit one
        "1\xC2\xA0",
        "1" + Zeros(5000),
        "0," + Zeros(100) + "1E5000",
        std::string(100000, '9'),
        std::string(100000, '1') + "x",
    };
    for (const std::string &text : hostile) {
        // Long texts are cut to forty characters in the trace, so a failure report stays readable.
        SCOPED_TRACE(text.size() > 40 ? text.substr(0, 40) + "..." : text);
        EXPECT_EQ(ErrorOf(text), ConversionError(text));
    }
}

TEST_F(NumberText, ConversionsIgnoreTheProcessLocale)
{
    // A locale with a decimal comma, when available, must change nothing.
    const char *const previous = std::setlocale(LC_ALL, nullptr);
    // The name is copied because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    const char *candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"};
    for (const char *name : candidates) {
        // Locales that are not installed are skipped. On a system with none of the candidates, the
        // loop checks nothing.
        if (std::setlocale(LC_ALL, name) == nullptr)
            continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(NumberToDisplayText(fp::Divide(-10, 3)), "-3,33333333333333");
        EXPECT_EQ(NumberToDisplayText(1.5E300L), "1,5E300");
        EXPECT_EQ(DisplayTextToNumber("2,5"), 2.5L);
        // Both spellings must give the same value, so the comma's effect on the exponent does not
        // depend on the locale's own decimal separator.
        EXPECT_EQ(DisplayTextToNumber("2,5E400"), DisplayTextToNumber("25E399"));
        EXPECT_EQ(ErrorOf("2.5E400"), ConversionError("2.5E400"));
    }
    // Restores the locale the process had before, so later tests run unchanged.
    std::setlocale(LC_ALL, saved.c_str());
}

} // namespace
} // namespace vesk
