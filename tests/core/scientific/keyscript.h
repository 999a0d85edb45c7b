// A key script for the scientific core, with the token names of the vesk-keys
// driver: "2 + 3 X 4 =" clicks those keys in turn; "12,5" types 1 2 , 5. Clicks go through the
// run-time error guard like the form's events, and a click on a disabled or
// hidden key does nothing, as for a person with a mouse.
#pragma once

#include "core/display/dialogs.h"
#include "core/scientific/controls.h"
#include "core/scientific/scientificcore.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::testing {

// The key of a driver token ("sqrt", "x^y", "<<"), or skNone.
inline TSciKey SciKeyForToken(std::string_view token)
{
    const TSciControl control = SciControlForToken(token);
    return IsSciButton(control) ? SciKeyOf(control) : TSciKey::skNone;
}

inline std::vector<std::string> SplitScript(std::string_view script)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < script.size()) {
        while (i < script.size() && (script[i] == ' ' || script[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < script.size() && script[i] != ' ' && script[i] != '\t')
            ++i;
        if (i > start)
            tokens.emplace_back(script.substr(start, i - start));
    }
    return tokens;
}

struct SciRun {
    RecordingDialogService dialogs;
    ScientificCalculator calc{dialogs};

    // Runs one token; throws std::invalid_argument for an unknown token.
    // Beyond the driver's tokens, a run of digits and commas ("200", "2,5")
    // types its keys one by one, to keep the rows short.
    void Key(std::string_view token)
    {
        if (token.size() > 1 && token.find_first_not_of("0123456789,") == std::string_view::npos) {
            for (char c : token)
                Key(std::string_view(&c, 1));
            return;
        }
        const TSciControl control = SciControlForToken(token);
        const TControlKind kind = control == TSciControl::Count ? TControlKind::Panel : SciControl(control).kind;
        if (kind == TControlKind::Key) {
            const TSciKey key = SciKeyOf(control);
            const bool hidden = (key == TSciKey::skPrev || key == TSciKey::skNext) && !calc.QuadControlsShown();
            if (!hidden && calc.ButtonEnabled(key))
                RunGuarded(dialogs, [&] { calc.Click(control); });
            return;
        }
        if (kind == TControlKind::CheckBox || kind == TControlKind::RadioButton) {
            if (calc.ModeControlsEnabled())
                RunGuarded(dialogs, [&] { calc.Click(control); });
            return;
        }
        if (token == "View>Scientific" || token == "press:C") {
            RunGuarded(dialogs, [&] { calc.mnScientificClick(); });
            return;
        }
        if (token == "View>Quadratic" || token == "press:Q") {
            RunGuarded(dialogs, [&] { calc.mnQEquationClick(); });
            return;
        }
        if (token == "Enter") {
            Type('\r');
            return;
        }
        if (token.size() == 3 && token.front() == '\'' && token.back() == '\'') {
            Type(token[1]);
            return;
        }
        // A physical letter key that no menu shortcut of this window takes
        // becomes its character.
        constexpr std::string_view kPress = "press:";
        constexpr std::string_view kShift = "Shift+";
        if (token.starts_with(kPress)) {
            std::string_view rest = token.substr(kPress.size());
            bool shift = false;
            if (rest.starts_with(kShift)) {
                shift = true;
                rest = rest.substr(kShift.size());
            }
            if (rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z' && (shift || rest[0] != 'T')) {
                Type(shift ? rest[0] : static_cast<char>(rest[0] - 'A' + 'a'));
                return;
            }
        }
        throw std::invalid_argument("unknown token '" + std::string(token) + "'");
    }

    void Type(char c)
    {
        RunGuarded(dialogs, [&] { calc.DispatchKeyChar(c); });
    }

    // Runs every token of a blank-separated script.
    void Keys(std::string_view script)
    {
        for (const std::string &token : SplitScript(script))
            Key(token);
    }

    std::string Display() const { return calc.DisplayText(); }

    // The texts of the boxes shown so far, e.g. "Error: Division by zero ...".
    std::vector<std::string> BoxLines() const
    {
        std::vector<std::string> lines;
        for (const TRecordedBox &box : dialogs.boxes)
            lines.push_back(box.title + ": " + box.text);
        return lines;
    }

    // The red captions as blank-separated driver tokens, in key-table order,
    // then << and >>.
    std::string RedKeys() const
    {
        std::string red;
        auto add = [&](std::string_view token) {
            if (!red.empty())
                red += ' ';
            red += token;
        };
        for (int i = 0; i < kSciButtonCount; ++i)
            if (calc.ButtonRed(static_cast<TSciKey>(i)))
                add(kSciControls[i].token);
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

// The boxes of the scientific window, as BoxLines writes them.
inline std::string ErrorBox(std::string_view text) { return "Error: " + std::string(text) + "\nStart again."; }
inline std::string InfoBox(std::string_view text) { return "Information: " + std::string(text); }
inline std::string RunTimeBox(std::string_view text) { return std::string(kApplicationTitle) + ": " + std::string(text); }

} // namespace vesk::testing
