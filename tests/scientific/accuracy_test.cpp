// Accuracy of the function keys against MPFR. For each key a few thousand
// arguments across its domain (near 0, near the domain edges, tiny and huge
// magnitudes, whole angles) are put on the display through the keys, and the
// text the key shows is compared with the exact function of the stored
// argument (the value the display text reads as), formatted here from the
// MPFR value with the display's rules: 18 digits rounded to nearest, then
// half up to 15. A displayed digit may differ only where the exact value lies
// within one Extended unit of the last place of a rounding boundary.
//
// sin, cos and tan in Deg and Grad are referenced by the exact function of
// the exact angle; an inverse function's angle, rounded to Extended, is
// multiplied by the factor nearest to 180/pi (200/pi), as the core does.
// The domains are checked too: the key must show the box or run-time error
// that the exact function calls for.
#include "scientific/keyscript.h"

#include "display/numbertext.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vesk::testing {
namespace {

constexpr mpfr_prec_t kPrecision = 192;
constexpr mpfr_prec_t kExtendedBits = 64;
constexpr mpfr_exp_t kMaxExponent = 16384;  // Extended values are below 2^16384
constexpr mpfr_exp_t kMinNormalExponent = -16381; // 2^-16382 has MPFR exponent -16381

class Mp {
public:
    explicit Mp(mpfr_prec_t precision = kPrecision) { mpfr_init2(v, precision); }
    ~Mp() { mpfr_clear(v); }
    Mp(const Mp &) = delete;
    Mp &operator=(const Mp &) = delete;
    operator mpfr_ptr() { return v; }
    operator mpfr_srcptr() const { return v; }
    mpfr_t v;
};

// ---- The display's text of an exact value ---------------------------------

std::string ReferenceText(mpfr_srcptr value)
{
    if (mpfr_zero_p(value))
        return "0";
    mpfr_exp_t e = 0;
    char *raw = mpfr_get_str(nullptr, &e, 10, 18, value, MPFR_RNDN);
    std::string digits = raw;
    mpfr_free_str(raw);
    const bool negative = digits[0] == '-';
    if (negative)
        digits.erase(0, 1);
    // value = 0.d1 d2 ... d18 * 10^e; round half up to 15 digits.
    std::string kept = digits.substr(0, 15);
    if (digits[15] >= '5') {
        int i = 14;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i < 0) {
            kept = "1";
            ++e;
        } else {
            ++kept[i];
        }
    }
    while (kept.size() > 1 && kept.back() == '0')
        kept.pop_back();
    std::string text = negative ? "-" : "";
    if (e > 15 || e < -3) {
        text += kept[0];
        if (kept.size() > 1)
            text += "," + kept.substr(1);
        text += "E" + std::to_string(e - 1);
    } else if (e <= 0) {
        text += "0," + std::string(static_cast<std::size_t>(-e), '0') + kept;
    } else {
        const auto whole = static_cast<std::size_t>(e);
        if (kept.size() <= whole) {
            text += kept + std::string(whole - kept.size(), '0');
        } else {
            text += kept.substr(0, whole) + "," + kept.substr(whole);
        }
    }
    return text;
}

TEST(AccuracyReference, FormatsLikeTheDisplay)
{
    const struct {
        const char *decimal;
        const char *text;
    } rows[] = {
        {"0.333333333333333333333", "0,333333333333333"}, {"0.666666666666666666666", "0,666666666666667"},
        {"1e20", "1E20"},         {"1e-7", "1E-7"},           {"0.0001", "0,0001"},
        {"0.00001", "1E-5"},      {"123456789012345678", "1,23456789012346E17"},
        {"999999999999999", "999999999999999"}, {"1e15", "1E15"}, {"-0.5", "-0,5"},
        {"9.999999999999995", "10"},
        // Two roundings: to 18 digits, then half up to 15.
        {"0.9999999999999994999", "1"}, {"0.999999999999999499", "0,999999999999999"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.decimal);
        Mp value;
        mpfr_set_str(value, row.decimal, 10, MPFR_RNDN);
        EXPECT_EQ(ReferenceText(value), row.text);
    }
}

// ---- Expected outcomes -----------------------------------------------------

enum class Kind { Value, ExactValue, NegativeBox, DivisionBox, Invalid, DivisionByZero };

