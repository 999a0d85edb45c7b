// The standard window's control table: one row for every control that a
// user, the keyboard or the driver can reach, in TStdControl order: the 26
// keys in TStdKey order, then the panels and the menu commands. It gives each
// control's name, caption, driver token, typed characters, shortcut, hint,
// spoken name and place, and builds the form's widgets, its keyboard map and
// accessible names, the driver's lookup and the tests' tokens. No Qt.
#pragma once

#include "core/controls/controlinfo.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vesk {

enum class TStdKey : std::uint8_t {
    stdBackSpace, stdClear, stdSqrt, stdPercent, std1DivX,
    std1, std2, std3, std4, std5, std6, std7, std8, std9, std0,
    stdChgSign, stdComa, stdPlus, stdMinus, stdMultiply, stdDivide, stdEqual,
    stdMC, stdMR, stdMS, stdMPlus,
    stdNone
};

inline constexpr int kStdKeyCount = 26;

// Every control: the 26 keys by their TStdKey value, then the rest.
enum class TStdControl : std::uint8_t {
    pnDisplay = kStdKeyCount, pnDisM,
    mnStandard, mnScientific, mnAbout,
    Count
};

inline constexpr int kStdControlCount = static_cast<int>(TStdControl::Count);

constexpr int StdKeyIndex(TStdKey key) { return static_cast<int>(key); }
constexpr bool IsStdKey(TStdControl control) { return static_cast<int>(control) < kStdKeyCount; }
// The key of a key control (IsStdKey).
constexpr TStdKey StdKeyOf(TStdControl control) { return static_cast<TStdKey>(control); }

inline constexpr std::array<MenuInfo, 2> kStdMenus = {{
    {"mnView", "View"},
    {"mnHelp", "&Help"},
}};

