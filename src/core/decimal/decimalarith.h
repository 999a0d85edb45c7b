// The four arithmetic operations (and percent) as a person reads them: each
// operand stands for the shortest decimal that reads back as its stored
// value, the exact result of those decimals is computed, and that result is
// rounded once to the window's type. So 10000,1 - 10000 is 0,1 and not the
// binary 0,100000000000364, and 0,1 X 3 - 0,3 is exactly 0.
//
// Only + - X / and percent use these forms: the operator keys, the engine's
// waiting levels, brackets, "=", repeated "=", percent and M+. Everything
// else (1/x, factorials, angle conversions, the quadratic view, ...) keeps
// the binary forms of the checked layer (fp::).
//
// An operand below the normal range of its type enters with its exact binary
// value: its shortest decimal has too few digits to stand for it. Rounding
// is to nearest, ties to even, with gradual underflow, and is done in
// integers: results depend neither on the floating-point environment nor on
// the processor. A result beyond the type's range throws ERunTimeError with
// the overflow message; b = 0 in a division throws the division-by-zero
// message (0 / 0 the invalid-operation message), as the binary forms do.
// Underflow and inexact results pass silently.
//
// Signs of zero follow IEEE under round to nearest: an exact zero sum of
// nonzero operands is +0, a product or quotient has the sign of the operand
// signs, and a result too small for the type keeps the sign of the exact
// result. A non-finite operand (never one from the calculators) is handed to
// the binary form, which reports it as before.
//
// No Qt; the standard library only.
#pragma once

#include "core/floating/extended.h"

namespace vesk::dec {

// The scientific window: operands' shortest decimals at Extended precision,
// the result rounded once to Extended.
Extended Add(Extended a, Extended b);
Extended Subtract(Extended a, Extended b);
Extended Multiply(Extended a, Extended b);
Extended Divide(Extended a, Extended b);
// a X b / 100.
Extended Percent(Extended a, Extended b);

// The standard window stores Doubles and shows them through Extended. The
// exact result of the operands' shortest decimals (at Double precision) is
// rounded once to Extended for the display and, independently, once directly
// to Double for the stored value: never through Extended. The operation
// overflows when the Double does.
struct DoubleResult {
    Extended shown;
    Double stored;
};

DoubleResult AddDouble(Double a, Double b);
DoubleResult SubtractDouble(Double a, Double b);
DoubleResult MultiplyDouble(Double a, Double b);
DoubleResult DivideDouble(Double a, Double b);
DoubleResult PercentDouble(Double a, Double b);

} // namespace vesk::dec