struct Expected {
    Kind kind = Kind::Value;
    Mp value;
};

using Reference = std::function<void(Expected &, long double)>;

struct Factors {
    Mp piOver180{kExtendedBits}, piOver200{kExtendedBits}, d180OverPi{kExtendedBits}, d200OverPi{kExtendedBits};
    Factors()
    {
        Mp pi(400);
        mpfr_const_pi(pi, MPFR_RNDN);
        mpfr_div_ui(piOver180, pi, 180, MPFR_RNDN);
        mpfr_div_ui(piOver200, pi, 200, MPFR_RNDN);
        mpfr_ui_div(d180OverPi, 180, pi, MPFR_RNDN);
        mpfr_ui_div(d200OverPi, 200, pi, MPFR_RNDN);
    }
};

const Factors &AngleFactors()
{
    static const Factors factors;
    return factors;
}

using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

Reference Plain(MpfrUnary f)
{
    return [f](Expected &e, long double x) {
        Mp arg;
        mpfr_set_ld(arg, x, MPFR_RNDN);
        f(e.value, arg, MPFR_RNDN);
    };
}

// sin, cos or tan in a mode counting fullTurn units to the turn.
Reference Circular(MpfrUnary f, int which, unsigned fullTurn)
{
    return [=](Expected &e, long double x) {
        Mp arg, reduced, rest;
        mpfr_set_ld(arg, x, MPFR_RNDN);
        mpfr_fmod_ui(reduced, arg, fullTurn, MPFR_RNDN); // exact
        mpfr_fmod_ui(rest, reduced, fullTurn / 4, MPFR_RNDN);
        if (mpfr_zero_p(rest)) {
            mpfr_div_ui(rest, reduced, fullTurn / 4, MPFR_RNDN);
            const long quadrant = ((mpfr_get_si(rest, MPFR_RNDN) % 4) + 4) % 4;
            static constexpr int kSin[4] = {0, 1, 0, -1};
            static constexpr int kCos[4] = {1, 0, -1, 0};
            e.kind = Kind::ExactValue;
            if (which == 0) {
                mpfr_set_si(e.value, kSin[quadrant], MPFR_RNDN);
            } else if (which == 1) {
                mpfr_set_si(e.value, kCos[quadrant], MPFR_RNDN);
            } else if (quadrant % 2 != 0) {
                e.kind = Kind::DivisionByZero;
            } else {
                mpfr_set_si(e.value, 0, MPFR_RNDN);
            }
            return;
        }
        Mp radians(kPrecision + 64);
        mpfr_const_pi(radians, MPFR_RNDN);
        mpfr_mul(radians, radians, reduced, MPFR_RNDN);
        mpfr_div_ui(radians, radians, fullTurn / 2, MPFR_RNDN);
        f(e.value, radians, MPFR_RNDN);
    };
}

// arcsin, arccos or arctan, the angle rounded to Extended, then converted.
Reference InverseCircular(MpfrUnary f, bool bounded, mpfr_srcptr factor)
{
    return [=](Expected &e, long double x) {
        if (bounded && (x > 1 || x < -1)) {
            e.kind = Kind::Invalid;
            return;
        }
        Mp arg, angle(factor ? kExtendedBits : kPrecision);
        mpfr_set_ld(arg, x, MPFR_RNDN);
        f(angle, arg, MPFR_RNDN);
        if (factor)
            mpfr_mul(e.value, angle, factor, MPFR_RNDN);
        else
            mpfr_set(e.value, angle, MPFR_RNDN);
    };
}

struct FunctionKey {
    const char *name;
    const char *mode;   // "Deg", "Rad" or "Grad"
    const char *script; // the switches and the key
    Reference reference;
    std::vector<std::string> tokens = SplitScript(script);
};

