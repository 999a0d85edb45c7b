// Long seeded random key sequences on the standard core. After every key no
// field and no display text holds an infinity or a NaN, and a key that ends in
// the run-time error box leaves the state exactly as it was, except
// FDisplayValue (the value already read from the display) and, for a first
// "=", FRepeatOperand (already set to that value).
#include "core/keyscript.h"

#include "core/floating/checkedfloat.h"
#include "core/display/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>

namespace vesk::testing {
namespace {

bool Finite(Double x) { return std::isfinite(x); }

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

// Keys come in small phrases, so that the numbers grow out of the Double
// range often enough: a number of 1 to 330 digits (sometimes with a comma), a
// run of X or "=", or any single key of the table.
class KeyPicker {
public:
    explicit KeyPicker(std::uint32_t seed) : FRandom(seed) {}

    TStdKey Next()
    {
        if (FQueue.empty())
            NextPhrase();
        const TStdKey key = FQueue.front();
        FQueue.pop_front();
        return key;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }

    static TStdKey Digit(int d) { return d == 0 ? TStdKey::std0 : static_cast<TStdKey>(StdKeyIndex(TStdKey::std1) + d - 1); }

    void NextPhrase()
    {
        const int roll = Pick(100);
        if (roll < 25) {
            const int size = Pick(100);
            const int length = size < 60 ? 1 + Pick(6) : size < 85 ? 7 + Pick(34) : 150 + Pick(181);
            const int comma = Pick(5) == 0 ? Pick(length) + 1 : -1;
            FQueue.push_back(Digit(1 + Pick(9)));
            for (int i = 1; i < length; ++i) {
                if (i == comma)
                    FQueue.push_back(TStdKey::stdComa);
                FQueue.push_back(Digit(Pick(10)));
            }
        } else if (roll < 45) {
            const TStdKey key = Pick(2) == 0 ? TStdKey::stdMultiply : TStdKey::stdEqual;
            for (int n = 1 + Pick(4); n > 0; --n)
                FQueue.push_back(key);
        } else {
            FQueue.push_back(static_cast<TStdKey>(Pick(kStdKeyCount)));
        }
    }

    std::mt19937 FRandom;
    std::deque<TStdKey> FQueue;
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
    int resultOverflows = 0, readFailures = 0, ownBoxes = 0;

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
                                            << StdKeyInfo(key).token << ", before "
                                            << ::testing::PrintToString(before) << ", after "
                                            << ::testing::PrintToString(after);
            };
            EXPECT_TRUE(NoInfinityOrNaN(after)) << where();

            ASSERT_LE(run.dialogs.boxes.size(), boxesBefore + 1) << where();
            if (run.dialogs.boxes.size() == boxesBefore)
                continue;
            const RecordedBox &box = run.dialogs.boxes.back();
            if (box.title != kApplicationTitle) {
                ++ownBoxes;
                continue;
            }
            // When the display could be read, the key failed after reading it:
            // FDisplayValue holds that value and a first "=" has already
            // remembered it as its repeat operand. When it could not be read,
            // the key failed at the reading and nothing at all has changed.
            const std::optional<Double> read = ValueRead(before.display);
            StdSnapshot expected = before;
            if (read) {
                ++resultOverflows;
                EXPECT_EQ(box.text, "Floating point overflow.") << where();
                expected.displayValue = *read;
                const bool firstEqual = key == TStdKey::stdEqual && before.lastKey != TStdKey::stdEqual &&
                                        IsOperatorKey(before.pendingOp);
                if (firstEqual)
                    expected.repeatOperand = *read;
            } else {
                ++readFailures;
            }
            ASSERT_EQ(after, expected) << box.text << ", " << where();
        }
    }
    // The property above was exercised both by results that overflow after
    // the display was read and by display texts that cannot be read.
    EXPECT_GT(resultOverflows, 0);
    EXPECT_GT(readFailures, 0);
    EXPECT_GT(ownBoxes, 0);
}

} // namespace
} // namespace vesk::testing
