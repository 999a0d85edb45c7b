// Key scripts for the two cores, with the token names of the vesk-keys
// driver: "2 + 3 X 4 =" clicks those keys in turn, "'S'" types the character
// S through the window's keyboard map and "Enter" types Enter. A token names
// a control of the window's control table; a run of digits and commas ("200",
// "2,5") types its keys one by one, to keep the rows short. Every click and
// typed character goes through the run-time error guard, as the form's events
// do, and a click on a disabled or hidden control does nothing, as for a
// person with a mouse. An unknown token throws std::invalid_argument
// "unknown token 'T' for the W window" in both windows.
#pragma once

#include "core/dialogs/dialogs.h"
#include "core/scientific/controls.h"
#include "core/scientific/scientificcore.h"
#include "core/standard/controls.h"
#include "core/standard/standardcore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <stdexcept>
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

inline std::ostream &operator<<(std::ostream &os, const RecordedBox &box)
{
    return os << "{\"" << box.title << "\", \"" << box.text << "\"}";
}

} // namespace vesk

namespace vesk::testing {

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

// The parser both windows share. Run gives kWindow (its name in messages),
// Type(char) for a typed character, and Click(token), which clicks the
// control the token names and returns false when the window's core has no
// such control.
template <class Run>
struct KeyScript {
    void Key(std::string_view token)
    {
        Run &run = static_cast<Run &>(*this);
        if (token.size() > 1 && token.find_first_not_of("0123456789,") == std::string_view::npos) {
            for (char c : token)
                Key(std::string_view(&c, 1));
        } else if (token == "Enter") {
            run.Type('\r');
        } else if (token.size() == 3 && token.front() == '\'' && token.back() == '\'') {
            run.Type(token[1]);
        } else if (!run.Click(token)) {
            throw std::invalid_argument("unknown token '" + std::string(token) + "' for the " +
                                        std::string(Run::kWindow) + " window");
        }
    }

    // Runs every token of a blank-separated script.
    void Keys(std::string_view script)
    {
        for (const std::string &token : SplitScript(script))
            Key(token);
    }
};

// ---- The scientific window ----

struct SciRun : KeyScript<SciRun> {
    static constexpr std::string_view kWindow = "scientific";
    RecordingDialogService dialogs;
    ScientificCalculator calc{dialogs};

    // What the guard hands a run-time error box to, as the form does.
    auto Failed()
    {
        return [this](const std::string &boxText) { calc.RunTimeErrorShown(boxText); };
    }

    // The keys (Prev and Next only while shown), the mode controls and the
    // View menu's Scientific and Quadratic; the window's other menu commands
    // are the form's, not the core's.
    bool Click(std::string_view token)
    {
        const TSciControl control = SciControlForToken(token);
        if (control == TSciControl::Count)
            return false;
        const ControlKind kind = SciControl(control).kind;
        const bool viewCommand = control == TSciControl::mnScientific || control == TSciControl::mnQEquation;
        if (kind == ControlKind::Panel || kind == ControlKind::Label || (kind == ControlKind::MenuCommand && !viewCommand))
            return false;
        if (calc.Clickable(control))
            RunGuarded(dialogs, [&] { calc.Click(control); }, Failed());
        return true;
    }

    void Type(char c)
    {
        RunGuarded(dialogs, [&] { calc.DispatchKeyChar(c); }, Failed());
    }

    std::string Display() const { return calc.DisplayText(); }

    // The texts of the boxes shown so far, e.g. "Error: Division by zero ...".
    std::vector<std::string> BoxLines() const
    {
        std::vector<std::string> lines;
        for (const RecordedBox &box : dialogs.boxes)
            lines.push_back(box.title + ": " + box.text);
        return lines;
    }

