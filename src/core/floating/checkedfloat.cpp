#include "core/floating/checkedfloat.h"

#include <cfenv>
#include <cmath>
#include <cstdint>

namespace vesk::fp {

namespace {

// x87 control word: all exceptions masked (the flags are read, nothing
// traps), 64-bit significand, round to nearest.
constexpr std::uint16_t kControlWord = 0x037F;

constexpr int kCheckedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

[[noreturn]] void Fail(const char *message)
{
    throw ERunTimeError(message);
}

// Reports the flags raised by one plain operation. Invalid wins over
// division by zero, which wins over overflow.
void CheckFlags()
{
    const int raised = std::fetestexcept(kCheckedFlags);
    if (raised & FE_INVALID)
        Fail(kInvalidOperationMessage);
    if (raised & FE_DIVBYZERO)
        Fail(kDivisionByZeroMessage);
    if (raised & FE_OVERFLOW)
        Fail(kOverflowMessage);
}

// A NaN or an infinity that slipped past the flags (one can only come in as
// an operand, which never happens in the calculators) is still reported, so
// that neither can reach a display text or a stored field.
template <class T>
T CheckResult(T result)
{
    if (std::isnan(result))
        Fail(kInvalidOperationMessage);
    if (std::isinf(result))
        Fail(kOverflowMessage);
    return result;
}

// The operands are read through volatile objects after the flags are
// cleared and the result is written to one before they are read, so the
// compiler can neither fold the operation nor move it across the flag calls.
template <class Op>
Extended Checked(Extended a, Extended b, Op op)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile Extended left = a;
    volatile Extended right = b;
    volatile Extended result = op(left, right);
    CheckFlags();
    return CheckResult<Extended>(result);
}

// A library function is judged by its result: glibc raises the overflow
// flag for some results inside the range. pole says whether an infinite
// result comes from a pole of the function (a division by zero).
Extended Judged(Extended result, bool pole = false)
{
    if (std::isnan(result))
        Fail(kInvalidOperationMessage);
    if (std::isinf(result))
        Fail(pole ? kDivisionByZeroMessage : kOverflowMessage);
    return result;
}

bool IsIntegral(Extended x)
{
    return std::isfinite(x) && std::truncl(x) == x;
}

} // namespace

void ResetEnvironment()
{
    std::fesetenv(FE_DFL_ENV);
    const std::uint16_t controlWord = kControlWord;
    asm volatile("fldcw %0" : : "m"(controlWord));
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}

Extended Add(Extended a, Extended b)
{
    return Checked(a, b, [](Extended x, Extended y) { return x + y; });
}

Extended Subtract(Extended a, Extended b)
{
    return Checked(a, b, [](Extended x, Extended y) { return x - y; });
}

Extended Multiply(Extended a, Extended b)
{
    return Checked(a, b, [](Extended x, Extended y) { return x * y; });
}

Extended Divide(Extended a, Extended b)
{
    return Checked(a, b, [](Extended x, Extended y) { return x / y; });
}

Double StoreDouble(Extended value)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile Extended source = value;
    volatile Double stored = static_cast<Double>(source);
    CheckFlags();
    return CheckResult<Double>(stored);
}

Extended ScaleByPowerOfTwo(Extended x, int exponent)
{
    return Judged(std::ldexp(x, exponent));
}

Extended PowerOf(Extended base, Extended exponent)
{
    if (exponent == 0)
        return 1;
    if (std::isnan(base) || std::isnan(exponent))
        Fail(kInvalidOperationMessage);
    if (base == 0) {
        if (exponent > 0)
            return 0;
        Fail(kDivisionByZeroMessage);
    }
    if (base < 0 && !IsIntegral(exponent))
        Fail(kInvalidOperationMessage);
    // powl gives the exactly signed result for integral exponents of any
    // size; a result below the range comes back as a subnormal number or 0.
    return Judged(powl(base, exponent));
}

Extended RootOf(Extended base, Extended degree)
{
    const Extended reciprocal = Divide(1, degree);
    const Extended power = PowerOf(base, reciprocal);
    if (power == 0 || base == 1)
        return power;
    // 1/degree = reciprocal + tail, the tail exact to far below the last
    // place (fma gives the remainder of the division exactly). An error of
    // one part in 2^64 in the exponent would cost ln(base) / degree units in
    // the last place of the root, thousands for huge bases; base^tail =
    // 1 + tail * ln(base) restores them.
    const Extended tail = std::fma(-reciprocal, degree, Extended{1}) / degree;
    return Judged(power + power * (tail * logl(base)));
}

Extended Sqrt(Extended x)
{
    return Judged(sqrtl(x));
}

Extended Cbrt(Extended x)
{
    return Judged(cbrtl(x));
}

Extended Exp(Extended x)
{
    return Judged(expl(x));
}

Extended Exp10(Extended x)
{
    return Judged(exp10l(x));
}

Extended Ln(Extended x)
{
    return Judged(logl(x), x == 0);
}

Extended Log10(Extended x)
{
    return Judged(log10l(x), x == 0);
}

// glibc reduces huge arguments of the circular functions exactly; the
// hardware fsin would not.
Extended Sin(Extended radians)
{
    return Judged(sinl(radians));
}

Extended Cos(Extended radians)
{
    return Judged(cosl(radians));
}

Extended Tan(Extended radians)
{
    return Judged(tanl(radians));
}

Extended ArcSin(Extended x)
{
    return Judged(asinl(x));
}

Extended ArcCos(Extended x)
{
    return Judged(acosl(x));
}

Extended ArcTan(Extended x)
{
    return Judged(atanl(x));
}

Extended Sinh(Extended x)
{
    return Judged(sinhl(x));
}

Extended Cosh(Extended x)
{
    return Judged(coshl(x));
}

Extended Tanh(Extended x)
{
    return Judged(tanhl(x));
}

Extended ArSinh(Extended x)
{
    return Judged(asinhl(x));
}

Extended ArCosh(Extended x)
{
    return Judged(acoshl(x));
}

Extended ArTanh(Extended x)
{
    return Judged(atanhl(x), x == 1 || x == -1);
}

Extended Fmod(Extended x, Extended y)
{
    return Judged(fmodl(x, y));
}

} // namespace vesk::fp
