// The scientific window's key table: one row per key in TSciKey order, with
// the control name, caption, driver token, place and size in the client area,
// hint and typed characters. It drives the buttons of the form, the keyboard
// map and the driver's caption lookup. No Qt.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vesk {

// The 40 keys in key-table order, then the three values outside the table.
enum class TSciKey : std::uint8_t {
    skBackSpace, skClear, skSqrt, skPercent, sk1DivX,
    sk1, sk2, sk3, sk4, sk5, sk6, sk7, sk8, sk9, sk0,
    skChgSign, skComa, skAdd, skSubtract, skMultiply, skDivide, skEqual,
    skMC, skMR, skMS, skMPlus, skE, skEX, skSin, skCos, skTan, skPi,
    skLBracket, skRBracket, skXY, skX3, skX2, skLn, skLg, skNFact,
    skNone, skNext, skPrev
};

inline constexpr int kSciKeyCount = 40;

struct TSciKeyInfo {
    TSciKey key;
    std::string_view name;    // the control's name, e.g. "btnSqrt"
    std::string_view caption; // empty for the square-root key, which shows a picture
    std::string_view token;   // the driver's token
    int left, top, width, height;
    std::string_view hint;
    char typed;               // the character of the keyboard map, 0 for none
    char typed2;              // a second character ("." for the comma key), 0 for none
};

// Positions are left, top in the client area; sizes width, height.
inline constexpr std::array<TSciKeyInfo, kSciKeyCount> kSciKeys = {{
    {TSciKey::skBackSpace, "btnBackSpace", "BackSpace", "BackSpace", 272, 88, 105, 33,
     "Deletes the last digit of the displayed number. (Keyboard =  b)", 'b', 0},
    {TSciKey::skClear, "btnClear", "Clear", "Clear", 384, 88, 89, 33,
     "Clears all. Now you can begin again. (Keyboard = c)", 'c', 0},
    {TSciKey::skSqrt, "btnSqrt", "", "sqrt", 432, 128, 41, 33,
     "Calculates the square root of the displayed number. (Keyboard = S)", 'S', 0},
    {TSciKey::skPercent, "btnPercent", "%", "%", 432, 168, 41, 33,
     "Displays the result of multiplication as a percentage. (Keyboard = P)", 'P', 0},
    {TSciKey::sk1DivX, "btn1DivX", "1/x", "1/x", 432, 208, 41, 33,
     "Calculates the reciprocal of the displayed number. (Keyboard = R)", 'R', 0},
    {TSciKey::sk1, "btn1", "1", "1", 240, 208, 41, 33, "Enters this digit in calculator display. (Keyboard = 1)", '1', 0},
    {TSciKey::sk2, "btn2", "2", "2", 288, 208, 41, 33, "Enters this digit in calculator display. (Keyboard = 2)", '2', 0},
    {TSciKey::sk3, "btn3", "3", "3", 336, 208, 41, 33, "Enters this digit in calculator display. (Keyboard = 3)", '3', 0},
    {TSciKey::sk4, "btn4", "4", "4", 240, 168, 41, 33, "Enters this digit in calculator display. (Keyboard = 4)", '4', 0},
    {TSciKey::sk5, "btn5", "5", "5", 288, 168, 41, 33, "Enters this digit in calculator display. (Keyboard = 5)", '5', 0},
    {TSciKey::sk6, "btn6", "6", "6", 336, 168, 41, 33, "Enters this digit in calculator display. (Keyboard = 6)", '6', 0},
    {TSciKey::sk7, "btn7", "7", "7", 240, 128, 41, 33, "Enters this digit in calculator display. (Keyboard = 7)", '7', 0},
    {TSciKey::sk8, "btn8", "8", "8", 288, 128, 41, 33, "Enters this digit in calculator display. (Keyboard = 8)", '8', 0},
    {TSciKey::sk9, "btn9", "9", "9", 336, 128, 41, 33, "Enters this digit in calculator display. (Keyboard = 9)", '9', 0},
    {TSciKey::sk0, "btn0", "0", "0", 240, 248, 41, 33, "Enters this digit in calculator display. (Keyboard = 0)", '0', 0},
    {TSciKey::skChgSign, "btnChgSign", "+/-", "+/-", 288, 248, 41, 33,
     "Changes the sign of the displayed number. (Keyboard = s)", 's', 0},
    {TSciKey::skComa, "btnComa", ",", ",", 336, 248, 41, 33, "Inserts a decimal point. (Keyboard = , or .)", ',', '.'},
    {TSciKey::skAdd, "btnAdd", "+", "+", 384, 248, 41, 33, "Adds.  (Keyboard = +)", '+', 0},
    {TSciKey::skSubtract, "btnSubtract", "-", "-", 384, 208, 41, 33, "Subtracts. (Keyboard = -)", '-', 0},
    {TSciKey::skMultiply, "btnMultiply", "X", "X", 384, 168, 41, 33, "Multiplies. (Keyboard = *)", '*', 0},
    {TSciKey::skDivide, "btnDivide", "/", "/", 384, 128, 41, 33, "Devides. (Keyboard = /)", '/', 0},
    {TSciKey::skEqual, "btnEqual", "=", "=", 432, 248, 41, 33,
     "Performs any operation on the previous two numbers. (Keyboard = ENTER)", '\r', 0},
    {TSciKey::skMC, "btnMC", "MC", "MC", 168, 128, 49, 33, "Clears any number stored in memory. (Keyboard = Z)", 'Z', 0},
    {TSciKey::skMR, "btnMR", "MR", "MR", 168, 168, 49, 33,
     "Recalls the number stored in memory. The number remains in memory. (Keyboard = X)", 'X', 0},
    {TSciKey::skMS, "btnMS", "MS", "MS", 168, 208, 49, 33, "Stores the displayed number in memory. (Keyboard = C)", 'C', 0},
    {TSciKey::skMPlus, "btnMPlus", "M+", "M+", 168, 248, 49, 33,
     "Adds the displayed number to any number already in memory. (Keyboard = V)", 'V', 0},
    {TSciKey::skE, "btnE", "e", "e", 8, 88, 41, 33, "Displays the value of e (2,718..). (Keyboard = e)", 'e', 0},
    {TSciKey::skEX, "btnEX", "e^x", "e^x", 8, 128, 41, 33, "Raises e to the x-th power. (Keyboard = x)", 'x', 0},
    {TSciKey::skSin, "btnSin", "sin", "sin", 8, 168, 41, 33, "Calculates the sine of the displayed number. (Keyboard = I)", 'I', 0},
    {TSciKey::skCos, "btnCos", "cos", "cos", 8, 208, 41, 33, "Calculates the cosine of the displayed number. (Keyboard = O)", 'O', 0},
    {TSciKey::skTan, "btnTan", "tan", "tan", 8, 248, 41, 33, "Calculates the tangent of the displayed number. (Keyboard = T)", 'T', 0},
    {TSciKey::skPi, "btnPi", "Pi", "Pi", 56, 88, 41, 33, "Displays the value of pi (3,1415..). (Keyboard = p)", 'p', 0},
    {TSciKey::skLBracket, "btnLBracket", "(", "(", 56, 128, 41, 33, "Left bracket. (Keyboard = ( )", '(', 0},
    {TSciKey::skRBracket, "btnRBracket", ")", ")", 104, 128, 41, 33, "Right bracket. (Keyboard = ) )", ')', 0},
    {TSciKey::skXY, "btnXY", "x^y", "x^y", 56, 168, 41, 33, "Computes x raised to the y-th power. (Keyboard = y)", 'y', 0},
    {TSciKey::skX3, "btnX3", "x^3", "x^3", 56, 208, 41, 33, "Cubes the displayed number. (Keyboard = #)", '#', 0},
    {TSciKey::skX2, "btnX2", "x^2", "x^2", 56, 248, 41, 33, "Squares the displayed number. (Keyboard = @)", '@', 0},
    {TSciKey::skLn, "btnLn", "Ln", "Ln", 104, 168, 41, 33, "Calculates natural (base e) logarithm. (Keyboard = N)", 'N', 0},
    {TSciKey::skLg, "btnLg", "Lg", "Lg", 104, 208, 41, 33, "Calculates the common (base 10) logarithm. (Keyboard = G)", 'G', 0},
    {TSciKey::skNFact, "btnNFact", "n!", "n!", 104, 248, 41, 33,
     "Calculates the factorial of the displayed number. (Keyboard = !)", '!', 0},
}};

