// The unary function keys (square root, %, 1/x, x^3, x^2, Ln, Lg, e^x, n!)
// and the constant keys e and Pi.
//
// Every function is the C library's long double function under the checked
// layer, so the result is accurate to the last places of Extended: the
// display's 15 digits are right except where the exact value lies within one
// unit of the last place of a rounding boundary. A result is computed into a
// local first and stored in FDisplayValue only when it exists, so a run-time
// error leaves FDisplayValue holding the value read and the display, the
// highlight, FHasComma and Inv as they were.
#include "core/scientific/scientificcore.h"

#include "core/floating/checkedfloat.h"
#include "core/decimal/decimalarith.h"
#include "core/messages/messages.h"
#include "core/display/numbertext.h"

#include <cmath>
#include <limits>
#include <utility>

namespace vesk {

using enum TSciKey;

namespace {

// pi rounded to the nearest Extended: the 64 leading bits of pi are
// C90FDAA22168C234 (hex) and the bits after them (C4C6628B...) round up.
// 3,14159265358979323851...
constexpr Extended kPi = 0xc.90fdaa22168c235p-2L;

constexpr Extended kHundred = 100;
constexpr Extended kOne = 1;
constexpr Extended kTwo = 2;
constexpr Extended kThree = 3;
constexpr Extended kOneHalf = 0.5L;


} // namespace

// ---- Handlers --------------------------------------------------------------
// Keys that read Inv note it before anything else and uncheck it after the
// display is written; keys with the tidy-up clear Inv, Hyp and the bracket
// indicator when they leave the display empty (no number, or an error box).

void ScientificCalculator::btnSqrtClick()
{
    const std::string text = FDisplayText;
    const bool afterOperator = TakeOperandBeforeFunction(text);
    BeginTapeFunction("sqrt", text);
    FDisplayText = CalcSqrt(text);
    FunctionResultEntered(afterOperator, skSqrt, FDisplayText);
    EndTapeFunction();
    if (FDisplayText.empty())
        ClearInvHypAndDisplays();
}

void ScientificCalculator::btnPercentClick()
{
    const std::string text = FDisplayText;
    const bool afterOperator = TakeOperandBeforeFunction(text);
    // A share of the left operand reads "10 %"; without one (right after an
    // operator, or after "=", whose operand the line has not written) the
    // result stands as a number.
    const bool share = !FOperandText.empty() && !IsBinaryOperatorKey(FLastKey) && FLastKey != skEqual;
    if (FTape && !text.empty() && share)
        FTapeLine.BeginPercent(text);
    FDisplayText = CalcPercent(text);
    FunctionResultEntered(afterOperator, skPercent, FDisplayText);
    if (share)
        EndTapeFunction();
    else if (!text.empty())
        FTapeLine.NumberEntered();
}

void ScientificCalculator::btn1DivXClick()
{
    const std::string text = FDisplayText;
    const bool afterOperator = TakeOperandBeforeFunction(text);
    BeginTapeFunction("1/", text);
    FDisplayText = CalcReciprocal(text);
    FunctionResultEntered(afterOperator, sk1DivX, FDisplayText);
    EndTapeFunction();
    if (FDisplayText.empty())
        ClearInvHypAndDisplays();
}

void ScientificCalculator::btnX3Click()
{
    const bool inverse = FInvChecked;
    const std::string text = FDisplayText;
    const bool afterOperator = TakeOperandBeforeFunction(text);
    BeginTapeFunction(inverse ? "cuberoot" : "cube", text);
    FDisplayText = CalcCube(text, inverse);
    FunctionResultEntered(afterOperator, skX3, FDisplayText);
    EndTapeFunction();
    if (FInvChecked)
        SetInv(false);
}

void ScientificCalculator::btnX2Click()
{
    const bool inverse = FInvChecked;
    const std::string text = FDisplayText;
    const bool afterOperator = TakeOperandBeforeFunction(text);
    BeginTapeFunction(inverse ? "sqrt" : "sqr", text);
    FDisplayText = CalcSquare(text, inverse);
    FunctionResultEntered(afterOperator, skX2, FDisplayText);
    EndTapeFunction();
    if (FInvChecked)
        SetInv(false);
    if (FDisplayText.empty())
        ClearInvHypAndDisplays();
}

void ScientificCalculator::btnLnClick()
{
    const bool inverse = FInvChecked;
    const std::string text = FDisplayText;
    const bool afterOperator = TakeOperandBeforeFunction(text);
    BeginTapeFunction(inverse ? "exp" : "ln", text);
    FDisplayText = CalcLn(text, inverse);
    FunctionResultEntered(afterOperator, skLn, FDisplayText);
    EndTapeFunction();
    if (FInvChecked)
        SetInv(false);
    if (FDisplayText.empty())
        ClearInvHypAndDisplays();
}

void ScientificCalculator::btnLgClick()
{
    const bool inverse = FInvChecked;
    const std::string text = FDisplayText;
    const bool afterOperator = TakeOperandBeforeFunction(text);
    BeginTapeFunction(inverse ? "10^" : "lg", text);
    FDisplayText = CalcLg(text, inverse);
    FunctionResultEntered(afterOperator, skLg, FDisplayText);
    EndTapeFunction();
    if (FInvChecked)
        SetInv(false);
    if (FDisplayText.empty())
        ClearInvHypAndDisplays();
}

void ScientificCalculator::btnEXClick()
{
    const std::string text = FDisplayText;
    const bool afterOperator = TakeOperandBeforeFunction(text);
    BeginTapeFunction("exp", text);
    FDisplayText = CalcExpX(text);
    FunctionResultEntered(afterOperator, skEX, FDisplayText);
    EndTapeFunction();
}

void ScientificCalculator::btnNFactClick()
{
    const std::string text = FDisplayText;
    const bool afterOperator = TakeOperandBeforeFunction(text);
    BeginTapeFunction("fact", text);
    FDisplayText = CalcFactorial(text);
    FunctionResultEntered(afterOperator, skNFact, FDisplayText);
    EndTapeFunction();
    if (FDisplayText.empty())
        ClearInvHypAndDisplays();
}

void ScientificCalculator::btnEClick()
{
    const std::string text = FDisplayText;
    // e is evaluated afresh at each use.
    FDisplayText = EnterValue(text, fp::Exp(kOne), skE);
}

void ScientificCalculator::btnPiClick()
{
    const std::string text = FDisplayText;
    FDisplayText = EnterValue(text, kPi, skPi);
}

// The tape writes a function as its name around its argument: sqrt(16),
// 1/(4), sqrt(sqrt(16)). An empty display computes nothing; a domain box
// writes the line itself (ResetAfterError).
void ScientificCalculator::BeginTapeFunction(const char *name, const std::string &text)
{
    if (FTape && !text.empty())
        FTapeLine.BeginFunction(name, text);
}

void ScientificCalculator::EndTapeFunction()
{
    if (FDisplayText.empty())
        FTapeLine.EndKey();
    else
        FTapeLine.EndFunction();
}

// ---- Routines --------------------------------------------------------------
// Each follows the same frame: read the display (an empty one ends the
// routine with no change), check the domain (a failed check resets the
// calculation with its box), compute, then clear FHasComma (not % and n!)
// and highlight the key, also after a failed check.

// The end of a function key that clears the comma flag (all but % and n!):
// the key is highlighted, also after a failed domain check.
std::string ScientificCalculator::EndFunctionKey(TSciKey key, std::string result)
{
    FHasComma = false;
    FHighlightKey = key;
    RefreshKeyHighlight();
    return result;
}

std::string ScientificCalculator::CalcSqrt(const std::string &text)
{
    if (!ReadDisplayValue(text))
        return {};
    const Extended x = FDisplayValue;
    std::string result;
    if (x < 0) {
        ResetAfterError(TErrorKind::ekNegativeNumber);
    } else {
        FDisplayValue = fp::Sqrt(x);
        result = NumberToDisplayText(FDisplayValue);
    }
    return EndFunctionKey(skSqrt, std::move(result));
}

// With a left operand, x % is a share of it (200 + 10 % gives 20, 50 + 10 %
// = gives 55), except under a pending X, / or x^y, where it is x / 100 (200 X
// 10 % = gives 20 once, not 4000). Right after an operator key the number
// shown is the left operand, and there is none to take a percentage of.
std::string ScientificCalculator::CalcPercent(const std::string &text)
{
    if (!ReadDisplayValue(text))
        return {};
    const Extended x = FDisplayValue;
    std::string result = "0";
    if (!FOperandText.empty() && !IsBinaryOperatorKey(FLastKey)) {
        const bool ofRightOperand = FLastKey != skEqual && (FPendingOp == skMultiply || FPendingOp == skDivide ||
                                                           FPendingOp == skXY);
        FDisplayValue = ofRightOperand ? dec::Divide(x, kHundred) : dec::Percent(FOperand, x);
        result = NumberToDisplayText(FDisplayValue);
    }
    FHighlightKey = skPercent;
    RefreshKeyHighlight();
    return result;
}

std::string ScientificCalculator::CalcReciprocal(const std::string &text)
{
    if (!ReadDisplayValue(text))
        return {};
    const Extended x = FDisplayValue;
    std::string result;
    if (x == 0) {
        ResetAfterError(TErrorKind::ekDivisionByZero);
    } else {
        FDisplayValue = fp::Divide(kOne, x);
        result = NumberToDisplayText(FDisplayValue);
    }
    return EndFunctionKey(sk1DivX, std::move(result));
}

std::string ScientificCalculator::CalcCube(const std::string &text, bool inverse)
{
    if (!ReadDisplayValue(text))
        return {};
    const Extended x = FDisplayValue;
    // The real cube root keeps the sign: Inv x^3 of -8 is -2.
    FDisplayValue = inverse ? fp::Cbrt(x) : fp::PowerOf(x, kThree);
    const std::string result = NumberToDisplayText(FDisplayValue);
    return EndFunctionKey(skX3, std::move(result));
}

std::string ScientificCalculator::CalcSquare(const std::string &text, bool inverse)
{
    if (!ReadDisplayValue(text))
        return {};
    const Extended x = FDisplayValue;
    std::string result;
    if (inverse && x < 0) {
        ResetAfterError(TErrorKind::ekNegativeNumber);
    } else {
        FDisplayValue = fp::PowerOf(x, inverse ? kOneHalf : kTwo);
        result = NumberToDisplayText(FDisplayValue);
    }
    return EndFunctionKey(skX2, std::move(result));
}

std::string ScientificCalculator::CalcLn(const std::string &text, bool inverse)
{
    if (!ReadDisplayValue(text))
        return {};
    const Extended x = FDisplayValue;
    std::string result;
    if (!inverse && x <= 0) {
        ResetAfterError(TErrorKind::ekNegativeNumber);
    } else {
        // e^x directly: a very negative x gives a tiny number or 0, no error.
        FDisplayValue = inverse ? fp::Exp(x) : fp::Ln(x);
        result = NumberToDisplayText(FDisplayValue);
    }
    return EndFunctionKey(skLn, std::move(result));
}

std::string ScientificCalculator::CalcLg(const std::string &text, bool inverse)
{
    if (!ReadDisplayValue(text))
        return {};
    const Extended x = FDisplayValue;
    std::string result;
    if (!inverse && x <= 0) {
        ResetAfterError(TErrorKind::ekNegativeNumber);
    } else {
        FDisplayValue = inverse ? fp::Exp10(x) : fp::Log10(x);
        result = NumberToDisplayText(FDisplayValue);
    }
    return EndFunctionKey(skLg, std::move(result));
}

std::string ScientificCalculator::CalcExpX(const std::string &text)
{
    if (!ReadDisplayValue(text))
        return {};
    const Extended x = FDisplayValue;
    FDisplayValue = fp::Exp(x);
    const std::string result = NumberToDisplayText(FDisplayValue);
    return EndFunctionKey(skEX, std::move(result));
}

std::string ScientificCalculator::CalcFactorial(const std::string &text)
{
    if (!ReadDisplayValue(text))
        return {};
    const Extended x = FDisplayValue;
    std::string result;
    // The sign first, then the integer test by value: "2," is 2 and passes,
    // 1E-5 does not.
    if (x < 0) {
        ResetAfterError(TErrorKind::ekNegativeNumber);
    } else if (x != std::trunc(x)) {
        ResetAfterError(TErrorKind::ekMessage, kEnterInteger);
    } else {
        FDisplayValue = FactorialOf(x);
        result = NumberToDisplayText(FDisplayValue);
    }
    FHighlightKey = skNFact;
    RefreshKeyHighlight();
    return result;
}

Extended ScientificCalculator::FactorialOf(Extended x)
{
    // The product 1 x 2 x ... x n, built from the smallest factor upwards and
    // rounded once at the end, so that n! is as accurate as the other keys
    // (rounding every partial product would put the last displayed digit of
    // some factorials off, 921! for one).
    //
    // The running product is (hi + lo) * 2^exponent with hi in [0,5; 1) and
    // lo its rounding error: fma gives the error of hi * factor exactly, the
    // factors are integers below 2^11, and nothing here can overflow or
    // divide by zero. 1754! is the largest factorial within the range; as
    // soon as the product is beyond it the overflow is reported, so the loop
    // never runs past the factor 1756 whatever x is, in constant memory.
    constexpr int kMaxExponent = std::numeric_limits<Extended>::max_exponent; // 16384
    Extended hi = 1;
    Extended lo = 0;
    int exponent = 0;
    for (Extended factor = 1; factor <= x; factor += 1) {
        if (exponent > kMaxExponent)
            throw ERunTimeError(kOverflowMessage);
        const Extended product = hi * factor;
        const Extended error = std::fma(hi, factor, -product);
        const Extended tail = lo * factor + error;
        hi = product + tail;
        lo = tail - (hi - product);
        int shift = 0;
        hi = std::frexp(hi, &shift);
        lo = std::ldexp(lo, -shift);
        exponent += shift;
    }
    // hi is the product rounded once; scaling it back in two halves keeps
    // every factor in range, so only a result beyond the range overflows.
    const int half = exponent / 2;
    return fp::Multiply(fp::Multiply(hi, std::ldexp(Extended{1}, half)), std::ldexp(Extended{1}, exponent - half));
}

} // namespace vesk
