// The scientific window's control table: one row for every control that a
// user, the keyboard or the driver can reach, in TSciControl order. The 40
// keys come first in TSciKey order, then Prev and Next, the mode controls, the
// panels and labels, and the menu commands. It gives each control's name,
// caption, driver token, typed characters, shortcut, hint, spoken name and
// place, and builds the form's widgets, its keyboard map and accessible names,
// the driver's lookup and the tests' tokens. No Qt.
#pragma once

#include "core/controls/controlinfo.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vesk {

// The 40 keys in key-table order, then the three values outside the table:
// Prev and Next (the quadratic view's keys, which only ever occur as the
// highlighted key) and skNone. Prev and Next come first so that every key a
// button shows, 0 to 41, is the button's index in the control table.
enum class TSciKey : std::uint8_t {
    skBackSpace, skClear, skSqrt, skPercent, sk1DivX,
    sk1, sk2, sk3, sk4, sk5, sk6, sk7, sk8, sk9, sk0,
    skChgSign, skComa, skAdd, skSubtract, skMultiply, skDivide, skEqual,
    skMC, skMR, skMS, skMPlus, skE, skEX, skSin, skCos, skTan, skPi,
    skLBracket, skRBracket, skXY, skX3, skX2, skLn, skLg, skNFact,
    skPrev, skNext, skNone
};

inline constexpr int kSciKeyCount = 40;    // the key table
inline constexpr int kSciButtonCount = 42; // its keys with Prev and Next

// Every control: the 42 key buttons by their TSciKey value, then the rest.
enum class TSciControl : std::uint8_t {
    btnPrev = 40, btnNext,
    cbInv, cbHyp, rbDegrees, rbRadians, rbGradients,
    pnDisplay, pnDisM, pnDisBr, lbQENav, lbQEValue,
    mnExit, mnStandard, mnScientific, mnQEquation, mnAbout,
    Count
};

inline constexpr int kSciControlCount = static_cast<int>(TSciControl::Count);

constexpr int SciKeyIndex(TSciKey key) { return static_cast<int>(key); }
constexpr bool IsSciButton(TSciControl control) { return static_cast<int>(control) < kSciButtonCount; }
// The key of a key button (IsSciButton).
constexpr TSciKey SciKeyOf(TSciControl control) { return static_cast<TSciKey>(control); }

inline constexpr std::array<MenuInfo, 3> kSciMenus = {{
    {"mnFile", "&File"},
    {"mnView", "&View"},
    {"mnHelp", "&Help"},
}};

// The quadratic-equation view's labels: the step (lbQEValue: A, B, C, then
// the two roots) and the phase (lbQENav), in the order of QuadStep and
// QuadPhase. The control table starts them at the first of each.
inline constexpr std::array<std::string_view, 5> kQuadStepTexts{"A:", "B:", "C:", "X1:", "X2:"};
inline constexpr std::array<std::string_view, 3> kQuadPhaseTexts{"Input Value", "Inputed Value", "Result"};

