// The standard window's key table: one row per key in TStdKey order, with the
// control name, caption, driver token, place and size in the client area,
// hint and typed characters. It drives the buttons of the form, the keyboard
// map and the driver's caption lookup. No Qt.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vesk {

// Each key's value is its row in kStdKeys and its index in per-key arrays; stdNone follows the 26
// keys and marks no key, which StdKeyForChar returns for an unmapped character.
enum class TStdKey : std::uint8_t {
    stdBackSpace, stdClear, stdSqrt, stdPercent, std1DivX,
    std1, std2, std3, std4, std5, std6, std7, std8, std9, std0,
    stdChgSign, stdComa, stdPlus, stdMinus, stdMultiply, stdDivide, stdEqual,
    stdMC, stdMR, stdMS, stdMPlus,
    stdNone
};

// Number of real keys, stdNone excluded; it sizes kStdKeys and bounds the order check.
inline constexpr int kStdKeyCount = 26;

// One key's row: its identity, its widget place and size, its hint, and up to two characters that
// type it, with 0 meaning none.
struct TStdKeyInfo {
    TStdKey key;
    std::string_view name;
    std::string_view caption; // empty for the square-root key, which shows a picture
    std::string_view token;
    int left, top, width, height;
    std::string_view hint;
    // typed is the main character; typed2 is a second one or 0, and only the comma key has two
    // (',' and '.').
    char typed;
    char typed2;
};

// Rows must stay in TStdKey order, which the static_assert below enforces; Equal is typed as '\r',
// so Enter triggers it.
inline constexpr std::array<TStdKeyInfo, kStdKeyCount> kStdKeys = {{
    {TStdKey::stdBackSpace, "btnBackSpace", "BackSpace", "BackSpace", 112, 48, 105, 33,
     "Delete the last digit of the displayed number. (Keyboard =  b)", 'b', 0},
    {TStdKey::stdClear, "btnClear", "Clear", "Clear", 224, 48, 89, 33,
     "Clear all. Now you can begin again. (Keyboard = c)", 'c', 0},
    {TStdKey::stdSqrt, "btnSqrt", "", "sqrt", 272, 88, 41, 33,
     "Calculates the square root of the displayed number. (Keyboard = S)", 'S', 0},
    {TStdKey::stdPercent, "btnPercent", "%", "%", 272, 128, 41, 33,
     "Displays the result of multiplication as a percentage. (Keyboard = P)", 'P', 0},
    {TStdKey::std1DivX, "btn1DivX", "1/x", "1/x", 272, 168, 41, 33,
     "Calculates the reciprocal of the displayed number. (Keyboard = R)", 'R', 0},
    {TStdKey::std1, "btn1", "1", "1", 80, 168, 41, 33, "Enters this digit in calculator display. (Keyboard = 1)", '1', 0},
    {TStdKey::std2, "btn2", "2", "2", 128, 168, 41, 33, "Enters this digit in calculator display. (Keyboard = 2)", '2', 0},
    {TStdKey::std3, "btn3", "3", "3", 176, 168, 41, 33, "Enters this digit in calculator display. (Keyboard = 3)", '3', 0},
    {TStdKey::std4, "btn4", "4", "4", 80, 128, 41, 33, "Enters this digit in calculator display. (Keyboard = 4)", '4', 0},
    {TStdKey::std5, "btn5", "5", "5", 128, 128, 41, 33, "Enters this digit in calculator display. (Keyboard = 5)", '5', 0},
    {TStdKey::std6, "btn6", "6", "6", 176, 128, 41, 33, "Enters this digit in calculator display. (Keyboard = 6)", '6', 0},
    {TStdKey::std7, "btn7", "7", "7", 80, 88, 41, 33, "Enters this digit in calculator display. (Keyboard = 7)", '7', 0},
    {TStdKey::std8, "btn8", "8", "8", 128, 88, 41, 33, "Enters this digit in calculator display. (Keyboard = 8)", '8', 0},
    {TStdKey::std9, "btn9", "9", "9", 176, 88, 41, 33, "Enters this digit in calculator display. (Keyboard = 9)", '9', 0},
    {TStdKey::std0, "btn0", "0", "0", 80, 208, 41, 33, "Enters this digit in calculator display. (Keyboard = 0)", '0', 0},
    {TStdKey::stdChgSign, "btnChgSign", "+/-", "+/-", 128, 208, 41, 33,
     "Changes the sign of the displayed number. (Keyboard = s)", 's', 0},
    {TStdKey::stdComa, "btnComa", ",", ",", 176, 208, 41, 33, "Inserts a decimal point. (Keyboard = , or .)", ',', '.'},
    {TStdKey::stdPlus, "btnPlus", "+", "+", 224, 208, 41, 33, "Adds.  (Keyboard = +)", '+', 0},
    {TStdKey::stdMinus, "btnMinus", "-", "-", 224, 168, 41, 33, "Subtracts. (Keyboard = -)", '-', 0},
    {TStdKey::stdMultiply, "btnMultiply", "X", "X", 224, 128, 41, 33, "Multiplies. (Keyboard = *)", '*', 0},
    {TStdKey::stdDivide, "btnDivide", "/", "/", 224, 88, 41, 33, "Devides. (Keyboard = /)", '/', 0},
    {TStdKey::stdEqual, "btnEqual", "=", "=", 272, 208, 41, 33,
     "Performs any operation on the previous two numbers. To repeat the last operation click again. (Keyboard = ENTER)",
     '\r', 0},
    {TStdKey::stdMC, "btnMC", "MC", "MC", 8, 88, 49, 33, "Clears any number stored in memory. (Keyboard = Z)", 'Z', 0},
    {TStdKey::stdMR, "btnMR", "MR", "MR", 8, 128, 49, 33,
     "Recalls the number stored in memory. The number remains in memory. (Keyboard = X)", 'X', 0},
    {TStdKey::stdMS, "btnMS", "MS", "MS", 8, 168, 49, 33, "Stores the displayed number in memory. (Keyboard = C)", 'C', 0},
    {TStdKey::stdMPlus, "btnMPlus", "M+", "M+", 8, 208, 49, 33,
     "Adds the displayed number to any number already in memory. (Keyboard = V)", 'V', 0},
}};

// True only when each row's key equals its position, so kStdKeys[StdKeyIndex(k)] is the row of k;
// evaluated at compile time for the static_assert.
constexpr bool StdKeyTableInOrder()
{
    for (int i = 0; i < kStdKeyCount; ++i)
        if (static_cast<int>(kStdKeys[i].key) != i)
            return false;
    return true;
}
// A row inserted or moved out of order stops compilation here instead of mislabelling buttons at
// run time.
static_assert(StdKeyTableInOrder(), "kStdKeys must list the keys in TStdKey order");

// Maps a key to its row in kStdKeys; valid only for the 26 keys, since stdNone gives 26, past the
// table's end.
constexpr int StdKeyIndex(TStdKey key) { return static_cast<int>(key); }

// The key typed as character c (the keyboard map), or stdNone.
constexpr TStdKey StdKeyForChar(char c)
{
    // Without this, character 0 would match the 0 in typed2 and return BackSpace, the first row.
    if (c == 0)
        return TStdKey::stdNone;
    // Linear scan in table order: the first row whose typed or typed2 equals c wins, so two rows
    // sharing a character would map it to the earlier one; '.' matches only stdComa's typed2.
    for (const TStdKeyInfo &info : kStdKeys)
        if (info.typed == c || info.typed2 == c)
            return info.key;
    // Any unmapped character, such as lowercase 'x' (MR uses 'X'), ends here.
    return TStdKey::stdNone;
}

} // namespace vesk
