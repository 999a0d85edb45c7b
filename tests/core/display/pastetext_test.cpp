// Reading a pasted number: the forms people write numbers in, the texts that
// are no number, the ones that could be read two ways, the range of each
// window's type, and a copy of our own display read back as display text.
#include "core/display/numbertext.h"
#include "core/display/pastetext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace vesk {
namespace {

// The two fixed refusal texts that rows compare in full: one for text that holds no number, one
// for a number beyond the range of the window's type.
constexpr const char *kNoNumber = "The clipboard holds no number.";
constexpr const char *kTooLarge = "The clipboard number is too large for the calculator.";

// Builds the ambiguity refusal, with both readings in display format. For example, "1,000" could
// mean 1000 or 1.
std::string Ambiguous(const char *text, const char *grouped, const char *decimal)
{
    return std::string("The clipboard text \"") + text + "\" could mean " + grouped + " or " + decimal +
           ". Nothing was pasted.";
}

TEST(PasteText, NumbersAsPeopleWriteThem)
{
    struct Row {
        const char *text;
        const char *shown; // the value in the display format
    };
    // Each text must read as a number and show as the given display text. Where both a comma and a
    // dot appear, the last one is the decimal point, so 1,234,567.89 and 1.234.567,89 both give
    // 1234567,89. A repeated separator, as in 1,234,567, is grouping. Blanks, no-break spaces and
    // apostrophes group, and U+2212 reads as a minus sign.
    const Row rows[] = {
        {"1,234,567.89", "1234567,89"},
        {"1.234.567,89", "1234567,89"},
        {"1 234 567,5", "1234567,5"},
        {"1\u00A0234\u202F567\u2009000", "1234567000"},
        {"1'234'567.5", "1234567,5"},
        {"-2e5", "-200000"},
        {"\u22123,25", "-3,25"},
        {"+7", "7"},
        {"5.", "5"},
        {".5", "0,5"},
        {"0,125", "0,125"},
        {"1234,567", "1234,567"},
        {"1.5", "1,5"},
        {"1,25", "1,25"},
        {"1,234,567", "1234567"},
        {"1.000.000", "1000000"},
        {"12,3456", "12,3456"},
        {"2,5E-3", "0,0025"},
        {"1e+999", "1E999"},
        {" \t\n\u00A0\u202F\u2009 42 \r\n", "42"},
        {"0,1", "0,1"},
        {"123456789012345678", "1,23456789012346E17"},
        {"1e-999999", "0"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        // false marks the text as foreign rather than the calculator's own copy. ntExtended gives
        // the wider range.
        const PastedNumber pasted = ReadPastedNumber(row.text, false, NumberType::ntExtended);
        ASSERT_TRUE(pasted.isNumber) << pasted.refusal;
        EXPECT_EQ(NumberToDisplayText(pasted.value), row.shown);
    }
}

TEST(PasteText, RefusalsAndAmbiguity)
{
    struct Row {
        std::string text;
        std::string refusal;
    };
    // A single separator followed by exactly three digits, as in 1,000, -12.345 or 123,456, is
    // refused as ambiguous; the message echoes the trimmed text. 1e1234567 is refused as no
    // number, while 1E5000 and -1e4933 are refused as too large.
    const Row rows[] = {
        {"12,34,567", kNoNumber},
        {"1,2,3", kNoNumber},
        {"1 000.000,5", kNoNumber},
        {"1'000 000", kNoNumber},
        {".", kNoNumber},
        {",", kNoNumber},
        {"", kNoNumber},
        {" \n ", kNoNumber},
        {"-", kNoNumber},
        {"1,5.000", kNoNumber},
        {"1.234,567.8", kNoNumber},
        {"1,234,", kNoNumber},
        {"1e", kNoNumber},
        {"1e1234567", kNoNumber},
        {"0x10", kNoNumber},
        {"12 abc", kNoNumber},
        {"1 2", kNoNumber},
        {"--5", kNoNumber},
        {"1,5 5", kNoNumber},
        {std::string(1001, '1'), kNoNumber},
        {"1E5000", kTooLarge},
        {"-1e4933", kTooLarge},
        {"1,000", Ambiguous("1,000", "1000", "1")},
        {"1.000", Ambiguous("1.000", "1000", "1")},
        {"-12.345", Ambiguous("-12.345", "-12345", "-12,345")},
        {"  123,456\n", Ambiguous("123,456", "123456", "123,456")},
        {"1,000e3", Ambiguous("1,000e3", "1000000", "1000")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.substr(0, 40));
        const PastedNumber pasted = ReadPastedNumber(row.text, false, NumberType::ntExtended);
        EXPECT_FALSE(pasted.isNumber);
        EXPECT_EQ(pasted.refusal, row.refusal);
    }
    // A thousand characters are still read.
    EXPECT_TRUE(ReadPastedNumber(std::string(1000, '1'), false, NumberType::ntExtended).isNumber);
}

TEST(PasteText, RoundedOnceToTheWindowsType)
{
    // 2^-1074 is the smallest Double subnormal; below half of it is 0.
    const PastedNumber subnormal = ReadPastedNumber("4,9406564584124654E-324", false, NumberType::ntDouble);
    ASSERT_TRUE(subnormal.isNumber);
    EXPECT_EQ(subnormal.value, std::ldexp(1.0L, -1074));
    // 2e-324 lies below half of 2^-1074 (about 2,47E-324), so it reads as 0 rather than being
    // refused.
    EXPECT_EQ(ReadPastedNumber("2e-324", false, NumberType::ntDouble).value, 0);
    // 1E400 exceeds the Double range but not the Extended one, so whether it is refused depends on
    // the window's type.
    EXPECT_EQ(ReadPastedNumber("1E400", false, NumberType::ntDouble).refusal, kTooLarge);
    EXPECT_TRUE(ReadPastedNumber("1E400", false, NumberType::ntExtended).isNumber);
    EXPECT_EQ(ReadPastedNumber("1,7976931348623157e308", false, NumberType::ntDouble).value, DBL_MAX);

    // Rounded once: 0,1 as a Double is not 0,1 as an Extended rounded again.
    const PastedNumber tenth = ReadPastedNumber("0.1", false, NumberType::ntDouble);
    // The expected value is the double 0.1 widened to long double. The pasted value must therefore
    // be the decimal rounded directly to Double.
    EXPECT_EQ(tenth.value, static_cast<long double>(0.1));
    // Halfway between two Doubles, decided by digits far beyond the 17th.
    const PastedNumber halfway = ReadPastedNumber("1.00000000000000011102230246251565404236316680908203125000000001",
                                                   false, NumberType::ntDouble);
    // The digits before the final 1 are exactly 1 + 2^-53, a tie that would round to even, giving
    // 1. The far trailing 1 lifts the value above the tie, so it must round up to 1 + 2^-52.
    EXPECT_EQ(halfway.value, 1.0L + std::ldexp(1.0L, -52));
    const PastedNumber extended = ReadPastedNumber("3.6451995318824746025e-4951", false, NumberType::ntExtended);
    // This decimal is 2^-16445, the smallest Extended subnormal, so ntExtended must keep it
    // exactly rather than flush it to 0.
    EXPECT_EQ(extended.value, std::ldexp(1.0L, -16445));
}

TEST(PasteText, OwnCopyIsReadAsDisplayText)
{
    struct Row {
        const char *text;
        NumberType type;
        bool isNumber;
        const char *shownOrRefusal;
    };
    // With the own-copy flag the display grammar applies. The comma is always the decimal point,
    // so 1,000 is 1 and not ambiguous, 05 is 5, and a dot is refused. Range refusals still follow
    // the window's type.
    const Row rows[] = {
        {"1,000", NumberType::ntExtended, true, "1"},
        {"-12,5E-7", NumberType::ntExtended, true, "-1,25E-6"},
        {"05", NumberType::ntExtended, true, "5"},
        {"[1]", NumberType::ntExtended, false, kNoNumber},
        {"-", NumberType::ntExtended, false, kNoNumber},
        {"", NumberType::ntExtended, false, kNoNumber},
        {"1.5", NumberType::ntExtended, false, kNoNumber},
        {"1E400", NumberType::ntDouble, false, kTooLarge},
        {"1E400", NumberType::ntExtended, true, "1E400"},
        {"1E4999", NumberType::ntExtended, false, kTooLarge},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const PastedNumber pasted = ReadPastedNumber(row.text, true, row.type);
        ASSERT_EQ(pasted.isNumber, row.isNumber);
        EXPECT_EQ(row.isNumber ? NumberToDisplayText(pasted.value) : pasted.refusal, row.shownOrRefusal);
    }
    // Every display text the calculator shows reads back to itself.
    for (long double value : {1.0L / 3, -2.5E-300L, 1E4000L, 123456789012345.0L}) {
        const std::string text = NumberToDisplayText(value);
        EXPECT_EQ(NumberToDisplayText(ReadPastedNumber(text, true, NumberType::ntExtended).value), text);
    }
}

} // namespace
} // namespace vesk
