// The checked floating-point layer: every Extended operation of the
// calculators that can fail goes through here. Each operation clears the
// exception flags, computes, and reports an invalid operation, a division by
// zero or an overflow by throwing ERunTimeError with the exact message.
// Underflow, denormals and inexact results pass silently.
//
// Plain + - * / and stores into a Double are judged by the hardware flags; a
// library function is judged by its result (glibc sets the overflow flag
// spuriously for some in-range results): a finite result is never an error,
// NaN is an invalid operation, an infinity at a pole of the function is a
// division by zero and any other infinity an overflow.
//
// Used by the calculator cores and the display text conversion; no Qt.
#pragma once

#include "core/floating/extended.h"
#include "core/messages/messages.h"

#include <stdexcept>
#include <string>

namespace vesk {

// The one run-time error of the program: a floating-point trap or a display
// text that is not a number. Only the top-level guard catches it.
class ERunTimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace fp {

// Puts the floating-point unit into the calculators' configuration: 64-bit
// significand, round to nearest, no exception flag raised. Called at start-up
// and by the guard after every run-time error.
void ResetEnvironment();

Extended Add(Extended a, Extended b);
Extended Subtract(Extended a, Extended b);
Extended Multiply(Extended a, Extended b);
Extended Divide(Extended a, Extended b);

// Rounds to Double; a value outside the Double range is an overflow and
// nothing is stored by the caller.
Double StoreDouble(Extended value);

// x * 2^exponent, rounded once: beyond the range an overflow, below it a
// subnormal number or 0.
Extended ScaleByPowerOfTwo(Extended x, int exponent);

// The power function: powl under the checks, with 0^0 = 1 for every base,
// 0^positive = 0 and integral exponents exactly signed.
Extended PowerOf(Extended base, Extended exponent);

// base^(1/degree) for base >= 0: PowerOf with 1/degree, whose rounding is
// then made good, so the root is as accurate as a power. 1/degree is
// computed first and may overflow.
Extended RootOf(Extended base, Extended degree);

Extended Sqrt(Extended x);
Extended Cbrt(Extended x);
Extended Exp(Extended x);
Extended Exp10(Extended x);
Extended Ln(Extended x);
Extended Log10(Extended x);
Extended Sin(Extended radians);
Extended Cos(Extended radians);
Extended Tan(Extended radians);
Extended ArcSin(Extended x);
Extended ArcCos(Extended x);
Extended ArcTan(Extended x);
Extended Sinh(Extended x);
Extended Cosh(Extended x);
Extended Tanh(Extended x);
Extended ArSinh(Extended x);
Extended ArCosh(Extended x);
Extended ArTanh(Extended x);
Extended Fmod(Extended x, Extended y);

} // namespace fp
} // namespace vesk
