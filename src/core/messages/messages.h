// Every text the calculators show in a box, in one place: the run-time errors
// of the checked layer, the boxes of the keys and of paste, and the titles.
// The scientific window's errors end in "Start again." on a line of its own;
// the standard window's do not.
#pragma once

namespace vesk {

inline constexpr const char *kApplicationTitle = "VESK Calculator 2"; // also the run-time error box's title
inline constexpr const char *kInformationTitle = "Information";
inline constexpr const char *kErrorTitle = "Error";

// Run-time errors, raised by the checked floating-point layer.
inline constexpr const char *kInvalidOperationMessage = "Invalid floating point operation";
inline constexpr const char *kDivisionByZeroMessage = "Floating point division by zero";
inline constexpr const char *kOverflowMessage = "Floating point overflow";

// Information boxes.
inline constexpr const char *kEnterNumber = "Enter number!";
inline constexpr const char *kNegativeDiscriminant = "The discriminant is negative!";
inline constexpr const char *kClipboardNoNumber = "The clipboard holds no number.";
inline constexpr const char *kClipboardTooLarge = "The clipboard number is too large for the calculator.";

// Error boxes of the standard window.
inline constexpr const char *kDivisionByZero = "Division by zero is not permitted!";
inline constexpr const char *kNegativeNumber = "Negative number!";

// Error boxes of the scientific window.
inline constexpr const char *kDivisionByZeroStartAgain = "Division by zero is not permitted!\nStart again.";
inline constexpr const char *kNegativeNumberStartAgain = "Negative number!\nStart again.";
inline constexpr const char *kNegativeBaseFractional = "Negative base and fractional exponent!\nStart again.";
inline constexpr const char *kNegativeBaseEven = "Negative base and even exponent!\nStart again.";
inline constexpr const char *kEnterInteger = "Enter integer!";

} // namespace vesk
