// Long seeded random key sequences on the standard core. After every key no
// field and no display text holds an infinity or a NaN, and a key that ends in
// the run-time error box leaves the state exactly as it was, except
// FDisplayValue (the value already read from the display) and, for a first
// "=", FRepeatOperand (already set to that value).
#include "stdkeys.h"

#include "display/checkedfloat.h"
#include "display/numbertext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace vesk::testing {
namespace {

bool Finite(Double x) { return std::isfinite(x); }

bool SameBits(Double a, Double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool IsOperatorKey(TStdKey key)
{
    return key == TStdKey::stdPlus || key == TStdKey::stdMinus || key == TStdKey::stdMultiply ||
           key == TStdKey::stdDivide;
}

// The Double the display text denotes, or nothing when reading it fails.
std::optional<Double> ValueRead(const std::string &text)
{
    if (text.empty())
        return std::nullopt;
    try {
        return fp::StoreDouble(DisplayTextToNumber(text));
    } catch (const ERunTimeError &) {
        fp::ResetEnvironment();
        return std::nullopt;
    }
}

class KeyPicker {
public:
    explicit KeyPicker(std::uint32_t seed) : FRandom(seed) {}

    TStdKey Next()
    {
        // A burst of digits now and then builds numbers long enough to leave
        // the Double range, so the overflow paths are reached.
        if (FBurst > 0) {
            --FBurst;
            return Pick(10) == 0 ? TStdKey::std9 : TStdKey::std0;
        }
        const int roll = Pick(100);
        if (roll < 2) {
            FBurst = 10 + Pick(350);
            return TStdKey::std1;
        }
        if (roll < 40) // digits and zero
            return static_cast<TStdKey>(StdKeyIndex(TStdKey::std1) + Pick(10));
        if (roll < 41)
            return TStdKey::stdClear;
        // Any key of the table but Clear, equally likely.
        TStdKey key;
        do
            key = static_cast<TStdKey>(Pick(kStdKeyCount));
        while (key == TStdKey::stdClear);
        return key;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }

    std::mt19937 FRandom;
    int FBurst = 0;
};

::testing::AssertionResult NoInfinityOrNaN(const StdSnapshot &s)
{
    if (!(Finite(s.operand) && Finite(s.memory) && Finite(s.displayValue) && Finite(s.repeatOperand)))
        return ::testing::AssertionFailure() << "a field is not finite";
    if (s.display.find_first_not_of("0123456789,-E") != std::string::npos)
        return ::testing::AssertionFailure() << "display \"" << s.display << "\"";
    if (!s.memoryText.empty() && s.memoryText != "M")
        return ::testing::AssertionFailure() << "indicator \"" << s.memoryText << "\"";
    return ::testing::AssertionSuccess();
}

TEST(StandardRandomKeys, FieldsStayFiniteAndFailingKeysChangeOnlyWhatWasRead)
{
    constexpr int kSequences = 40;
    constexpr int kKeysPerSequence = 1500;
    int overflows = 0, conversions = 0, ownBoxes = 0;

    for (std::uint32_t seed = 1; seed <= kSequences; ++seed) {
        StdRun run;
        KeyPicker picker(seed);
        for (int step = 0; step < kKeysPerSequence; ++step) {
            const TStdKey key = picker.Next();
            const StdSnapshot before = run.State();
            const std::size_t boxesBefore = run.dialogs.boxes.size();

            RunGuarded(run.dialogs, [&] { run.calc.ClickKey(key); });
            const StdSnapshot after = run.State();

            // Built only when a check fails: the sequences are long.
            auto where = [&] {
                return ::testing::Message() << "seed " << seed << ", key " << step << " "
                                            << kStdKeys[StdKeyIndex(key)].token << ", before "
                                            << ::testing::PrintToString(before) << ", after "
                                            << ::testing::PrintToString(after);
            };
            EXPECT_TRUE(NoInfinityOrNaN(after)) << where();

            ASSERT_LE(run.dialogs.boxes.size(), boxesBefore + 1) << where();
            if (run.dialogs.boxes.size() == boxesBefore)
                continue;
            const TRecordedBox &box = run.dialogs.boxes.back();
            if (box.title != kApplicationTitle) {
                ++ownBoxes;
                continue;
            }
            if (box.text == "Floating point overflow.")
                ++overflows;
            else
                ++conversions;

            // FDisplayValue: unchanged, or the value the display denotes.
            const std::optional<Double> read = ValueRead(before.display);
            EXPECT_TRUE(SameBits(after.displayValue, before.displayValue) ||
                        (read && SameBits(after.displayValue, *read)))
                << box.text << ", " << where();
            // FRepeatOperand: unchanged, or set by a first "=" to that value.
            const bool firstEqual = key == TStdKey::stdEqual && before.lastKey != TStdKey::stdEqual &&
                                    IsOperatorKey(before.pendingOp);
            EXPECT_TRUE(SameBits(after.repeatOperand, before.repeatOperand) ||
                        (firstEqual && SameBits(after.repeatOperand, after.displayValue)))
                << box.text << ", " << where();

            StdSnapshot expected = before;
            expected.displayValue = after.displayValue;
            expected.repeatOperand = after.repeatOperand;
            ASSERT_EQ(after, expected) << box.text << ", " << where();
        }
    }
    // The property above was exercised by both kinds of run-time error.
    EXPECT_GT(overflows, 0);
    EXPECT_GT(conversions, 0);
    EXPECT_GT(ownBoxes, 0);
}

} // namespace
} // namespace vesk::testing