namespace sci_rows {
using enum ControlKind;
// Places are left, top, width, height in the client area.
inline constexpr std::array<ControlInfo, kSciControlCount> kRows = {{
    {Key, "btnBackSpace", "BackSpace", "BackSpace", "b", "", "Deletes the last digit of the displayed number. (Keyboard =  b)",
     "BackSpace", 272, 88, 105, 33, ""},
    {Key, "btnClear", "Clear", "Clear", "c", "", "Clears all. Now you can begin again. (Keyboard = c)",
     "Clear", 384, 88, 89, 33, ""},
    {Key, "btnSqrt", "", "sqrt", "S", "", "Calculates the square root of the displayed number. (Keyboard = S)",
     "Square root", 432, 128, 41, 33, ""},
    {Key, "btnPercent", "%", "%", "P", "", "Displays the result of multiplication as a percentage. (Keyboard = P)",
     "Percent", 432, 168, 41, 33, ""},
    {Key, "btn1DivX", "1/x", "1/x", "R", "", "Calculates the reciprocal of the displayed number. (Keyboard = R)",
     "Reciprocal", 432, 208, 41, 33, ""},
    {Key, "btn1", "1", "1", "1", "", "Enters this digit in calculator display. (Keyboard = 1)",
     "1", 240, 208, 41, 33, ""},
    {Key, "btn2", "2", "2", "2", "", "Enters this digit in calculator display. (Keyboard = 2)",
     "2", 288, 208, 41, 33, ""},
    {Key, "btn3", "3", "3", "3", "", "Enters this digit in calculator display. (Keyboard = 3)",
     "3", 336, 208, 41, 33, ""},
    {Key, "btn4", "4", "4", "4", "", "Enters this digit in calculator display. (Keyboard = 4)",
     "4", 240, 168, 41, 33, ""},
    {Key, "btn5", "5", "5", "5", "", "Enters this digit in calculator display. (Keyboard = 5)",
     "5", 288, 168, 41, 33, ""},
    {Key, "btn6", "6", "6", "6", "", "Enters this digit in calculator display. (Keyboard = 6)",
     "6", 336, 168, 41, 33, ""},
    {Key, "btn7", "7", "7", "7", "", "Enters this digit in calculator display. (Keyboard = 7)",
     "7", 240, 128, 41, 33, ""},
    {Key, "btn8", "8", "8", "8", "", "Enters this digit in calculator display. (Keyboard = 8)",
     "8", 288, 128, 41, 33, ""},
    {Key, "btn9", "9", "9", "9", "", "Enters this digit in calculator display. (Keyboard = 9)",
     "9", 336, 128, 41, 33, ""},
    {Key, "btn0", "0", "0", "0", "", "Enters this digit in calculator display. (Keyboard = 0)",
     "0", 240, 248, 41, 33, ""},
    {Key, "btnChgSign", "+/-", "+/-", "s", "", "Changes the sign of the displayed number. (Keyboard = s)",
     "Change sign", 288, 248, 41, 33, ""},
    {Key, "btnComa", ",", ",", ",.", "", "Inserts a decimal point. (Keyboard = , or .)",
     "Decimal comma", 336, 248, 41, 33, ""},
    {Key, "btnAdd", "+", "+", "+", "", "Adds.  (Keyboard = +)",
     "Plus", 384, 248, 41, 33, ""},
    {Key, "btnSubtract", "-", "-", "-", "", "Subtracts. (Keyboard = -)",
     "Minus", 384, 208, 41, 33, ""},
    {Key, "btnMultiply", "X", "X", "*", "", "Multiplies. (Keyboard = *)",
     "Multiply", 384, 168, 41, 33, ""},
    {Key, "btnDivide", "/", "/", "/", "", "Devides. (Keyboard = /)",
     "Divide", 384, 128, 41, 33, ""},
    {Key, "btnEqual", "=", "=", "\r", "", "Performs any operation on the previous two numbers. (Keyboard = ENTER)",
     "Equals", 432, 248, 41, 33, ""},
    {Key, "btnMC", "MC", "MC", "Z", "", "Clears any number stored in memory. (Keyboard = Z)",
     "Memory clear", 168, 128, 49, 33, ""},
    {Key, "btnMR", "MR", "MR", "X", "", "Recalls the number stored in memory. The number remains in memory. (Keyboard = X)",
     "Memory recall", 168, 168, 49, 33, ""},
    {Key, "btnMS", "MS", "MS", "C", "", "Stores the displayed number in memory. (Keyboard = C)",
     "Memory store", 168, 208, 49, 33, ""},
    {Key, "btnMPlus", "M+", "M+", "V", "", "Adds the displayed number to any number already in memory. (Keyboard = V)",
     "Memory add", 168, 248, 49, 33, ""},
    {Key, "btnE", "e", "e", "e", "", "Displays the value of e (2,718..). (Keyboard = e)",
     "e", 8, 88, 41, 33, ""},
    {Key, "btnEX", "e^x", "e^x", "x", "", "Raises e to the x-th power. (Keyboard = x)",
     "e to the x", 8, 128, 41, 33, ""},
    {Key, "btnSin", "sin", "sin", "I", "", "Calculates the sine of the displayed number. (Keyboard = I)",
     "Sine", 8, 168, 41, 33, ""},
    {Key, "btnCos", "cos", "cos", "O", "", "Calculates the cosine of the displayed number. (Keyboard = O)",
     "Cosine", 8, 208, 41, 33, ""},
    {Key, "btnTan", "tan", "tan", "T", "", "Calculates the tangent of the displayed number. (Keyboard = T)",
     "Tangent", 8, 248, 41, 33, ""},
    {Key, "btnPi", "Pi", "Pi", "p", "", "Displays the value of pi (3,1415..). (Keyboard = p)",
     "Pi", 56, 88, 41, 33, ""},
    {Key, "btnLBracket", "(", "(", "(", "", "Left bracket. (Keyboard = ( )",
     "Left bracket", 56, 128, 41, 33, ""},
    {Key, "btnRBracket", ")", ")", ")", "", "Right bracket. (Keyboard = ) )",
     "Right bracket", 104, 128, 41, 33, ""},
    {Key, "btnXY", "x^y", "x^y", "y", "", "Computes x raised to the y-th power. (Keyboard = y)",
     "x to the y", 56, 168, 41, 33, ""},
    {Key, "btnX3", "x^3", "x^3", "#", "", "Cubes the displayed number. (Keyboard = #)",
     "x cubed", 56, 208, 41, 33, ""},
    {Key, "btnX2", "x^2", "x^2", "@", "", "Squares the displayed number. (Keyboard = @)",
     "x squared", 56, 248, 41, 33, ""},
    {Key, "btnLn", "Ln", "Ln", "N", "", "Calculates natural (base e) logarithm. (Keyboard = N)",
     "Natural logarithm", 104, 168, 41, 33, ""},
    {Key, "btnLg", "Lg", "Lg", "G", "", "Calculates the common (base 10) logarithm. (Keyboard = G)",
     "Common logarithm", 104, 208, 41, 33, ""},
    {Key, "btnNFact", "n!", "n!", "!", "", "Calculates the factorial of the displayed number. (Keyboard = !)",
     "Factorial", 104, 248, 41, 33, ""},
    {Key, "btnPrev", "<<", "<<", "n", "", "Previous. (Keyboard = n)",
     "Previous", 144, 48, 57, 33, ""},
    {Key, "btnNext", ">>", ">>", "m", "", "Next. (Keyboard = m)",
     "Next", 216, 48, 57, 33, ""},
    {CheckBox, "cbInv", "Inv", "Inv", "i", "",
     "Sets the inverse function for sin, cos, tan, x^y, x^3, x^2, ln, lg. (Keyboard = i)", "", 16, 56, 41, 20, ""},
    {CheckBox, "cbHyp", "Hyp", "Hyp", "h", "", "Sets the hyperbolic function for sin, cos, tan. (Keyboard = h)", "",
     64, 56, 49, 20, ""},
    {RadioButton, "rbDegrees", "Deg", "Deg", "d", "", "Sets degrees mode. (Keyboard = d)", "", 296, 56, 49, 20, ""},
    {RadioButton, "rbRadians", "Rad", "Rad", "r", "", "Sets radians mode. (Keyboard = r)", "", 352, 56, 49, 20, ""},
    {RadioButton, "rbGradients", "Grad", "Grad", "g", "", "Sets gradients mode. (Keyboard = g)", "", 408, 56, 57, 20,
     ""},
    {Panel, "pnDisplay", "", "", "", "",
     "Displays each number as you enter it and also the result of your calculation. ", "Display", 184, 8, 289, 33,
     ""},
    {Panel, "pnDisM", "", "", "", "", "Displays an M whenever a number is stored in memory. ", "Memory indicator", 168,
     88, 49, 33, ""},
    {Panel, "pnDisBr", "", "", "", "", "Shows the number of left brackets.", "Bracket indicator", 104, 88, 41, 33, ""},
    {Label, "lbQENav", kQuadPhaseTexts[0], "", "", "", "", "", 24, 16, 88, 19, ""},
    {Label, "lbQEValue", kQuadStepTexts[0], "", "", "", "", "", 145, 16, 22, 24, ""},
    {MenuCommand, "mnExit", "&Exit", "File>Exit", "", "Ctrl+E", "", "", 0, 0, 0, 0, "mnFile"},
    {MenuCommand, "mnStandard", "S&tandard", "View>Standard", "", "T", "", "", 0, 0, 0, 0, "mnView"},
    {MenuCommand, "mnScientific", "&Scientific", "View>Scientific", "", "C", "", "", 0, 0, 0, 0, "mnView"},
    {MenuCommand, "mnQEquation", "Quadratic Equation", "View>Quadratic", "", "Q", "", "", 0, 0, 0, 0, "mnView"},
    {MenuCommand, "mnAbout", "&About", "Help>About", "", "Ctrl+A", "", "", 0, 0, 0, 0, "mnHelp"},
}};
} // namespace sci_rows