std::vector<FunctionKey> FunctionKeys()
{
    const Factors &k = AngleFactors();
    std::vector<FunctionKey> keys = {
        {"square root", "Deg", "sqrt",
         [](Expected &e, long double x) {
             if (x < 0)
                 e.kind = Kind::NegativeBox;
             else
                 Plain(mpfr_sqrt)(e, x);
         }},
        {"1/x", "Deg", "1/x",
         [](Expected &e, long double x) {
             if (x == 0) {
                 e.kind = Kind::DivisionBox;
                 return;
             }
             Mp arg;
             mpfr_set_ld(arg, x, MPFR_RNDN);
             mpfr_ui_div(e.value, 1, arg, MPFR_RNDN);
         }},
        {"x^3", "Deg", "x^3",
         [](Expected &e, long double x) {
             Mp arg;
             mpfr_set_ld(arg, x, MPFR_RNDN);
             mpfr_pow_ui(e.value, arg, 3, MPFR_RNDN);
         }},
        {"cube root", "Deg", "Inv x^3", Plain(mpfr_cbrt)},
        {"x^2", "Deg", "x^2", Plain(mpfr_sqr)},
        {"Inv x^2", "Deg", "Inv x^2",
         [](Expected &e, long double x) {
             if (x < 0)
                 e.kind = Kind::NegativeBox;
             else
                 Plain(mpfr_sqrt)(e, x);
         }},
        {"Ln", "Deg", "Ln",
         [](Expected &e, long double x) {
             if (x <= 0)
                 e.kind = Kind::NegativeBox;
             else
                 Plain(mpfr_log)(e, x);
         }},
        {"Inv Ln", "Deg", "Inv Ln", Plain(mpfr_exp)},
        {"Lg", "Deg", "Lg",
         [](Expected &e, long double x) {
             if (x <= 0)
                 e.kind = Kind::NegativeBox;
             else
                 Plain(mpfr_log10)(e, x);
         }},
        {"Inv Lg", "Deg", "Inv Lg", Plain(mpfr_exp10)},
        {"e^x", "Deg", "e^x", Plain(mpfr_exp)},
        {"sin Rad", "Rad", "sin", Plain(mpfr_sin)},
        {"cos Rad", "Rad", "cos", Plain(mpfr_cos)},
        {"tan Rad", "Rad", "tan", Plain(mpfr_tan)},
        {"sin Deg", "Deg", "sin", Circular(mpfr_sin, 0, 360)},
        {"cos Deg", "Deg", "cos", Circular(mpfr_cos, 1, 360)},
        {"tan Deg", "Deg", "tan", Circular(mpfr_tan, 2, 360)},
        {"sin Grad", "Grad", "sin", Circular(mpfr_sin, 0, 400)},
        {"cos Grad", "Grad", "cos", Circular(mpfr_cos, 1, 400)},
        {"tan Grad", "Grad", "tan", Circular(mpfr_tan, 2, 400)},
        {"arcsin Rad", "Rad", "Inv sin", InverseCircular(mpfr_asin, true, nullptr)},
        {"arccos Rad", "Rad", "Inv cos", InverseCircular(mpfr_acos, true, nullptr)},
        {"arctan Rad", "Rad", "Inv tan", InverseCircular(mpfr_atan, false, nullptr)},
        {"arcsin Deg", "Deg", "Inv sin", InverseCircular(mpfr_asin, true, k.d180OverPi)},
        {"arccos Deg", "Deg", "Inv cos", InverseCircular(mpfr_acos, true, k.d180OverPi)},
        {"arctan Deg", "Deg", "Inv tan", InverseCircular(mpfr_atan, false, k.d180OverPi)},
        {"arcsin Grad", "Grad", "Inv sin", InverseCircular(mpfr_asin, true, k.d200OverPi)},
        {"arccos Grad", "Grad", "Inv cos", InverseCircular(mpfr_acos, true, k.d200OverPi)},
        {"arctan Grad", "Grad", "Inv tan", InverseCircular(mpfr_atan, false, k.d200OverPi)},
        {"sinh", "Grad", "Hyp sin", Plain(mpfr_sinh)},
        {"cosh", "Rad", "Hyp cos", Plain(mpfr_cosh)},
        {"tanh", "Deg", "Hyp tan", Plain(mpfr_tanh)},
        {"arsinh", "Deg", "Inv Hyp sin", Plain(mpfr_asinh)},
        {"arcosh", "Rad", "Inv Hyp cos",
         [](Expected &e, long double x) {
             if (x < 1)
                 e.kind = Kind::Invalid;
             else
                 Plain(mpfr_acosh)(e, x);
         }},
        {"artanh", "Grad", "Inv Hyp tan",
         [](Expected &e, long double x) {
             if (x > 1 || x < -1)
                 e.kind = Kind::Invalid;
             else if (x == 1 || x == -1)
                 e.kind = Kind::DivisionByZero;
             else
                 Plain(mpfr_atanh)(e, x);
         }},
    };
    return keys;
}