// The two quadratic-equation keys, outside the table.
inline constexpr TSciKeyInfo kSciPrevKey = {TSciKey::skPrev, "btnPrev", "<<", "<<", 144, 48, 57, 33, "Previous. (Keyboard = n)", 'n', 0};
inline constexpr TSciKeyInfo kSciNextKey = {TSciKey::skNext, "btnNext", ">>", ">>", 216, 48, 57, 33, "Next. (Keyboard = m)", 'm', 0};

constexpr bool SciKeyTableInOrder()
{
    for (int i = 0; i < kSciKeyCount; ++i)
        if (static_cast<int>(kSciKeys[i].key) != i)
            return false;
    return true;
}
static_assert(SciKeyTableInOrder(), "kSciKeys must list the keys in TSciKey order");

constexpr int SciKeyIndex(TSciKey key) { return static_cast<int>(key); }

// The keys after which the display holds a number being entered, a complete
// right operand for the next operator: the digits, the comma (a number ending
// in it is complete too), BackSpace, and the values MR, e and Pi put up.
constexpr bool IsNumberEnteringKey(TSciKey key)
{
    return (key >= TSciKey::sk1 && key <= TSciKey::skComa && key != TSciKey::skChgSign) || key == TSciKey::skMR ||
           key == TSciKey::skPi || key == TSciKey::skE || key == TSciKey::skBackSpace;
}

// + - X / and x^y: the keys after which the number on the display is the left
// operand of the operation they wait to perform.
constexpr bool IsBinaryOperatorKey(TSciKey key)
{
    return key == TSciKey::skAdd || key == TSciKey::skSubtract || key == TSciKey::skMultiply ||
           key == TSciKey::skDivide || key == TSciKey::skXY;
}

// The key typed as character c, or skNone. The mode controls and Next/Prev
// are not keys of the table; DispatchKeyChar handles them.
TSciKey SciKeyForChar(char c);

} // namespace vesk
