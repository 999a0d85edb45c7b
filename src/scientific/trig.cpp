// sin, cos and tan in their circular, inverse, hyperbolic and inverse
// hyperbolic forms, the angle modes, and the Inv and Hyp switches.
//
// All functions are the C library's long double functions under the checked
// layer, which also judges their domains: arcsin and arccos of |x| > 1,
// arcosh of x < 1 and artanh of |x| > 1 are invalid operations, artanh of 1
// and -1 a division by zero, sinh and cosh overflow exactly where the true
// result leaves the Extended range. glibc reduces huge radian arguments
// exactly, so sin and cos of 2^63 and beyond are right and tan gives no error.
#include "scientific/scientificcore.h"

#include "display/checkedfloat.h"
#include "display/numbertext.h"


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
// full turn (360 degrees, 400 grads). The angle is reduced exactly to the
// full turn first (fmodl is exact); a multiple of the quarter turn then has
// an exact result, tan at an odd multiple being a division by zero. Other
// angles are converted to radians by one multiplication by the factor.
Extended CircularOfTurns(TTrigFunc func, Extended angle, Extended fullTurn, Extended toRadians)
{
    const Extended reduced = fp::Fmod(angle, fullTurn);
    const Extended quarterTurn = fullTurn / 4; // 90 or 100, exact
    // Tested with the exact remainder: a quotient could round to an integer
    // for an angle just beside a multiple.
    if (fp::Fmod(reduced, quarterTurn) == 0) {
        // reduced / quarterTurn is exactly one of -3 .. 3; bring it to 0 .. 3.
        const int quarters = static_cast<int>(reduced / quarterTurn);
        const int quadrant = (quarters % 4 + 4) % 4;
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
    return CircularOfRadians(func, fp::Multiply(reduced, toRadians));
}

} // namespace

void ScientificCalculator::btnSinClick() { TrigKey(TTrigFunc::tfSin); }
void ScientificCalculator::btnCosClick() { TrigKey(TTrigFunc::tfCos); }
void ScientificCalculator::btnTanClick() { TrigKey(TTrigFunc::tfTan); }

void ScientificCalculator::TrigKey(TTrigFunc func)
{
    const TAngleMode mode = FAngleMode;
    const bool inv = FInvChecked;
    const bool hyp = FHypChecked;
    const std::string text = FDisplayText;
    FDisplayText = CalcTrig(text, func, mode, inv, hyp);
    // One-shot switches: unchecked also when unused or the display was empty.
    if (FInvChecked)
        SetInv(false);
    if (FHypChecked)
        SetHyp(false);
}

std::string ScientificCalculator::CalcTrig(const std::string &text, TTrigFunc func, TAngleMode mode,
                                           bool inv, bool hyp)
{
    if (!ReadDisplayValue(text))
        return {};
    const Extended x = FDisplayValue;
    Extended result = 0;
    if (!inv && !hyp) {
        switch (mode) {
        case TAngleMode::amDegrees:
            result = CircularOfTurns(func, x, 360, kPiOver180);
            break;
        case TAngleMode::amGrads:
            result = CircularOfTurns(func, x, 400, kPiOver200);
            break;
        case TAngleMode::amRadians:
            result = CircularOfRadians(func, x);
            break;
        }
    } else if (inv && !hyp) {
        switch (func) {
        case TTrigFunc::tfSin:
            result = fp::ArcSin(x);
            break;
        case TTrigFunc::tfCos:
            result = fp::ArcCos(x);
            break;
        case TTrigFunc::tfTan:
            result = fp::ArcTan(x);
            break;
        }
        if (mode == TAngleMode::amDegrees)
            result = fp::Multiply(result, k180OverPi);
        else if (mode == TAngleMode::amGrads)
            result = fp::Multiply(result, k200OverPi);
    } else if (!inv && hyp) {
        switch (func) {
        case TTrigFunc::tfSin:
            result = fp::Sinh(x);
            break;
        case TTrigFunc::tfCos:
            result = fp::Cosh(x);
            break;
        case TTrigFunc::tfTan:
            result = fp::Tanh(x);
            break;
        }
    } else {
        switch (func) {
        case TTrigFunc::tfSin:
            result = fp::ArSinh(x);
            break;
        case TTrigFunc::tfCos:
            result = fp::ArCosh(x);
            break;
        case TTrigFunc::tfTan:
            result = fp::ArTanh(x);
            break;
        }
    }
    FDisplayValue = result;
    FHasComma = false;
    switch (func) {
    case TTrigFunc::tfSin:
        FHighlightKey = skSin;
        break;
    case TTrigFunc::tfCos:
        FHighlightKey = skCos;
        break;
    case TTrigFunc::tfTan:
        FHighlightKey = skTan;
        break;
    }
    RefreshKeyHighlight();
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