    // The red captions as blank-separated driver tokens, in key-table order,
    // then << and >>.
    std::string RedKeys() const
    {
        std::string red;
        for (int i = 0; i < kSciButtonCount; ++i) {
            if (!calc.ButtonRed(static_cast<TSciKey>(i)))
                continue;
            if (!red.empty())
                red += ' ';
            red += kSciControls[i].token;
        }
        return red;
    }
};

// One row of a key table: the keys, then what the window shows. Boxes are
// always compared (no row expects a box it does not list); the red keys and
// the bracket panel only where the row gives them.
struct SciCase {
    const char *name;
    const char *keys;
    const char *display;
    std::vector<std::string> boxes = {};
    const char *red = nullptr;      // blank-separated tokens, "" for none
    const char *brackets = nullptr; // the bracket panel
};

inline void CheckCase(const SciCase &row)
{
    SCOPED_TRACE(std::string(row.name) + ": " + row.keys);
    SciRun run;
    run.Keys(row.keys);
    EXPECT_EQ(run.Display(), row.display);
    EXPECT_EQ(run.BoxLines(), row.boxes);
    if (row.red) {
        EXPECT_EQ(run.RedKeys(), row.red);
    }
    if (row.brackets) {
        EXPECT_EQ(run.calc.BracketText(), row.brackets);
    }
}

// A row's name as a test name: letters and digits kept, the operator signs
// spelled out ("/ left to right" and "- left to right" stay apart), '_' for
// everything else.
inline std::string TestName(std::string_view name)
{
    std::string out;
    for (char c : name) {
        switch (c) {
        case '+': out += "Plus"; break;
        case '-': out += "Minus"; break;
        case '/': out += "Div"; break;
        case '=': out += "Equals"; break;
        default:
            out += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';
        }
    }
    return out;
}

// The test name of a SciCase row, for INSTANTIATE_TEST_SUITE_P.
inline std::string SciCaseName(const ::testing::TestParamInfo<SciCase> &info) { return TestName(info.param.name); }

// The boxes of the scientific window, as BoxLines writes them.
inline std::string ErrorBox(std::string_view text) { return "Error: " + std::string(text) + "\nStart again."; }
inline std::string InfoBox(std::string_view text) { return "Information: " + std::string(text); }
inline std::string RunTimeBox(std::string_view text) { return std::string(kApplicationTitle) + ": " + std::string(text); }

// ---- The standard window ----

// The key of a driver token ("sqrt", "1/x", "M+"), or stdNone.
inline TStdKey StdKeyForToken(std::string_view token)
{
    const TStdControl control = StdControlForToken(token);
    return IsStdKey(control) ? StdKeyOf(control) : TStdKey::stdNone;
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

struct StdRun : KeyScript<StdRun> {
    static constexpr std::string_view kWindow = "standard";
    RecordingDialogService dialogs;
    StandardCalculator calc{dialogs};

    // What the guard hands a run-time error box to, as the form does.
    auto Failed()
    {
        return [this](const std::string &boxText) { calc.RunTimeErrorShown(boxText); };
    }

    // The keys, always enabled; the menu commands are the form's.
    bool Click(std::string_view token)
    {
        const TStdKey key = StdKeyForToken(token);
        if (key == TStdKey::stdNone)
            return false;
        RunGuarded(dialogs, [&] { calc.ClickKey(key); }, Failed());
        return true;
    }

    void Type(char c)
    {
        RunGuarded(dialogs, [&] { calc.FormKeyPress(c); }, Failed());
    }

    StdSnapshot State() const { return StdSnapshot::Of(calc); }
};

// "d d d ..." : the token count times, as a script.
inline std::string Repeat(std::string_view token, int count)
{
    std::string script;
    for (int i = 0; i < count; ++i) {
        script += ' ';
        script += token;
    }
    return script;
}

inline const RecordedBox kEnterNumberBox{"Information", "Enter number!"};
inline const RecordedBox kDivisionByZeroBox{"Error", "Division by zero is not permitted!"};
inline const RecordedBox kNegativeNumberBox{"Error", "Negative number!"};
inline const RecordedBox kOverflowBox{kApplicationTitle, "Floating point overflow."};

// A walk through a key script, token by token: the display and the left
// operand's text (FOperandText) after each token. A row of the table is one
// calculation as a person types it.
struct WalkRow {
    const char *name;
    const char *keys;
    std::vector<std::string> displays; // after each token
    std::vector<std::string> operands; // FOperandText after each token
};

template <class Run>
void CheckWalk(const WalkRow &row)
{
    SCOPED_TRACE(row.name);
    const std::vector<std::string> tokens = SplitScript(row.keys);
    ASSERT_EQ(tokens.size(), row.displays.size()) << "one display per token";
    ASSERT_EQ(tokens.size(), row.operands.size()) << "one operand text per token";
    Run run;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        run.Key(tokens[i]);
        EXPECT_EQ(run.calc.DisplayText(), row.displays[i]) << "after token " << i + 1 << " '" << tokens[i] << "'";
        EXPECT_EQ(run.calc.OperandText(), row.operands[i]) << "after token " << i + 1 << " '" << tokens[i] << "'";
    }
    EXPECT_EQ(run.dialogs.boxes, std::vector<RecordedBox>{});
}


// A run whose core writes the calculation tape from its first key.
template <class Run>
struct TapedRun : Run {
    CalcTape tape;
    TapedRun() { this->calc.SetTape(&tape); }

    std::vector<std::string> Lines() const { return {tape.Lines().begin(), tape.Lines().end()}; }

    // A clipboard text pasted as the form pastes it, under the guard.
    void Paste(std::string_view text)
    {
        RunGuarded(this->dialogs, [&] { this->calc.PasteNumber(text, false); }, this->Failed());
    }
};

// One row of a tape table: the keys (a paste between before and after when
// pasted is given) and the lines they add, oldest first.
struct TapeRow {
    const char *name;
    const char *keys;
    std::vector<std::string> lines;
    const char *pasted = nullptr;
    const char *after = "";
};

template <class Run>
void RunTapeRow(Run &run, const TapeRow &row)
{
    run.Keys(row.keys);
    if (row.pasted)
        run.Paste(row.pasted);
    run.Keys(row.after);
}

// The lines of the row, and the tape only observes: the window shows and
// keeps the same with it as without it.
template <class Run>
void CheckTapeRow(const TapeRow &row, auto snapshot)
{
    SCOPED_TRACE(std::string(row.name) + ": " + row.keys + (row.pasted ? std::string(" [") + row.pasted + "] " : "") +
                 row.after);
    TapedRun<Run> taped;
    RunTapeRow(taped, row);
    EXPECT_EQ(taped.Lines(), row.lines);
    TapedRun<Run> untaped;
    untaped.calc.SetTape(nullptr);
    RunTapeRow(untaped, row);
    EXPECT_EQ(snapshot(taped), snapshot(untaped));
    EXPECT_EQ(taped.dialogs.boxes, untaped.dialogs.boxes);
}

} // namespace vesk::testing
