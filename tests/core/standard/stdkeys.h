// A key script for the standard core, with the token names of the vesk-keys
// driver: "2 + 3 X 4 =" clicks those keys in turn, "'S'" types the character
// S and "Enter" types Enter. Every click and typed character goes through the
// run-time error guard, as the form's events do. Also a snapshot of the whole
// state, for comparing the state before and after a key.
#pragma once

#include "core/display/dialogs.h"
#include "core/standard/controls.h"
#include "core/standard/standardcore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Key names in failure messages instead of raw enum bytes.
inline void PrintTo(TStdKey key, std::ostream *os)
{
    if (key == TStdKey::stdNone)
        *os << "stdNone";
    else
        *os << StdKeyInfo(key).name;
}

inline std::ostream &operator<<(std::ostream &os, const TRecordedBox &box)
{
    return os << "{\"" << box.title << "\", \"" << box.text << "\"}";
}

} // namespace vesk

namespace vesk::testing {

// The key of a driver token ("sqrt", "1/x", "M+"), or stdNone.
inline TStdKey StdKeyForToken(std::string_view token)
{
    const TStdControl control = StdControlForToken(token);
    return IsStdKey(control) ? StdKeyOf(control) : TStdKey::stdNone;
}

inline std::vector<std::string> SplitScript(std::string_view script)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < script.size()) {
        while (i < script.size() && (script[i] == ' ' || script[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < script.size() && script[i] != ' ' && script[i] != '\t')
            ++i;
        if (i > start)
            tokens.emplace_back(script.substr(start, i - start));
    }
    return tokens;
}

// Everything the standard core keeps, numbers compared bit for bit.
struct StdSnapshot {
    std::string display, memoryText, operandText;
    Double operand = 0, memory = 0, displayValue = 0, repeatOperand = 0;
    bool hasComma = false;
    TStdKey lastKey = TStdKey::stdNone, pendingOp = TStdKey::stdNone, highlightKey = TStdKey::stdNone;

    static StdSnapshot Of(const StandardCalculator &c)
    {
        return {c.DisplayText(), c.MemoryText(), c.OperandText(), c.Operand(), c.Memory(), c.DisplayValue(),
                c.RepeatOperand(), c.HasComma(), c.LastKey(), c.PendingOp(), c.HighlightKey()};
    }

    friend bool operator==(const StdSnapshot &a, const StdSnapshot &b)
    {
        auto same = [](Double x, Double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); };
        return a.display == b.display && a.memoryText == b.memoryText && a.operandText == b.operandText &&
               same(a.operand, b.operand) && same(a.memory, b.memory) && same(a.displayValue, b.displayValue) &&
               same(a.repeatOperand, b.repeatOperand) && a.hasComma == b.hasComma && a.lastKey == b.lastKey &&
               a.pendingOp == b.pendingOp && a.highlightKey == b.highlightKey;
    }

    friend void PrintTo(const StdSnapshot &s, std::ostream *os)
    {
        *os << "{display \"" << s.display << "\", indicator \"" << s.memoryText << "\", operand " << s.operand
            << " \"" << s.operandText << "\", memory " << s.memory << ", displayValue " << s.displayValue
            << ", repeatOperand " << s.repeatOperand << ", hasComma " << s.hasComma << ", lastKey ";
        PrintTo(s.lastKey, os);
        *os << ", pendingOp ";
        PrintTo(s.pendingOp, os);
        *os << ", highlight ";
        PrintTo(s.highlightKey, os);
        *os << "}";
    }
};

struct StdRun {
    RecordingDialogService dialogs;
    StandardCalculator calc{dialogs};

    // Runs one token; an unknown token fails the test. Beyond the driver's
    // tokens, a run of digits and commas ("200", "2,5") types its keys one
    // by one, to keep the rows short.
    void Key(std::string_view token)
    {
        if (token.size() > 1 && token.find_first_not_of("0123456789,") == std::string_view::npos) {
            for (char c : token)
                Key(std::string_view(&c, 1));
            return;
        }
        if (token == "Enter") {
            RunGuarded(dialogs, [&] { calc.FormKeyPress('\r'); });
            return;
        }
        if (token.size() == 3 && token.front() == '\'' && token.back() == '\'') {
            RunGuarded(dialogs, [&] { calc.FormKeyPress(token[1]); });
            return;
        }
        const TStdKey key = StdKeyForToken(token);
        if (key == TStdKey::stdNone) {
            ADD_FAILURE() << "unknown token '" << token << "' for the standard window";
            return;
        }
        RunGuarded(dialogs, [&] { calc.ClickKey(key); });
    }

    void Keys(std::string_view script)
    {
        for (const std::string &token : SplitScript(script))
            Key(token);
    }

    StdSnapshot State() const { return StdSnapshot::Of(calc); }
};

// "d d d ..." : the digit typed count times, as a script.
inline std::string Repeat(std::string_view token, int count)
{
    std::string script;
    for (int i = 0; i < count; ++i) {
        script += ' ';
        script += token;
    }
    return script;
}

inline const TRecordedBox kEnterNumberBox{"Information", "Enter number!"};
inline const TRecordedBox kDivisionByZeroBox{"Error", "Division by zero is not permitted!"};
inline const TRecordedBox kNegativeNumberBox{"Error", "Negative number!"};
inline const TRecordedBox kOverflowBox{kApplicationTitle, "Floating point overflow."};

} // namespace vesk::testing
