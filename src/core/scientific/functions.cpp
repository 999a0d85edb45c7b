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

#include <algorithm>
#include <cmath>
#include <iterator>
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

// The domains the function keys check.
constexpr bool IsNegative(Extended x) { return x < 0; }
constexpr bool IsNotPositive(Extended x) { return x <= 0; }
constexpr bool IsZero(Extended x) { return x == 0; }

} // namespace

// ---- Handlers --------------------------------------------------------------
// Keys that read Inv note it before anything else and uncheck it after the
// display is written; keys with the tidy-up clear Inv, Hyp and the bracket
// indicator when they leave the display empty (no number, or an error box).
// The function keys' handlers run FunctionKey (scientificcore.h).

// e and Pi enter their value as MR enters the memory's; e is evaluated
// afresh at each use.
void ScientificCalculator::EnterConstant(TSciKey key)
{
    OnDisplay(&ScientificCalculator::EnterValue, key == skE ? fp::Exp(kOne) : kPi, key);
}

void ScientificCalculator::FunctionKey(TSciKey key)
{
    // The tape writes a function by its name, or with Inv checked by its
    // inverse's; keys without an inverse name leave Inv alone.
    struct Row {
        TSciKey key;
        const char *name;
        const char *inverseName;
        bool tidy;
        std::string (ScientificCalculator::*calc)(const std::string &text, bool inverse);
    };
    using C = ScientificCalculator;
    static constexpr Row kRows[] = {
        {skSqrt, "sqrt", nullptr, true, &C::CalcSqrt},
        {sk1DivX, "1/", nullptr, true, &C::CalcReciprocal},
        {skX3, "cube", "cuberoot", false, &C::CalcCube},
        {skX2, "sqr", "sqrt", true, &C::CalcSquare},
        {skLn, "ln", "exp", true, &C::CalcLn},
        {skLg, "lg", "10^", true, &C::CalcLg},
        {skEX, "exp", nullptr, false, &C::CalcExpX},
        {skNFact, "fact", nullptr, true, &C::CalcFactorial},
    };
    const Row &row = *std::find_if(std::begin(kRows), std::end(kRows), [key](const Row &r) { return r.key == key; });
    const bool inverse = row.inverseName && FInvChecked;
    RunFunctionKey(key, inverse ? row.inverseName : row.name, row.calc, inverse);
    if (row.inverseName)
        UncheckInv();
    if (row.tidy)
        TidyEmptyDisplay();
}

// ---- Routines --------------------------------------------------------------
// Each follows the same frame (ApplyFunction): read the display (an empty one
// ends the routine with no change), check the domain (a failed check resets
// the calculation with its box), compute, then clear FHasComma (not % and n!)
// and highlight the key, also after a failed check.

std::string ScientificCalculator::ApplyFunction(const std::string &text, TSciKey key, Domain domain,
                                                Extended (*compute)(Extended))
{
    if (!ReadDisplayValue(text))
        return {};
    const Extended x = FDisplayValue;
    std::string result;
    if (domain.refuses && domain.refuses(x)) {
        ResetAfterError(domain.error);
    } else {
        FDisplayValue = compute(x);
        result = NumberToDisplayText(FDisplayValue);
    }
    return EndFunctionKey(key, std::move(result));
}

// The end of a function key that clears the comma flag (all but % and n!):
// the key is highlighted, also after a failed domain check.
std::string ScientificCalculator::EndFunctionKey(TSciKey key, std::string result)
{
    FHasComma = false;
    SetHighlight(key);
    return result;
}

std::string ScientificCalculator::CalcSqrt(const std::string &text, bool)
{
    return ApplyFunction(text, skSqrt, {IsNegative}, [](Extended x) { return fp::Sqrt(x); });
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
    SetHighlight(skPercent);
    return result;
}

std::string ScientificCalculator::CalcReciprocal(const std::string &text, bool)
{
    return ApplyFunction(text, sk1DivX, {IsZero, TErrorKind::ekDivisionByZero},
                         [](Extended x) { return fp::Divide(kOne, x); });
}

// The real cube root keeps the sign: Inv x^3 of -8 is -2.
std::string ScientificCalculator::CalcCube(const std::string &text, bool inverse)
{
    if (inverse)
        return ApplyFunction(text, skX3, {}, [](Extended x) { return fp::Cbrt(x); });
    return ApplyFunction(text, skX3, {}, [](Extended x) { return fp::PowerOf(x, kThree); });
}

std::string ScientificCalculator::CalcSquare(const std::string &text, bool inverse)
{
    if (inverse)
        return ApplyFunction(text, skX2, {IsNegative}, [](Extended x) { return fp::PowerOf(x, kOneHalf); });
    return ApplyFunction(text, skX2, {}, [](Extended x) { return fp::PowerOf(x, kTwo); });
}

// e^x directly: a very negative x gives a tiny number or 0, no error.
std::string ScientificCalculator::CalcLn(const std::string &text, bool inverse)
{
    if (inverse)
        return ApplyFunction(text, skLn, {}, [](Extended x) { return fp::Exp(x); });
    return ApplyFunction(text, skLn, {IsNotPositive}, [](Extended x) { return fp::Ln(x); });
}

std::string ScientificCalculator::CalcLg(const std::string &text, bool inverse)
{
    if (inverse)
        return ApplyFunction(text, skLg, {}, [](Extended x) { return fp::Exp10(x); });
    return ApplyFunction(text, skLg, {IsNotPositive}, [](Extended x) { return fp::Log10(x); });
}

std::string ScientificCalculator::CalcExpX(const std::string &text, bool)
{
    return ApplyFunction(text, skEX, {}, [](Extended x) { return fp::Exp(x); });
}

std::string ScientificCalculator::CalcFactorial(const std::string &text, bool)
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
    SetHighlight(skNFact);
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