// ---- Arguments -------------------------------------------------------------

// A key script that puts a number on the display: digits, comma and sign
// typed, times or divided by a power of ten for the magnitudes that cannot
// be typed in fixed form.
struct Argument {
    std::string script;
    bool typedOut = false; // more digits than the display keeps: typed anew each time
};

std::string Spaced(const std::string &text)
{
    std::string keys;
    for (char c : text) {
        if (!keys.empty())
            keys += ' ';
        keys += c;
    }
    return keys;
}

// sign * 0.digits * 10^exponent, digits without leading zero.
Argument Decimal(bool negative, std::string digits, int exponent)
{
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string script;
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            script = Spaced("0," + std::string(static_cast<std::size_t>(-exponent), '0') + digits);
        } else if (static_cast<int>(digits.size()) <= exponent) {
            script = Spaced(digits + std::string(static_cast<std::size_t>(exponent) - digits.size(), '0'));
        } else {
            script = Spaced(digits.substr(0, static_cast<std::size_t>(exponent)) + "," +
                            digits.substr(static_cast<std::size_t>(exponent)));
        }
        if (negative)
            script += " +/-";
        return {script, false};
    }
    script = Spaced(digits.size() > 1 ? digits.substr(0, 1) + "," + digits.substr(1) : digits);
    if (negative)
        script += " +/-";
    const int power = exponent - 1;
    script += power > 0 ? " X 1 0 x^y " : " / 1 0 x^y ";
    script += Spaced(std::to_string(power > 0 ? power : -power)) + " =";
    return {script, false};
}

std::vector<Argument> Arguments()
{
    std::mt19937_64 random(20240611);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto digitsOf = [&](int count) {
        std::string digits(1, static_cast<char>('1' + uniform(0, 8)));
        while (static_cast<int>(digits.size()) < count)
            digits += static_cast<char>('0' + uniform(0, 9));
        return digits;
    };
    auto sign = [&] { return uniform(0, 1) == 1; };

    std::vector<Argument> args;
    // Every magnitude of the range, both signs.
    for (int i = 0; i < 700; ++i)
        args.push_back(Decimal(sign(), digitsOf(uniform(1, 15)), uniform(-4900, 4900)));
    // Tiny to large ordinary numbers.
    for (int i = 0; i < 600; ++i)
        args.push_back(Decimal(sign(), digitsOf(uniform(1, 15)), uniform(-25, 25)));
    // From 1 up to a million, where the logarithms and arcosh live.
    for (int i = 0; i < 500; ++i)
        args.push_back(Decimal(false, digitsOf(uniform(1, 15)), uniform(1, 7)));
    // Inside (-1, 1), where the inverse circular functions and artanh live.
    for (int i = 0; i < 700; ++i)
        args.push_back(Decimal(sign(), digitsOf(uniform(1, 15)), uniform(-2, 0)));
    // Near 1 and -1: 0,99..9d.. and 1,00..0d.. with 15 digits.
    for (int nines = 1; nines <= 14; ++nines) {
        for (int i = 0; i < 10; ++i) {
            args.push_back(Decimal(sign(), std::string(static_cast<std::size_t>(nines), '9') + digitsOf(15 - nines), 0));
            args.push_back(Decimal(sign(), "1" + std::string(static_cast<std::size_t>(nines), '0') + digitsOf(14 - nines), 1));
        }
    }
    // Closer to 1 than the display shows, typed out.
    for (const char *text : {"0,99999999999999999", "0,9999999999999999999", "1,00000000000000001",
                             "1,0000000000000000001", "1,000000000000000000001"}) {
        args.push_back({Spaced(text), true});
        args.push_back({Spaced(text) + " +/-", true});
    }
    // The range of the exponential functions and their edges: e^x overflows
    // above about 11356,52, sinh and cosh above about 11357,22, 10^x above
    // about 4932,08; e^x is subnormal below about -11355,1.
    for (int i = 0; i < 300; ++i)
        args.push_back(Decimal(sign(), digitsOf(15), uniform(1, 5)));
    for (const char *edge : {"1135652", "1135721", "493207", "1135513", "1139980"}) {
        const std::string head = edge;
        for (int i = 0; i < 20; ++i) {
            const bool negative = head == "1135513" || head == "1139980" || sign();
            args.push_back(Decimal(negative, head + digitsOf(15 - static_cast<int>(head.size())),
                                   head == "493207" ? 4 : 5));
        }
    }
    // Whole angles, quarter turns and angles just beside them, huge integers.
    for (int i = 0; i < 300; ++i)
        args.push_back({Spaced(std::to_string(uniform(1, 99999))) + (sign() ? " +/-" : ""), false});
    for (int multiple = -12; multiple <= 12; ++multiple) {
        for (int quarter : {30, 45, 90, 100}) {
            const std::string angle = std::to_string(std::abs(multiple * quarter));
            const std::string minus = multiple < 0 ? " +/-" : "";
            args.push_back({Spaced(angle) + minus, false});
            args.push_back({Spaced(angle + ",0000001") + minus, false});
        }
    }
    for (int i = 0; i < 100; ++i)
        args.push_back(Decimal(sign(), digitsOf(15), uniform(16, 40)));
    for (const char *special : {"0", "1", "1 +/-", "2", "0 , 5", "0 , 5 +/-", "3 6 0", "4 0 0"})
        args.push_back({special, false});
    return args;
}

