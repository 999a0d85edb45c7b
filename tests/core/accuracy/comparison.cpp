/*
 * Measures the calculator's keys against exact results computed with MPFR and tallies, per row of
 * key and angle mode, how each result was shown. Each Compare function drives a SciRun through key
 * scripts: it clears, enters an argument (often parked in memory with MS and recalled with MR),
 * presses the key, then reads the argument back from the display, so the reference works on the
 * value the calculator holds rather than on the script. A reference closure turns that value into
 * an Expected, either an exact MPFR value or the box a refusal must raise. Judge sorts each
 * Outcome into refusals, values, wrong texts, wrong outcomes and near-edge results, and keeps the
 * largest error in ulps. ReferenceText renders an exact value as the display would, and the
 * near-edge tests compare its texts a few ulps either side of the exact result.
 */
#include "core/accuracy/comparison.h"

#include "core/accuracy/arguments.h"
#include "core/display/numbertext.h"
#include "core/keyscript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <iterator>

namespace vesk::accuracy {

using vesk::testing::ErrorBox;
using vesk::testing::InfoBox;
using vesk::testing::RunTimeBox;
using vesk::testing::SciRun;

namespace {

// The significand width of the x87 extended format: a value of MPFR exponent e lies in [2^(e-1),
// 2^e), so its ulp is 2^(e-64).
constexpr mpfr_prec_t kExtendedBits = 64;
constexpr mpfr_exp_t kMaxExponent = 16384;        // Extended values are below 2^16384
constexpr mpfr_exp_t kMinNormalExponent = -16381; // 2^-16382 has MPFR exponent -16381
// Only the first five failure messages per row are kept; the counts go on past them.
constexpr std::size_t kFailuresKept = 5;

// The unit in the last place of Extended at a value of MPFR exponent e.
void SetUnit(mpfr_ptr unit, mpfr_exp_t e)
{
    // Below the normal range the ulp stops shrinking, so the exponent is clamped: every subnormal
    // gets 2^(-16381-64) = 2^-16445. Example: 1 has MPFR exponent 1, giving 2^-63, the gap between
    // 1 and the next Extended.
    mpfr_set_ui_2exp(unit, 1, std::max(e, kMinNormalExponent) - kExtendedBits, MPFR_RNDN);
}

} // namespace

// ---- The display's text of an exact value ---------------------------------

std::string ReferenceText(mpfr_srcptr value)
{
    if (mpfr_zero_p(value))
        return "0";
    mpfr_exp_t e = 0;
    // Eighteen digits give the sixteenth digit, which decides the rounding to fifteen, plus two
    // more; mpfr_get_str puts a leading '-' on negatives and returns no decimal point, the point's
    // place being carried in e.
    char *raw = mpfr_get_str(nullptr, &e, 10, 18, value, MPFR_RNDN);
    std::string digits = raw;
    mpfr_free_str(raw);
    const bool negative = digits[0] == '-';
    if (negative)
        digits.erase(0, 1);
    // value = 0.d1 d2 ... d18 * 10^e; round half up to 15 digits.
    std::string kept = digits.substr(0, 15);
    // Half up on the sixteenth digit. Example: 2/3 gives "666666666666666667" with e = 0; the
    // sixteenth digit is '6', so the fifteenth becomes '7' and the text is "0,666666666666667".
    if (digits[15] >= '5') {
        int i = 14;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        // A carry through all nines, as in 0.999999999999999999, leaves "1" one decade higher.
        if (i < 0) {
            kept = "1";
            ++e;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    // Trailing zeros go, but one digit always stays.
    while (kept.size() > 1 && kept.back() == '0')
        kept.pop_back();
    std::string text = negative ? "-" : "";
    // Fixed form covers values from 0,0001 up to 15 integer digits; outside it the first digit
    // stands before the comma and the exponent is e - 1, so 1.5e20 (e = 21) reads "1,5E20".
    if (e > 15 || e < -3) {
        text += kept[0];
        if (kept.size() > 1)
            text += "," + kept.substr(1);
        text += "E" + std::to_string(e - 1);
    } else if (e <= 0) {
        // Leading zeros for a value below 1: 0.05 has e = -1 and kept "5", giving "0,05".
        text += "0," + std::string(static_cast<std::size_t>(-e), '0') + kept;
    } else {
        const auto whole = static_cast<std::size_t>(e);
        // An integer shorter than its magnitude is padded: 1200 has kept "12" and e = 4.
        if (kept.size() <= whole) {
            text += kept + std::string(whole - kept.size(), '0');
        } else {
            // The comma falls after e digits: 12.5 has kept "125", e = 2, giving "12,5".
            text += kept.substr(0, whole) + "," + kept.substr(whole);
        }
    }
    return text;
}

double UlpError(long double computed, mpfr_srcptr exact)
{
    // The difference is taken with extra bits so that the subtraction adds no error comparable to
    // an ulp.
    Mp difference(kPrecision + kExtendedBits);
    mpfr_set_ld(difference, computed, MPFR_RNDN);
    mpfr_sub(difference, difference, exact, MPFR_RNDN);
    if (mpfr_zero_p(difference))
        return 0;
    Mp unit;
    // The unit comes from the exact value's exponent, not the computed one's; an exact zero takes
    // the subnormal unit. Example: computed 1 + 2^-63 against exact 1 gives 1 ulp.
    SetUnit(unit, mpfr_zero_p(exact) ? kMinNormalExponent : mpfr_get_exp(exact));
    mpfr_div(difference, difference, unit, MPFR_RNDN);
    // Rounded up, so that a reported error is never below the true one.
    return std::fabs(mpfr_get_d(difference, MPFR_RNDU));
}

namespace {

// Half a unit above the largest Extended: 2^16384 - 2^16319. A result from
// there on rounds to infinity.
void OverflowEdge(mpfr_ptr edge)
{
    // 2^16384 less half an ulp of the largest Extended, whose ulp is 2^(16384-64) = 2^16320.
    mpfr_set_ui_2exp(edge, 1, kMaxExponent, MPFR_RNDN);
    Mp half;
    mpfr_set_ui_2exp(half, 1, kMaxExponent - kExtendedBits - 1, MPFR_RNDN);
    mpfr_sub(edge, edge, half, MPFR_RNDN);
}

} // namespace

bool BeyondExtended(mpfr_srcptr v)
{
    if (mpfr_inf_p(v))
        return true;
    // An MPFR exponent below 16384 means |v| < 2^16383, far below the edge, so only the top binade
    // needs the comparison.
    if (mpfr_zero_p(v) || mpfr_get_exp(v) < kMaxExponent)
        return false;
    Mp edge;
    OverflowEdge(edge);
    // A value exactly on the edge counts as beyond.
    return mpfr_cmpabs(v, edge) >= 0;
}

// ---- The exact roots of a quadratic equation --------------------------------

void SolveExactly(long double a, long double b, long double c, ExactQuadratic &roots)
{
    // The squares and the product are exact at 256 bits; the difference is
    // rounded once, so its sign is exact.
    Mp ma, mb, mc, d, product;
    mpfr_set_ld(ma, a, MPFR_RNDN);
    mpfr_set_ld(mb, b, MPFR_RNDN);
    mpfr_set_ld(mc, c, MPFR_RNDN);
    mpfr_sqr(d, mb, MPFR_RNDN);
    mpfr_mul(product, ma, mc, MPFR_RNDN);
    mpfr_mul_2ui(product, product, 2, MPFR_RNDN);
    mpfr_sub(d, d, product, MPFR_RNDN);
    // A negative sign ends the work: x1 and x2 are then left as they were.
    roots.discriminantSign = mpfr_sgn(d.v);
    if (roots.discriminantSign < 0)
        return;
    // q = -(B + sign(B) sqrt(D)) / 2 adds numbers of one sign; the roots are
    // q/A and C/q, which are (-B + sqrt(D))/2A and (-B - sqrt(D))/2A.
    Mp q;
    mpfr_sqrt(q, d, MPFR_RNDN);
    // The sign bit of mb, not a comparison, decides, so that B and sign(B)·sqrt(D) add as
    // magnitudes without cancellation.
    if (mpfr_signbit(mb))
        mpfr_sub(q, mb, q, MPFR_RNDN);
    else
        mpfr_add(q, mb, q, MPFR_RNDN);
    // With the sum divided by -2, q has the opposite sign to B. Example: A = 1, B = -3, C = 2
    // gives D = 1 and q = (-3 - 1) / -2 = 2.
    mpfr_div_si(q, q, -2, MPFR_RNDN);
    if (mpfr_zero_p(q)) { // B = 0 and C = 0
        mpfr_set_zero(roots.x1, 1);
        mpfr_set_zero(roots.x2, 1);
        return;
    }
    Mp qOverA, cOverQ;
    // Continuing the example: q/A = 2 and C/q = 1.
    mpfr_div(qOverA, q, ma, MPFR_RNDN);
    mpfr_div(cOverQ, mc, q, MPFR_RNDN);
    const bool negativeB = b < 0;
    // For B < 0 q/A is (-B + sqrt D)/2A and goes to x1; for B > 0 that root is C/q. With D = 0
    // both slots take q/A. In the example x1 = 2 and x2 = 1.
    mpfr_set(roots.x1, roots.discriminantSign == 0 || negativeB ? qOverA : cOverQ, MPFR_RNDN);
    mpfr_set(roots.x2, roots.discriminantSign != 0 && negativeB ? cOverQ : qOverA, MPFR_RNDN);
}

namespace {

// ---- Expected outcomes -----------------------------------------------------

enum class Kind { Value, NegativeBox, DivisionBox, Invalid, DivisionByZero, Message };

// Kind defaults to Value; the value matters only then, and the message only for Kind::Message.
struct Expected {
    Kind kind = Kind::Value;
    Mp value;
    std::string message; // the box of Kind::Message, as BoxLines writes it
};

// The exact box text each refusal must raise; Judge calls this only for the refusal kinds, so
// Value's empty string is never compared.
std::string BoxFor(const Expected &expected)
{
    switch (expected.kind) {
    case Kind::NegativeBox:
        return ErrorBox("Negative number!");
    case Kind::DivisionBox:
        return ErrorBox("Division by zero is not permitted!");
    case Kind::Invalid:
        return RunTimeBox("Invalid floating point operation.");
    case Kind::DivisionByZero:
        return RunTimeBox("Floating point division by zero.");
    case Kind::Message:
        return expected.message;
    case Kind::Value:
        break;
    }
    return {};
}

// What the window did with one argument.
struct Outcome {
    // Judge reads the text when no box was raised, and otherwise the boxes and the value.
    std::string text;               // the display
    std::vector<std::string> boxes; // as BoxLines writes them
    long double value = 0;          // the computed value, when there is one
};

// A failure reads "argument -> what was shown, want what was due", showing the first box when
// there is one.
void Fail(KeyTally &tally, const std::string &argument, const Outcome &outcome, const std::string &want)
{
    if (tally.failures.size() < kFailuresKept)
        tally.failures.push_back(argument + " -> " + (outcome.boxes.empty() ? outcome.text : outcome.boxes[0]) +
                                 ", want " + want);
}

// How far an exact result near a rounding edge lies from the edge, in units
// in the last place: the texts of v - d and v + d are the same for every d
// below the distance and differ beyond it. Found by halving [0, 2] (the
// texts of v - 2 and v + 2 units differ); the lower end is returned, so that
// a result is never taken for farther from the edge than it is.
double EdgeDistance(mpfr_srcptr v)
{
    // Precondition, met by Judge: the texts at 2 ulp either side of v differ, so the edge lies
    // inside [0, 2].
    Mp unit;
    SetUnit(unit, mpfr_get_exp(v));
    double same = 0;
    double different = 2;
    // 24 halvings narrow the interval to 2·2^-24, about 1.2e-7 ulp.
    for (int step = 0; step < 24; ++step) {
        const double d = (same + different) / 2;
        Mp offset, below, above;
        mpfr_mul_d(offset, unit, d, MPFR_RNDN);
        mpfr_sub(below, v, offset, MPFR_RNDN);
        mpfr_add(above, v, offset, MPFR_RNDN);
        (ReferenceText(below) == ReferenceText(above) ? same : different) = d;
    }
    return same;
}

// Judges one outcome against the exact result and counts it.
void Judge(KeyTally &tally, const std::string &argument, const Expected &expected, const Outcome &outcome)
{
    // A refusal is right only when exactly one box was raised and it matches the expected box word
    // for word.
    if (expected.kind != Kind::Value) {
        const std::string want = BoxFor(expected);
        if (outcome.boxes.size() == 1 && outcome.boxes[0] == want) {
            ++tally.refusals;
        } else {
            ++tally.wrongOutcomes;
            Fail(tally, argument, outcome, want);
        }
        return;
    }
    // The overflow box is judged by its text alone, since no value comes with it.
    const std::string overflow = RunTimeBox("Floating point overflow.");
    const bool overflowShown = outcome.boxes.size() == 1 && outcome.boxes[0] == overflow;
    const mpfr_srcptr v = expected.value;
    // Only the top binade can hold a result this close to the edge.
    if (overflowShown && !mpfr_inf_p(v) && !mpfr_zero_p(v) && mpfr_get_exp(v) == kMaxExponent) {
        // Within a unit of the overflow edge either outcome is right.
        Mp distance, magnitude, unit;
        OverflowEdge(distance);
        mpfr_abs(magnitude, v, MPFR_RNDN);
        mpfr_sub(distance, distance, magnitude, MPFR_RNDN);
        SetUnit(unit, kMaxExponent);
        // A result within one ulp of the edge counts as a refusal whether the value or the box was
        // shown.
        if (mpfr_cmpabs(distance, unit) <= 0) {
            ++tally.refusals;
            return;
        }
    }
    // Past the edge the only right outcome is the overflow box.
    if (BeyondExtended(v)) {
        if (overflowShown) {
            ++tally.refusals;
        } else {
            ++tally.wrongOutcomes;
            Fail(tally, argument, outcome, overflow);
        }
        return;
    }
    const std::string want = ReferenceText(v);
    // A value was due, so any box is wrong.
    if (!outcome.boxes.empty()) {
        ++tally.wrongOutcomes;
        Fail(tally, argument, outcome, want);
        return;
    }
    ++tally.values;
    // The largest error of the row grows with every value, whatever its text.
    tally.maxUlp = std::max(tally.maxUlp, UlpError(outcome.value, v));
    if (mpfr_zero_p(v) || mpfr_get_exp(v) < kMinNormalExponent) {
        // Zero, or below the normal range where the format keeps fewer digits
        // than the display shows: the error in units is the measure.
        return;
    }
    // The texts at 2 ulp either side of the exact result tell whether a rounding edge lies within
    // reach of a computed result.
    Mp unit, below, above;
    SetUnit(unit, mpfr_get_exp(v));
    mpfr_mul_2ui(unit, unit, 1, MPFR_RNDN);
    mpfr_sub(below, v, unit, MPFR_RNDN);
    mpfr_add(above, v, unit, MPFR_RNDN);
    const std::string low = ReferenceText(below);
    const std::string high = ReferenceText(above);
    // Texts that differ make a near-edge result, and its distance to the edge is recorded for the
    // bound check.
    if (low != high) {
        ++tally.nearEdge;
        tally.edgeDistances.push_back(EdgeDistance(v));
        // Showing the text on the other side of the edge is allowed and counted; any other text is
        // wrong.
        if (outcome.text != want && (outcome.text == low || outcome.text == high))
            ++tally.nearEdgeOther;
        else if (outcome.text != want) {
            ++tally.wrongTexts;
            Fail(tally, argument, outcome, want);
        }
    } else if (outcome.text != want) {
        ++tally.wrongTexts;
        Fail(tally, argument, outcome, want);
    }
}

// The display, the boxes and the value read after the keys; the caller supplies the value, since
// which register holds it depends on the key.
Outcome OutcomeOf(const SciRun &run, long double value)
{
    return {run.Display(), run.BoxLines(), value};
}

// ---- References of the unary keys -----------------------------------------

using Reference = std::function<void(Expected &, long double)>;
using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// The argument is converted to MPFR and the function is rounded once into e.value.
Reference Plain(MpfrUnary f)
{
    return [f](Expected &e, long double x) {
        Mp arg;
        mpfr_set_ld(arg, x, MPFR_RNDN);
        f(e.value, arg, MPFR_RNDN);
    };
}

// A function defined for x > 0 (or x >= 0), a box below.
Reference Positive(MpfrUnary f, bool zeroAllowed, Kind below)
{
    // zeroAllowed separates sqrt, defined at 0, from the logarithms, which refuse it with the same
    // box as for negatives.
    return [=](Expected &e, long double x) {
        if (x < 0 || (x == 0 && !zeroAllowed))
            e.kind = below;
        else
            Plain(f)(e, x);
    };
}

// sin, cos or tan of an angle in a mode counting fullTurn units to the turn:
// the exact function of the exact angle.
Reference Circular(MpfrUnary f, int which, unsigned fullTurn)
{
    return [=](Expected &e, long double x) {
        Mp arg, reduced, rest;
        mpfr_set_ld(arg, x, MPFR_RNDN);
        // The remainder takes the sign of the angle, so -90 degrees stays -90.
        mpfr_fmod_ui(reduced, arg, fullTurn, MPFR_RNDN); // exact
        mpfr_fmod_ui(rest, reduced, fullTurn / 4, MPFR_RNDN);
        // On a multiple of a quarter turn the exact value comes from the tables. Example: 450 Deg
        // reduces to 90, quotient 1, quadrant 1: sin 1, cos 0, tan refused with the division box.
        // For -90 Deg the quotient -1 maps to quadrant 3, so sin is -1.
        if (mpfr_zero_p(rest)) {
            mpfr_div_ui(rest, reduced, fullTurn / 4, MPFR_RNDN);
            const long quadrant = ((mpfr_get_si(rest, MPFR_RNDN) % 4) + 4) % 4;
            static constexpr int kSin[4] = {0, 1, 0, -1};
            static constexpr int kCos[4] = {1, 0, -1, 0};
            if (which == 0)
                mpfr_set_si(e.value, kSin[quadrant], MPFR_RNDN);
            else if (which == 1)
                mpfr_set_si(e.value, kCos[quadrant], MPFR_RNDN);
            else if (quadrant % 2 != 0)
                e.kind = Kind::DivisionByZero;
            else
                mpfr_set_si(e.value, 0, MPFR_RNDN);
            return;
        }
        // Elsewhere the angle is converted to radians with extra bits, as pi·reduced/(fullTurn/2):
        // 30 Deg gives pi/6.
        Mp radians(kPrecision + 64);
        mpfr_const_pi(radians, MPFR_RNDN);
        mpfr_mul(radians, radians, reduced, MPFR_RNDN);
        mpfr_div_ui(radians, radians, fullTurn / 2, MPFR_RNDN);
        f(e.value, radians, MPFR_RNDN);
    };
}

// arcsin, arccos or arctan, the angle given in units of which fullTurn make
// a full turn (0 for radians).
Reference InverseCircular(MpfrUnary f, bool bounded, unsigned fullTurn)
{
    return [=](Expected &e, long double x) {
        // arcsin and arccos refuse arguments outside [-1, 1]; arctan takes any argument.
        if (bounded && (x > 1 || x < -1)) {
            e.kind = Kind::Invalid;
            return;
        }
        Mp arg;
        mpfr_set_ld(arg, x, MPFR_RNDN);
        if (fullTurn == 0) {
            f(e.value, arg, MPFR_RNDN);
            return;
        }
        Mp angle(kPrecision + 64), pi(kPrecision + 64);
        f(angle, arg, MPFR_RNDN);
        mpfr_const_pi(pi, MPFR_RNDN);
        // Radians times half a turn over pi: arcsin 1 in Deg gives (pi/2)·180/pi = 90.
        mpfr_mul_ui(angle, angle, fullTurn / 2, MPFR_RNDN);
        mpfr_div(e.value, angle, pi, MPFR_RNDN);
    };
}

// A row of the unary comparison: name and mode as the Bounds table names them, keys the script
// pressed after the argument.
struct FunctionKey {
    const char *name;
    const char *mode;   // "Deg", "Rad" or "Grad"
    const char *keys;   // the switches and the key
    bool readsMode;     // whether the mode matters to the key
    Reference reference;
};

// The order matters: CompareFunctionKeys uses each entry's index as its row and, for keys that
// ignore the mode, to pick the mode they run in.
std::vector<FunctionKey> FunctionKeys()
{
    return {
        {"square root", "", "sqrt", false, Positive(mpfr_sqrt, true, Kind::NegativeBox)},
        {"1/x", "", "1/x", false,
         [](Expected &e, long double x) {
             // Zero gets the division box, not a value.
             if (x == 0) {
                 e.kind = Kind::DivisionBox;
                 return;
             }
             Mp arg;
             mpfr_set_ld(arg, x, MPFR_RNDN);
             mpfr_ui_div(e.value, 1, arg, MPFR_RNDN);
         }},
        {"x^2", "", "x^2", false, Plain(mpfr_sqr)},
        {"square root by Inv x^2", "", "Inv x^2", false, Positive(mpfr_sqrt, true, Kind::NegativeBox)},
        {"x^3", "", "x^3", false,
         [](Expected &e, long double x) {
             // x^3 has its own closure: mpfr_pow_ui with exponent 3 instead of a function of one
             // argument.
             Mp arg;
             mpfr_set_ld(arg, x, MPFR_RNDN);
             mpfr_pow_ui(e.value, arg, 3, MPFR_RNDN);
         }},
        {"cube root", "", "Inv x^3", false, Plain(mpfr_cbrt)},
        {"e^x", "", "e^x", false, Plain(mpfr_exp)},
        {"Ln", "", "Ln", false, Positive(mpfr_log, false, Kind::NegativeBox)},
        {"e^x by Inv Ln", "", "Inv Ln", false, Plain(mpfr_exp)},
        {"Lg", "", "Lg", false, Positive(mpfr_log10, false, Kind::NegativeBox)},
        {"10^x by Inv Lg", "", "Inv Lg", false, Plain(mpfr_exp10)},
        {"sin", "Deg", "sin", true, Circular(mpfr_sin, 0, 360)},
        {"sin", "Rad", "sin", true, Plain(mpfr_sin)},
        {"sin", "Grad", "sin", true, Circular(mpfr_sin, 0, 400)},
        {"cos", "Deg", "cos", true, Circular(mpfr_cos, 1, 360)},
        {"cos", "Rad", "cos", true, Plain(mpfr_cos)},
        {"cos", "Grad", "cos", true, Circular(mpfr_cos, 1, 400)},
        {"tan", "Deg", "tan", true, Circular(mpfr_tan, 2, 360)},
        {"tan", "Rad", "tan", true, Plain(mpfr_tan)},
        {"tan", "Grad", "tan", true, Circular(mpfr_tan, 2, 400)},
        {"arcsin", "Deg", "Inv sin", true, InverseCircular(mpfr_asin, true, 360)},
        {"arcsin", "Rad", "Inv sin", true, InverseCircular(mpfr_asin, true, 0)},
        {"arcsin", "Grad", "Inv sin", true, InverseCircular(mpfr_asin, true, 400)},
        {"arccos", "Deg", "Inv cos", true, InverseCircular(mpfr_acos, true, 360)},
        {"arccos", "Rad", "Inv cos", true, InverseCircular(mpfr_acos, true, 0)},
        {"arccos", "Grad", "Inv cos", true, InverseCircular(mpfr_acos, true, 400)},
        {"arctan", "Deg", "Inv tan", true, InverseCircular(mpfr_atan, false, 360)},
        {"arctan", "Rad", "Inv tan", true, InverseCircular(mpfr_atan, false, 0)},
        {"arctan", "Grad", "Inv tan", true, InverseCircular(mpfr_atan, false, 400)},
        // The hyperbolic forms ignore the angle mode; each runs in another.
        {"sinh", "", "Hyp sin", false, Plain(mpfr_sinh)},
        {"cosh", "", "Hyp cos", false, Plain(mpfr_cosh)},
        {"tanh", "", "Hyp tan", false, Plain(mpfr_tanh)},
        {"arsinh", "", "Inv Hyp sin", false, Plain(mpfr_asinh)},
        {"arcosh", "", "Inv Hyp cos", false,
         [](Expected &e, long double x) {
             // arcosh refuses every argument below 1.
             if (x < 1)
                 e.kind = Kind::Invalid;
             else
                 Plain(mpfr_acosh)(e, x);
         }},
        {"artanh", "", "Inv Hyp tan", false,
         [](Expected &e, long double x) {
             // Outside [-1, 1] the operation is invalid; at ±1 the result is infinite and raises
             // the division box instead.
             if (x > 1 || x < -1)
                 e.kind = Kind::Invalid;
             else if (x == 1 || x == -1)
                 e.kind = Kind::DivisionByZero;
             else
                 Plain(mpfr_atanh)(e, x);
         }},
    };
}

// ---- Running the keys ------------------------------------------------------

// Puts an argument on the display of a cleared calculation; false when the
// script gave no number.
bool Enter(SciRun &run, const Argument &arg)
{
    // Clear first, so that no earlier operation or operand carries into this argument.
    run.Keys("Clear");
    run.Keys(arg.script);
    // A script that leaves an empty display or raises a box is skipped, and its box is cleared so
    // it cannot be judged with the next key.
    if (run.Display().empty() || !run.dialogs.boxes.empty()) {
        run.dialogs.boxes.clear();
        return false;
    }
    return true;
}

// Inv and Hyp toggle, so each is pressed only when its state differs from the one wanted.
void SetSwitches(SciRun &run, bool inv, bool hyp)
{
    if (run.calc.InvChecked() != inv)
        run.Key("Inv");
    if (run.calc.HypChecked() != hyp)
        run.Key("Hyp");
}

// The set letter names the argument set the row is drawn from.
KeyTally NewTally(std::string name, std::string mode, std::string keys, std::string set)
{
    KeyTally tally;
    tally.name = std::move(name);
    tally.mode = std::move(mode);
    tally.keys = std::move(keys);
    tally.set = std::move(set);
    return tally;
}

} // namespace

// ---- The comparisons -------------------------------------------------------

std::vector<KeyTally> CompareFunctionKeys()
{
    // One tally per function key, in the same order, so keys[k] writes into tallies[k].
    const std::vector<FunctionKey> keys = FunctionKeys();
    const std::vector<Argument> args = UnaryArguments();
    std::vector<KeyTally> tallies;
    for (const FunctionKey &key : keys)
        tallies.push_back(NewTally(key.name, key.mode, key.keys, "U"));

    SciRun run;
    for (const Argument &arg : args) {
        // A short argument is typed once and kept in memory; a long one is typed again before each
        // key, since the memory copy would keep only the displayed digits.
        if (!arg.typedOut) {
            if (!Enter(run, arg))
                continue;
            run.Keys("MS");
        }
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const FunctionKey &key = keys[k];
            // Both switches off before each key; scripts such as "Inv Hyp sin" press them
            // themselves.
            SetSwitches(run, false, false);
            // Keys that ignore the angle mode run in each mode in turn.
            run.Key(key.readsMode ? key.mode : (k % 3 == 0 ? "Deg" : k % 3 == 1 ? "Rad" : "Grad"));
            if (arg.typedOut)
                run.Keys("Clear " + arg.script);
            else
                run.Keys("MR");
            // The reference gets the value read back from the display, not the one the script
            // spelled.
            const std::string argumentText = run.Display();
            const long double x = DisplayTextToNumber(argumentText);
            // Boxes from entering the argument are dropped, so only the key's own boxes are
            // judged.
            run.dialogs.boxes.clear();
            run.Keys(key.keys);

            Expected expected;
            key.reference(expected, x);
            Judge(tallies[k], argumentText, expected, OutcomeOf(run, run.calc.DisplayValue()));
            // Cleared again so nothing carries into the next key.
            run.dialogs.boxes.clear();
        }
    }
    return tallies;
}

std::vector<KeyTally> CompareFactorial()
{
    // Each n from 0 to 1754 runs in a fresh window and is judged against the exact n!.
    KeyTally tally = NewTally("n!", "", "n!", "N");
    for (unsigned n = 0; n <= 1754; ++n) {
        SciRun run;
        run.Keys(Spaced(std::to_string(n)) + " n!");
        Expected expected;
        mpfr_fac_ui(expected.value, n, MPFR_RNDN);
        Judge(tally, std::to_string(n), expected, OutcomeOf(run, run.calc.DisplayValue()));
    }
    // Arguments of 1755 and more, two of them built with x^y, are all judged against infinity, so
    // the overflow box is due.
    for (const char *big : {"1755", "1756", "10 x^y 20 =", "10 x^y 4000 ="}) {
        SciRun run;
        run.Keys(big);
        run.Keys("n!");
        Expected expected;
        mpfr_set_inf(expected.value, 1);
        // No value is expected, so 0 is passed as the computed value.
        Judge(tally, big, expected, OutcomeOf(run, 0));
    }
    return {tally};
}

namespace {

using Reference2 = std::function<void(Expected &, long double, long double)>;

struct OperatorKey {
    const char *name;
    const char *keys; // pressed between the two numbers
    const char *set;
    Reference2 reference;
};

bool IsIntegral(long double y) { return std::truncl(y) == y; }

// |x|^(1/y) with the sign given, for x != 0.
void Root(Expected &e, long double x, long double y, bool negative)
{
    // 1/y is formed with twice the default bits before the power, to keep its rounding far below
    // the error measured.
    Mp base, degree(2 * kPrecision);
    mpfr_set_ld(base, std::fabs(x), MPFR_RNDN);
    mpfr_set_ld(degree, y, MPFR_RNDN);
    mpfr_ui_div(degree, 1, degree, MPFR_RNDN);
    mpfr_pow(e.value, base, degree, MPFR_RNDN);
    // An odd root of a negative base: -8 with y = 3 gives 8^(1/3) = 2, negated to -2.
    if (negative)
        mpfr_neg(e.value, e.value, MPFR_RNDN);
}

// The decimal an operand of + - X / stands for: the shortest decimal that
// reads back as the stored value, or below the normal range the exact
// binary value.
void SetDecimalOperand(mpfr_ptr operand, long double x)
{
    // A subnormal keeps fewer bits than the shortest decimal can stand for, so its exact binary
    // value is used.
    if (std::fpclassify(x) == FP_SUBNORMAL) {
        mpfr_set_ld(operand, x, MPFR_RNDN);
        return;
    }
    char text[64];
    // std::to_chars writes the shortest text that reads back as x, leaving one byte for the
    // terminator it does not add.
    const auto end = std::to_chars(text, text + sizeof text - 1, x, std::chars_format::scientific).ptr;
    *end = '\0';
    mpfr_set_str(operand, text, 10, MPFR_RNDN);
}

std::vector<OperatorKey> OperatorKeys()
{
    using MpfrBinary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
    // For x^y the operands are the exact binary values.
    auto exact = [](MpfrBinary f) {
        return [f](Expected &e, long double x, long double y) {
            Mp a, b;
            mpfr_set_ld(a, x, MPFR_RNDN);
            mpfr_set_ld(b, y, MPFR_RNDN);
            f(e.value, a, b, MPFR_RNDN);
        };
    };
    // + - X / work on the operands' decimals (at 256 bits, far closer than
    // the 64 bits measured).
    auto decimal = [](MpfrBinary f) {
        // The reference of + - X / starts from the decimals the operands stand for, not from their
        // binary values.
        return [f](Expected &e, long double x, long double y) {
            Mp a, b;
            SetDecimalOperand(a, x);
            SetDecimalOperand(b, y);
            f(e.value, a, b, MPFR_RNDN);
        };
    };
    return {
        {"+", "+", "P", decimal(mpfr_add)},
        {"-", "-", "P", decimal(mpfr_sub)},
        {"X", "X", "P", decimal(mpfr_mul)},
        {"/", "/", "P",
         [decimal](Expected &e, long double x, long double y) {
             // Zero as divisor gets the division box.
             if (y == 0)
                 e.kind = Kind::DivisionBox;
             else
                 decimal(mpfr_div)(e, x, y);
         }},
        {"x^y", "x^y", "W",
         [exact](Expected &e, long double x, long double y) {
             // y = 0 gives 1 even for x = 0; otherwise a zero base gives 0 for positive y and the
             // division box for negative y.
             if (y == 0)
                 mpfr_set_ui(e.value, 1, MPFR_RNDN);
             else if (x == 0 && y > 0)
                 mpfr_set_ui(e.value, 0, MPFR_RNDN);
             else if (x == 0)
                 e.kind = Kind::DivisionByZero;
             else if (x < 0 && !IsIntegral(y))
                 e.kind = Kind::Invalid;
             else
                 exact(mpfr_pow)(e, x, y);
         }},
        {"y-th root by Inv x^y", "Inv x^y", "R",
         [](Expected &e, long double x, long double y) {
             // A zero degree gets the division box, before the base is looked at.
             if (y == 0) {
                 e.kind = Kind::DivisionBox;
             } else if (x == 0) {
                 if (y > 0)
                     mpfr_set_ui(e.value, 0, MPFR_RNDN);
                 else
                     e.kind = Kind::DivisionByZero;
             } else if (x > 0) {
                 Root(e, x, y, false);
             } else if (std::fmod(y, 2.0L) == 0) {
                 e.kind = Kind::Message;
                 e.message = ErrorBox("Negative base and even exponent!");
             } else if (!IsIntegral(y)) {
                 e.kind = Kind::Message;
                 e.message = ErrorBox("Negative base and fractional exponent!");
             } else {
                 Root(e, x, y, true);
             }
         }},
    };
}

} // namespace

std::vector<KeyTally> CompareOperatorKeys()
{
    const std::vector<OperatorKey> keys = OperatorKeys();
    std::vector<KeyTally> tallies;
    SciRun run;
    for (const OperatorKey &key : keys) {
        // The row's key text reads as "x + y =".
        KeyTally tally = NewTally(key.name, "", std::string("x ") + key.keys + " y =", key.set);
        const std::string set = key.set;
        // P for + - X /, W for x^y, R for the root.
        const auto pairs = set == "P" ? OperationPairs() : set == "W" ? PowerPairs() : RootPairs();
        for (const auto &[left, right] : pairs) {
            // y waits in the memory while x is entered.
            if (!Enter(run, right))
                continue;
            // y is stored first, so that entering x, which clears, cannot lose it.
            run.Keys("MS");
            if (!Enter(run, left))
                continue;
            // Both operands are read back from the display and passed to the reference as the
            // calculator holds them.
            const std::string xText = run.Display();
            run.Keys(key.keys);
            run.Keys("MR");
            const std::string yText = run.Display();
            // The result is judged after "="; its boxes are then cleared for the next pair.
            run.Keys("=");
            Expected expected;
            key.reference(expected, DisplayTextToNumber(xText), DisplayTextToNumber(yText));
            Judge(tally, xText + " " + key.keys + " " + yText, expected, OutcomeOf(run, run.calc.DisplayValue()));
            run.dialogs.boxes.clear();
        }
        tallies.push_back(std::move(tally));
    }
    return tallies;
}

std::vector<KeyTally> CompareQuadraticRoots()
{
    // One row holds both roots of every triple.
    KeyTally tally = NewTally("X1 and X2", "", "A m B m C m m", "Q");
    SciRun run;
    for (const Triple &triple : QuadraticTriples()) {
        // Next, typed as "m", takes each coefficient from the display of the
        // scientific view; the view switches restart the steps at A.
        run.Keys("View>Quadratic View>Scientific");
        std::string texts;
        bool entered = true;
        // Any coefficient that fails to enter skips the whole triple.
        for (const Argument *coefficient : {&triple.a, &triple.b, &triple.c}) {
            if (!Enter(run, *coefficient)) {
                entered = false;
                break;
            }
            texts += (texts.empty() ? "" : ", ") + run.Display();
            run.Keys("'m'");
        }
        if (!entered)
            continue;
        const std::string argument = "A, B, C = " + texts;
        ExactQuadratic exact;
        // The exact roots come from the coefficients the calculator stored, not from their texts.
        SolveExactly(run.calc.QEA(), run.calc.QEB(), run.calc.QEC(), exact);
        // The boxes are saved before clearing, since they are judged later.
        const std::vector<std::string> boxes = run.BoxLines();
        run.dialogs.boxes.clear();
        // A negative discriminant must raise the information box and nothing else.
        if (exact.discriminantSign < 0) {
            Expected expected;
            expected.kind = Kind::Message;
            expected.message = InfoBox("The discriminant is negative!");
            Judge(tally, argument, expected, {run.Display(), boxes, 0});
            continue;
        }
        Expected x1, x2;
        mpfr_set(x1.value, exact.x1, MPFR_RNDN);
        mpfr_set(x2.value, exact.x2, MPFR_RNDN);
        // "X1:" as the step means both roots were computed; X1 is judged first, then the next 'm'
        // shows X2.
        if (run.calc.StepText() == "X1:") {
            Judge(tally, argument + ": X1", x1, OutcomeOf(run, run.calc.QEX1()));
            run.Keys("'m'");
            Judge(tally, argument + ": X2", x2, OutcomeOf(run, run.calc.QEX2()));
        } else if (BeyondExtended(exact.x1)) {
            // The box of X1; X2 is never computed.
            Judge(tally, argument + ": X1", x1, {run.Display(), boxes, 0});
        } else {
            // X1 was stored before X2 raised its box.
            Judge(tally, argument + ": X1", x1, {NumberToDisplayText(run.calc.QEX1()), {}, run.calc.QEX1()});
            // X2 raised the box; X1 was judged from its stored value.
            Judge(tally, argument + ": X2", x2, {run.Display(), boxes, 0});
        }
    }
    return {tally};
}

std::vector<KeyTally> CompareAllKeys()
{
    std::vector<KeyTally> all;
    // The rows come out in this order: function keys, n!, operators, quadratic roots.
    for (auto compare : {CompareFunctionKeys, CompareFactorial, CompareOperatorKeys, CompareQuadraticRoots}) {
        std::vector<KeyTally> tallies = compare();
        all.insert(all.end(), std::make_move_iterator(tallies.begin()), std::make_move_iterator(tallies.end()));
    }
    return all;
}

} // namespace vesk::accuracy
