// Long random key sequences through the scientific core, checking after every
// key what must always hold: one bracket frame per open bracket, a dropped
// left operand is 0, no infinity or NaN in any number or on the display, and
// the indicators hold only their own texts.
#include "core/keyscript.h"

#include "core/display/numbertext.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace vesk::testing {
namespace {

// Every token of the driver that the scientific window takes, digits and
// operators listed more than once so that sequences build real calculations.
std::vector<std::string> TokenPool()
{
    std::vector<std::string> pool;
    for (int i = 0; i < kSciButtonCount; ++i)
        pool.emplace_back(kSciControls[i].token);
    for (int i = 0; i < 3; ++i) {
        for (const char *token : {"0", "1", "2", "3", "5", "7", "9", ",", "+", "-", "X", "/", "=", "x^y", "(", ")"})
            pool.emplace_back(token);
    }
    for (const char *token : {"Inv", "Hyp", "Deg", "Rad", "Grad", "View>Scientific", "View>Quadratic", "Enter",
                              "'S'", "'s'", "'.'", "'m'", "'n'", "'i'", "'h'", "'d'", "'r'", "'g'", "'b'",
                              "'c'", "'y'", "'('", "')'", "'!'", "'q'"})
        pool.emplace_back(token);
    return pool;
}

bool IsFinite(Extended value) { return std::isfinite(value); }

// A display text of number form: sign, digits, comma, digits, exponent.
bool LooksLikeNumber(const std::string &text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == ',') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < text.size() && text[i] == 'E') {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        if (i == start)
            return false;
    }
    return i == text.size();
}

std::string Lower(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void CheckInvariants(const ScientificCalculator &calc)
{
    EXPECT_GE(calc.BracketDepth(), 0);
    EXPECT_EQ(calc.BracketDepth(), calc.BracketFrameCount());
    if (calc.OperandText().empty()) {
        EXPECT_EQ(calc.Operand(), 0);
    }
    const Extended values[] = {calc.Operand(), calc.Memory(), calc.DisplayValue(), calc.OuterValue(),
                               calc.MulValue(), calc.AddValue(), calc.QEA(), calc.QEB(), calc.QEC(),
                               calc.QEX1(), calc.QEX2()};
    for (Extended value : values)
        EXPECT_TRUE(IsFinite(value)) << static_cast<double>(value);

    const std::string &display = calc.DisplayText();
    const std::string lower = Lower(display);
    EXPECT_EQ(lower.find("inf"), std::string::npos) << display;
    EXPECT_EQ(lower.find("nan"), std::string::npos) << display;
    // Digits typed after a result can stretch its exponent beyond the range
    // of Extended; every other number on the display must read back.
    const std::size_t exponent = display.find('E');
    bool typedBeyondRange = false;
    const std::size_t digitsAt = exponent == std::string::npos ? exponent : display.find_first_of("0123456789", exponent);
    if (digitsAt != std::string::npos) {
        const std::string digits = display.substr(digitsAt);
        typedBeyondRange = digits.size() > 4 || std::stoi(digits) > 4900;
    }
    if (LooksLikeNumber(display) && !typedBeyondRange) {
        Extended value = 0;
        EXPECT_NO_THROW(value = DisplayTextToNumber(display)) << display;
        EXPECT_TRUE(IsFinite(value)) << display;
    }
    EXPECT_TRUE(calc.MemoryText().empty() || calc.MemoryText() == "M") << calc.MemoryText();
    const std::string &panel = calc.BracketText();
    EXPECT_TRUE(panel.empty() || (panel.starts_with("(=") && panel.size() > 2)) << panel;

    int red = 0;
    for (int i = 0; i < kSciButtonCount; ++i)
        red += calc.ButtonRed(static_cast<TSciKey>(i)) ? 1 : 0;
    EXPECT_LE(red, 2);
}

TEST(ScientificRandom, InvariantsHoldAfterEveryKey)
{
    const std::vector<std::string> pool = TokenPool();
    constexpr int kSequences = 300;
    constexpr int kKeysPerSequence = 400;
    for (int sequence = 0; sequence < kSequences; ++sequence) {
        std::mt19937 random(static_cast<std::mt19937::result_type>(20240 + sequence));
        std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
        SciRun run;
        std::string script;
        for (int k = 0; k < kKeysPerSequence; ++k) {
            const std::string &token = pool[pick(random)];
            script += token;
            script += ' ';
            run.Key(token);
            CheckInvariants(run.calc);
            if (::testing::Test::HasFailure()) {
                ADD_FAILURE() << "seed " << 20240 + sequence << ", keys: " << script;
                return;
            }
            if (run.dialogs.boxes.size() > 64)
                run.dialogs.boxes.clear();
        }
    }
}

} // namespace
} // namespace vesk::testing