// ---- Comparison ------------------------------------------------------------

std::string BoxFor(Kind kind)
{
    switch (kind) {
    case Kind::NegativeBox:
        return ErrorBox("Negative number!");
    case Kind::DivisionBox:
        return ErrorBox("Division by zero is not permitted!");
    case Kind::Invalid:
        return RunTimeBox("Invalid floating point operation.");
    case Kind::DivisionByZero:
        return RunTimeBox("Floating point division by zero.");
    default:
        return {};
    }
}

// Whether the key's outcome (its display text, or the one box it showed) is
// what the exact value allows. ulps widens the tolerance for a key whose
// result carries several roundings by construction.
bool Allowed(const Expected &expected, const std::string &text, const std::vector<std::string> &boxes, int ulps,
             std::string &want)
{
    const std::string overflow = RunTimeBox("Floating point overflow.");
    if (expected.kind != Kind::Value && expected.kind != Kind::ExactValue) {
        want = BoxFor(expected.kind);
        return boxes.size() == 1 && boxes[0] == want;
    }
    const mpfr_srcptr v = expected.value;
    if (expected.kind == Kind::ExactValue || mpfr_zero_p(v)) {
        want = ReferenceText(v);
        return boxes.empty() && text == want;
    }
    if (mpfr_inf_p(v)) {
        want = overflow;
        return boxes.size() == 1 && boxes[0] == overflow;
    }
    const mpfr_exp_t e = mpfr_get_exp(v);
    // Overflow: beyond the largest Extended plus half a unit. Within a unit
    // of that edge either outcome is accepted.
    if (e > kMaxExponent) {
        want = overflow;
        return boxes.size() == 1 && boxes[0] == overflow;
    }
    Mp unit;
    mpfr_set_ui_2exp(unit, 1, (e < kMinNormalExponent ? kMinNormalExponent : e) - kExtendedBits, MPFR_RNDN);
    if (e == kMaxExponent) {
        Mp edge;
        mpfr_set_ui_2exp(edge, 1, kMaxExponent, MPFR_RNDN);
        mpfr_sub(edge, edge, unit, MPFR_RNDN); // the largest Extended
        Mp half;
        mpfr_div_2ui(half, unit, 1, MPFR_RNDN);
        mpfr_add(edge, edge, half, MPFR_RNDN);
        Mp magnitude;
        mpfr_abs(magnitude, v, MPFR_RNDN);
        Mp distance;
        mpfr_sub(distance, magnitude, edge, MPFR_RNDN);
        mpfr_abs(distance, distance, MPFR_RNDN);
        if (mpfr_cmp(distance, unit) <= 0 && boxes.size() == 1 && boxes[0] == overflow)
            return true;
        if (mpfr_cmp(magnitude, edge) > 0) {
            want = overflow;
            return boxes.size() == 1 && boxes[0] == overflow;
        }
    }
    want = ReferenceText(v);
    if (!boxes.empty())
        return false;
    if (e < kMinNormalExponent) {
        // Below the normal range the result keeps fewer digits: any quiet
        // result is right, and 0 for values under half the least subnormal.
        return e < kMinNormalExponent - kExtendedBits ? text == "0" : !text.empty();
    }
    if (text == want)
        return true;
    Mp neighbour;
    mpfr_mul_si(unit, unit, ulps, MPFR_RNDN);
    mpfr_sub(neighbour, v, unit, MPFR_RNDN);
    if (ReferenceText(neighbour) == text)
        return true;
    mpfr_add(neighbour, v, unit, MPFR_RNDN);
    return ReferenceText(neighbour) == text;
}