namespace std_rows {
using enum ControlKind;
// Places are left, top, width, height in the client area.
inline constexpr std::array<ControlInfo, kStdControlCount> kRows = {{
    {Key, "btnBackSpace", "BackSpace", "BackSpace", "b", "", "Delete the last digit of the displayed number. (Keyboard =  b)",
     "BackSpace", 112, 48, 105, 33, ""},
    {Key, "btnClear", "Clear", "Clear", "c", "", "Clear all. Now you can begin again. (Keyboard = c)",
     "Clear", 224, 48, 89, 33, ""},
    {Key, "btnSqrt", "", "sqrt", "S", "", "Calculates the square root of the displayed number. (Keyboard = S)",
     "Square root", 272, 88, 41, 33, ""},
    {Key, "btnPercent", "%", "%", "P", "", "Displays the result of multiplication as a percentage. (Keyboard = P)",
     "Percent", 272, 128, 41, 33, ""},
    {Key, "btn1DivX", "1/x", "1/x", "R", "", "Calculates the reciprocal of the displayed number. (Keyboard = R)",
     "Reciprocal", 272, 168, 41, 33, ""},
    {Key, "btn1", "1", "1", "1", "", "Enters this digit in calculator display. (Keyboard = 1)",
     "1", 80, 168, 41, 33, ""},
    {Key, "btn2", "2", "2", "2", "", "Enters this digit in calculator display. (Keyboard = 2)",
     "2", 128, 168, 41, 33, ""},
    {Key, "btn3", "3", "3", "3", "", "Enters this digit in calculator display. (Keyboard = 3)",
     "3", 176, 168, 41, 33, ""},
    {Key, "btn4", "4", "4", "4", "", "Enters this digit in calculator display. (Keyboard = 4)",
     "4", 80, 128, 41, 33, ""},
    {Key, "btn5", "5", "5", "5", "", "Enters this digit in calculator display. (Keyboard = 5)",
     "5", 128, 128, 41, 33, ""},
    {Key, "btn6", "6", "6", "6", "", "Enters this digit in calculator display. (Keyboard = 6)",
     "6", 176, 128, 41, 33, ""},
    {Key, "btn7", "7", "7", "7", "", "Enters this digit in calculator display. (Keyboard = 7)",
     "7", 80, 88, 41, 33, ""},
    {Key, "btn8", "8", "8", "8", "", "Enters this digit in calculator display. (Keyboard = 8)",
     "8", 128, 88, 41, 33, ""},
    {Key, "btn9", "9", "9", "9", "", "Enters this digit in calculator display. (Keyboard = 9)",
     "9", 176, 88, 41, 33, ""},
    {Key, "btn0", "0", "0", "0", "", "Enters this digit in calculator display. (Keyboard = 0)",
     "0", 80, 208, 41, 33, ""},
    {Key, "btnChgSign", "+/-", "+/-", "s", "", "Changes the sign of the displayed number. (Keyboard = s)",
     "Change sign", 128, 208, 41, 33, ""},
    {Key, "btnComa", ",", ",", ",.", "", "Inserts a decimal point. (Keyboard = , or .)",
     "Decimal comma", 176, 208, 41, 33, ""},
    {Key, "btnPlus", "+", "+", "+", "", "Adds.  (Keyboard = +)",
     "Plus", 224, 208, 41, 33, ""},
    {Key, "btnMinus", "-", "-", "-", "", "Subtracts. (Keyboard = -)",
     "Minus", 224, 168, 41, 33, ""},
    {Key, "btnMultiply", "X", "X", "*", "", "Multiplies. (Keyboard = *)",
     "Multiply", 224, 128, 41, 33, ""},
    {Key, "btnDivide", "/", "/", "/", "", "Devides. (Keyboard = /)",
     "Divide", 224, 88, 41, 33, ""},
    {Key, "btnEqual", "=", "=", "\r", "", "Performs any operation on the previous two numbers. To repeat the last operation click again. (Keyboard = ENTER)",
     "Equals", 272, 208, 41, 33, ""},
    {Key, "btnMC", "MC", "MC", "Z", "", "Clears any number stored in memory. (Keyboard = Z)",
     "Memory clear", 8, 88, 49, 33, ""},
    {Key, "btnMR", "MR", "MR", "X", "", "Recalls the number stored in memory. The number remains in memory. (Keyboard = X)",
     "Memory recall", 8, 128, 49, 33, ""},
    {Key, "btnMS", "MS", "MS", "C", "", "Stores the displayed number in memory. (Keyboard = C)",
     "Memory store", 8, 168, 49, 33, ""},
    {Key, "btnMPlus", "M+", "M+", "V", "", "Adds the displayed number to any number already in memory. (Keyboard = V)",
     "Memory add", 8, 208, 49, 33, ""},
    {Panel, "pnDisplay", "", "", "", "",
     "Displays each number as you enter it and also the result of your calculation. ", "Display", 56, 8, 257, 33, ""},
    {Panel, "pnDisM", "", "", "", "", "Displays an M whenever a number is stored in memory. ", "Memory indicator", 8, 48,
     49, 33, ""},
    {MenuCommand, "mnStandard", "Standard", "View>Standard", "", "T", "", "", 0, 0, 0, 0, "mnView"},
    {MenuCommand, "mnScientific", "Scientific", "View>Scientific", "", "C", "", "", 0, 0, 0, 0, "mnView"},
    {MenuCommand, "mnAbout", "&About", "Help>About", "", "Ctrl+A", "", "", 0, 0, 0, 0, "mnHelp"},
}};
} // namespace std_rows

inline constexpr const std::array<ControlInfo, kStdControlCount> &kStdControls = std_rows::kRows;

constexpr const ControlInfo &StdControl(TStdControl control) { return kStdControls[static_cast<int>(control)]; }
constexpr const ControlInfo &StdKeyInfo(TStdKey key) { return kStdControls[StdKeyIndex(key)]; }

// The control a driver token names, or Count for none.
constexpr TStdControl StdControlForToken(std::string_view token)
{
    return ControlOfRow<TStdControl>(kStdControls, FindToken(kStdControls, token));
}

// The key typed as character c (the keyboard map), or stdNone.
constexpr TStdKey StdKeyForChar(char c)
{
    const TStdControl control = ControlOfRow<TStdControl>(kStdControls, FindTyped(kStdControls, c));
    return IsStdKey(control) ? StdKeyOf(control) : TStdKey::stdNone;
}

static_assert(StdKeyInfo(TStdKey::stdMPlus).name == "btnMPlus" && StdKeyInfo(TStdKey::stdEqual).name == "btnEqual"
                  && StdControl(TStdControl::mnAbout).name == "mnAbout",
              "kStdControls must list the controls in TStdControl order");

} // namespace vesk