inline constexpr const std::array<ControlInfo, kSciControlCount> &kSciControls = sci_rows::kRows;

constexpr const ControlInfo &SciControl(TSciControl control) { return kSciControls[static_cast<int>(control)]; }
constexpr const ControlInfo &SciKeyInfo(TSciKey key) { return kSciControls[SciKeyIndex(key)]; }

// The control a driver token names, or Count for none.
constexpr TSciControl SciControlForToken(std::string_view token)
{
    return ControlOfRow<TSciControl>(kSciControls, FindToken(kSciControls, token));
}

// The control typed as character c, or Count for none.
constexpr TSciControl SciControlForChar(char c)
{
    return ControlOfRow<TSciControl>(kSciControls, FindTyped(kSciControls, c));
}

// + - X / and x^y: the keys after which the number on the display is the left
// operand of the operation they wait to perform.
constexpr bool IsBinaryOperatorKey(TSciKey key)
{
    return key == TSciKey::skAdd || key == TSciKey::skSubtract || key == TSciKey::skMultiply ||
           key == TSciKey::skDivide || key == TSciKey::skXY;
}

static_assert(SciControl(TSciControl::btnNext).name == "btnNext" && SciControl(TSciControl::mnAbout).name == "mnAbout"
                  && SciKeyInfo(TSciKey::skNFact).name == "btnNFact" && SciKeyInfo(TSciKey::skPrev).name == "btnPrev",
              "kSciControls must list the controls in TSciControl order");

} // namespace vesk