struct Tally {
    int values = 0;      // compared digit by digit
    int errors = 0;      // boxes and run-time errors checked
    int mismatches = 0;
    std::ostringstream report;
};

void Sets(SciRun &run, bool wantInv, bool wantHyp)
{
    if (run.calc.InvChecked() != wantInv)
        run.Key("Inv");
    if (run.calc.HypChecked() != wantHyp)
        run.Key("Hyp");
}

TEST(Accuracy, FunctionKeysAgainstMpfr)
{
    const std::vector<FunctionKey> keys = FunctionKeys();
    const std::vector<Argument> args = Arguments();
    std::vector<Tally> tallies(keys.size());

    SciRun run;
    for (const Argument &arg : args) {
        if (!arg.typedOut) {
            run.Keys("Clear");
            run.Keys(arg.script);
            if (run.Display().empty() || !run.dialogs.boxes.empty()) {
                run.dialogs.boxes.clear();
                continue;
            }
            run.Keys("MS");
        }
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const FunctionKey &key = keys[k];
            Sets(run, false, false);
            run.Key(key.mode);
            if (arg.typedOut)
                run.Keys("Clear " + arg.script);
            else
                run.Keys("MR");
            const std::string argumentText = run.Display();
            const long double x = DisplayTextToNumber(argumentText);
            run.dialogs.boxes.clear();
            for (const std::string &token : key.tokens)
                run.Key(token);

            Expected expected;
            key.reference(expected, x);
            const std::vector<std::string> boxes = run.BoxLines();
            std::string want;
            Tally &tally = tallies[k];
            const bool isValue = expected.kind == Kind::Value || expected.kind == Kind::ExactValue;
            (isValue && boxes.empty() ? tally.values : tally.errors) += 1;
            if (!Allowed(expected, run.Display(), boxes, 1, want)) {
                if (++tally.mismatches <= 5)
                    tally.report << "\n  " << argumentText << " -> " << (boxes.empty() ? run.Display() : boxes[0])
                                 << ", want " << want;
            }
            // A run-time error leaves the argument on the display.
            if (boxes.size() == 1 && boxes[0].starts_with(kApplicationTitle)) {
                EXPECT_EQ(run.Display(), argumentText) << key.name;
            }
            run.dialogs.boxes.clear();
        }
    }
    for (std::size_t k = 0; k < keys.size(); ++k) {
        SCOPED_TRACE(keys[k].name);
        EXPECT_EQ(tallies[k].mismatches, 0) << tallies[k].report.str();
        // Enough of the arguments fall inside each domain.
        EXPECT_GE(tallies[k].values, 1200) << "errors " << tallies[k].errors;
    }
}

// n! against the exact factorial, every n of the range, and the overflow
// from 1755 on.
TEST(Accuracy, FactorialAgainstMpfr)
{
    Mp exact;
    int mismatches = 0;
    std::ostringstream report;
    for (unsigned n = 0; n <= 1754; ++n) {
        SciRun run;
        run.Keys(Spaced(std::to_string(n)) + " n!");
        mpfr_fac_ui(exact, n, MPFR_RNDN);
        Expected expected;
        mpfr_set(expected.value, exact, MPFR_RNDN);
        std::string want;
        if (!Allowed(expected, run.Display(), run.BoxLines(), 1, want)) {
            if (++mismatches <= 5)
                report << "\n  " << n << "! -> " << run.Display() << ", want " << want;
        }
    }
    EXPECT_EQ(mismatches, 0) << report.str();

    for (const char *big : {"1755", "1756", "10 x^y 20 =", "10 x^y 4000 ="}) {
        SCOPED_TRACE(big);
        SciRun run;
        run.Keys(big);
        run.Keys("n!");
        EXPECT_EQ(run.BoxLines(), std::vector<std::string>{RunTimeBox("Floating point overflow.")});
    }
}

} // namespace
} // namespace vesk::testing
