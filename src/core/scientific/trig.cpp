// sin, cos and tan in their circular, inverse, hyperbolic and inverse
// hyperbolic forms, the angle modes, and the Inv and Hyp switches.
//
// All functions are the C library's long double functions under the checked
// layer, which also judges their domains: arcsin and arccos of |x| > 1,
// arcosh of x < 1 and artanh of |x| > 1 are invalid operations, artanh of 1
// and -1 a division by zero, sinh and cosh overflow exactly where the true
// result leaves the Extended range. glibc reduces huge radian arguments
// exactly, so sin and cos of 2^63 and beyond are right and tan gives no error.
#include "core/scientific/scientificcore.h"

#include "core/floating/checkedfloat.h"
#include "core/display/numbertext.h"

#include <cmath>

namespace vesk {

using enum TSciKey;

namespace {

// The angle factors, each the Extended value nearest to the exact ratio.
// Derived by computing the ratio with 300-bit arithmetic (MPFR) from pi and
// rounding it once to the 64-bit significand; the test suite recomputes them.
constexpr Extended kPiOver180 = 0x8.efa351294e9c8aep-9L;  // 0,017453292519943295769...
constexpr Extended k180OverPi = 0xe.52ee0d31e0fbdc3p+2L;  // 57,295779513082320877...
constexpr Extended kPiOver200 = 0x8.0adfc90b938ce36p-9L;  // 0,015707963267948966192...
constexpr Extended k200OverPi = 0xf.ea5dd5c5a4a6112p+2L;  // 63,661977236758134309...

Extended CircularOfRadians(TTrigFunc func, Extended radians)
{
    switch (func) {
    case TTrigFunc::tfSin:
        return fp::Sin(radians);
    case TTrigFunc::tfCos:
        return fp::Cos(radians);
    case TTrigFunc::tfTan:
        break;
    }
    return fp::Tan(radians);
}

// sin, cos or tan of an angle counted in units of which fullTurn make a
// full turn (360 degrees, 400 grads). The angle is reduced exactly, first to
// the full turn (fmodl is exact), then to the nearest quarter turn (remquol
// is exact too and tells which quarter): a multiple of the quarter turn has
// an exact result, tan at an odd multiple being a division by zero. The rest,
// at most an eighth of a turn, is converted to radians by one multiplication
// by the factor, so the conversion costs a rounding of the small angle
// itself, not one of the whole angle: sin 180,0000001 keeps every digit. The
// quarter turns then come from the symmetries of sin and cos.
Extended CircularOfTurns(TTrigFunc func, Extended angle, Extended fullTurn, Extended toRadians)
{
    const Extended reduced = fp::Fmod(angle, fullTurn);
    const Extended quarterTurn = fullTurn / 4; // 90 or 100, exact
    int quotient = 0;
    const Extended rest = remquol(reduced, quarterTurn, &quotient);
    // quotient holds the low bits of the number of quarter turns.
    const int quadrant = (quotient % 4 + 4) % 4;
    if (rest == 0) {
        static constexpr Extended kSin[4] = {0, 1, 0, -1};
        static constexpr Extended kCos[4] = {1, 0, -1, 0};
        switch (func) {
        case TTrigFunc::tfSin:
            return kSin[quadrant];
        case TTrigFunc::tfCos:
            return kCos[quadrant];
        case TTrigFunc::tfTan:
            if (quadrant % 2 != 0)
                throw ERunTimeError(kDivisionByZeroMessage);
            return 0;
        }
    }
    const Extended radians = fp::Multiply(rest, toRadians);
    // sin(q + t) and cos(q + t) for q quarter turns and the rest t.
    const bool odd = quadrant % 2 != 0;
    switch (func) {
    case TTrigFunc::tfSin: {
        const Extended value = odd ? fp::Cos(radians) : fp::Sin(radians);
        return quadrant >= 2 ? -value : value;
    }
    case TTrigFunc::tfCos: {
        const Extended value = odd ? fp::Sin(radians) : fp::Cos(radians);
        return quadrant == 1 || quadrant == 2 ? -value : value;
    }
    case TTrigFunc::tfTan:
        break;
    }
    // tan(q + t) is tan t for an even q and -1/tan t for an odd one.
    const Extended tangent = fp::Tan(radians);
    return odd ? fp::Divide(-1, tangent) : tangent;
}

// sin, cos or tan of x in the angle mode.
Extended CircularOfAngle(TTrigFunc func, TAngleMode mode, Extended x)
{
    switch (mode) {
    case TAngleMode::amDegrees:
        return CircularOfTurns(func, x, 360, kPiOver180);
    case TAngleMode::amGrads:
        return CircularOfTurns(func, x, 400, kPiOver200);
    case TAngleMode::amRadians:
        break;
    }
    return CircularOfRadians(func, x);
}

// The inverse, hyperbolic and inverse hyperbolic forms, by function (sin,
// cos, tan), then Inv, Hyp, Inv and Hyp. The inverse circular functions give
// radians, which are turned into the angle mode.
Extended OtherForm(TTrigFunc func, TAngleMode mode, bool inv, bool hyp, Extended x)
{
    using Form = Extended (*)(Extended);
    static constexpr Form kForms[3][3] = {{fp::ArcSin, fp::Sinh, fp::ArSinh},
                                          {fp::ArcCos, fp::Cosh, fp::ArCosh},
                                          {fp::ArcTan, fp::Tanh, fp::ArTanh}};
    const int form = !inv ? 1 : hyp ? 2 : 0;
    const Extended result = kForms[static_cast<int>(func)][form](x);
    if (hyp || mode == TAngleMode::amRadians)
        return result;
    return fp::Multiply(result, mode == TAngleMode::amDegrees ? k180OverPi : k200OverPi);
}

constexpr TSciKey kTrigKeys[] = {skSin, skCos, skTan};

} // namespace

void ScientificCalculator::btnSinClick() { TrigKey(TTrigFunc::tfSin); }
void ScientificCalculator::btnCosClick() { TrigKey(TTrigFunc::tfCos); }
void ScientificCalculator::btnTanClick() { TrigKey(TTrigFunc::tfTan); }

void ScientificCalculator::TrigKey(TTrigFunc func)
{
    const TAngleMode mode = FAngleMode;
    const bool inv = FInvChecked;
    const bool hyp = FHypChecked;
    // The names by function, then by Inv and Hyp: sin, asin, sinh, asinh.
    static constexpr const char *kNames[3][4] = {
        {"sin", "asin", "sinh", "asinh"}, {"cos", "acos", "cosh", "acosh"}, {"tan", "atan", "tanh", "atanh"}};
    const int f = static_cast<int>(func);
    RunFunctionKey(kTrigKeys[f], kNames[f][(inv ? 1 : 0) + (hyp ? 2 : 0)], &ScientificCalculator::CalcTrig, func,
                   mode, inv, hyp);
    // One-shot switches: unchecked also when unused or the display was empty.
    UncheckInv();
    if (FHypChecked)
        SetHyp(false);
}

std::string ScientificCalculator::CalcTrig(const std::string &text, TTrigFunc func, TAngleMode mode,
                                           bool inv, bool hyp)
{
    if (!ReadDisplayValue(text))
        return {};
    const Extended x = FDisplayValue;
    FDisplayValue = inv || hyp ? OtherForm(func, mode, inv, hyp, x) : CircularOfAngle(func, mode, x);
    FHasComma = false;
    SetHighlight(kTrigKeys[static_cast<int>(func)]);
    return NumberToDisplayText(FDisplayValue);
}

// ---- Mode controls ---------------------------------------------------------
// Their caption colours follow their state (blue while selected or checked),
// which the view state reports directly; SetInv and SetHyp run the check
// boxes' click handling.

void ScientificCalculator::cbInvClick() { SetInv(!FInvChecked); }

void ScientificCalculator::cbHypClick() { SetHyp(!FHypChecked); }

void ScientificCalculator::rbDegreesClick() { FAngleMode = TAngleMode::amDegrees; }

void ScientificCalculator::rbRadiansClick() { FAngleMode = TAngleMode::amRadians; }

void ScientificCalculator::rbGradientsClick() { FAngleMode = TAngleMode::amGrads; }

} // namespace vesk
