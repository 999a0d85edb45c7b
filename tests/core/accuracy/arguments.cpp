#include "core/accuracy/arguments.h"

#include "core/accuracy/comparison.h"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace vesk::accuracy {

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

namespace {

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

// A seeded source of random digits, magnitudes and signs.
class Randomness {
public:
    explicit Randomness(std::uint64_t seed) : FEngine(seed) {}
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FEngine); }
    bool Sign() { return Uniform(0, 1) == 1; }
    std::string Digits(int count)
    {
        std::string digits(1, static_cast<char>('1' + Uniform(0, 8)));
        while (static_cast<int>(digits.size()) < count)
            digits += static_cast<char>('0' + Uniform(0, 9));
        return digits;
    }
    // A whole number in [low, high], typed.
    Argument Integer(int low, int high)
    {
        const int n = Uniform(low, high);
        return {Spaced(std::to_string(std::abs(n))) + (n < 0 ? " +/-" : ""), false};
    }
    // A number of 1 to 15 digits with a decimal exponent in [low, high].
    Argument Number(int low, int high, bool negativeAllowed = true)
    {
        return Decimal(negativeAllowed && Sign(), Digits(Uniform(1, 15)), Uniform(low, high));
    }

private:
    std::mt19937_64 FEngine;
};

} // namespace

std::vector<Argument> UnaryArguments()
{
    Randomness r(20240611);
    std::vector<Argument> args;
    // Every magnitude of the range, both signs.
    for (int i = 0; i < 700; ++i)
        args.push_back(r.Number(-4900, 4900));
    // Tiny to large ordinary numbers.
    for (int i = 0; i < 600; ++i)
        args.push_back(r.Number(-25, 25));
    // From 1 up to a million, where the logarithms and arcosh live.
    for (int i = 0; i < 500; ++i)
        args.push_back(r.Number(1, 7, false));
    // Inside (-1, 1), where the inverse circular functions and artanh live.
    for (int i = 0; i < 700; ++i)
        args.push_back(r.Number(-2, 0));
    // Near 1 and -1: 0,99..9d.. and 1,00..0d.. with 15 digits.
    for (int nines = 1; nines <= 14; ++nines) {
        for (int i = 0; i < 10; ++i) {
            args.push_back(Decimal(r.Sign(), std::string(static_cast<std::size_t>(nines), '9') + r.Digits(15 - nines), 0));
            args.push_back(Decimal(r.Sign(), "1" + std::string(static_cast<std::size_t>(nines), '0') + r.Digits(14 - nines), 1));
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
        args.push_back(Decimal(r.Sign(), r.Digits(15), r.Uniform(1, 5)));
    for (const char *edge : {"1135652", "1135721", "493207", "1135513", "1139980"}) {
        const std::string head = edge;
        for (int i = 0; i < 20; ++i) {
            const bool negative = head == "1135513" || head == "1139980" || r.Sign();
            args.push_back(Decimal(negative, head + r.Digits(15 - static_cast<int>(head.size())),
                                   head == "493207" ? 4 : 5));
        }
    }
    // Whole angles, quarter turns and angles just beside them, huge integers.
    for (int i = 0; i < 300; ++i)
        args.push_back({Spaced(std::to_string(r.Uniform(1, 99999))) + (r.Sign() ? " +/-" : ""), false});
    for (int multiple = -12; multiple <= 12; ++multiple) {
        for (int quarter : {30, 45, 90, 100}) {
            const std::string angle = std::to_string(std::abs(multiple * quarter));
            const std::string minus = multiple < 0 ? " +/-" : "";
            args.push_back({Spaced(angle) + minus, false});
            args.push_back({Spaced(angle + ",0000001") + minus, false});
        }
    }
    for (int i = 0; i < 100; ++i)
        args.push_back(Decimal(r.Sign(), r.Digits(15), r.Uniform(16, 40)));
    for (const char *special : {"0", "1", "1 +/-", "2", "0 , 5", "0 , 5 +/-", "3 6 0", "4 0 0"})
        args.push_back({special, false});
    return args;
}

// Pairs for + - X /: every magnitude, ordinary numbers, nearly equal
// numbers (cancellation), results at the edges of the range, and zeros.
std::vector<ArgumentPair> OperationPairs()
{
    Randomness r(20240612);
    std::vector<ArgumentPair> pairs;
    for (int i = 0; i < 600; ++i)
        pairs.emplace_back(r.Number(-4900, 4900), r.Number(-4900, 4900));
    for (int i = 0; i < 600; ++i)
        pairs.emplace_back(r.Number(-25, 25), r.Number(-25, 25));
    for (int i = 0; i < 300; ++i) {
        const int exponent = r.Uniform(-30, 30);
        const std::string digits = r.Digits(15);
        std::string other = digits.substr(0, static_cast<std::size_t>(r.Uniform(8, 14)));
        other += r.Digits(15 - static_cast<int>(other.size()));
        pairs.emplace_back(Decimal(r.Sign(), digits, exponent), Decimal(r.Sign(), other, exponent));
    }
    for (int i = 0; i < 200; ++i) {
        const int exponent = r.Uniform(2460, 2470);
        pairs.emplace_back(Decimal(r.Sign(), r.Digits(15), exponent), Decimal(r.Sign(), r.Digits(15), exponent));
        pairs.emplace_back(Decimal(r.Sign(), r.Digits(15), -exponent), Decimal(r.Sign(), r.Digits(15), exponent));
    }
    for (int i = 0; i < 20; ++i) {
        pairs.emplace_back(r.Number(-30, 30), Argument{"0"});
        pairs.emplace_back(Argument{"0"}, r.Number(-30, 30));
    }
    return pairs;
}

// Pairs for x^y: integral powers of all bases, fractional and large
// exponents, bases near 1, powers of ten across the range, zeros and
// negative bases.
std::vector<ArgumentPair> PowerPairs()
{
    Randomness r(20240613);
    std::vector<ArgumentPair> pairs;
    for (int i = 0; i < 500; ++i)
        pairs.emplace_back(r.Number(-30, 30), r.Integer(-60, 60));
    for (int i = 0; i < 500; ++i)
        pairs.emplace_back(r.Number(-300, 300, false), r.Number(-3, 3));
    for (int i = 0; i < 300; ++i)
        pairs.emplace_back(Decimal(false, "1" + std::string(static_cast<std::size_t>(r.Uniform(3, 12)), '0') + r.Digits(3), 1),
                           Decimal(r.Sign(), r.Digits(r.Uniform(1, 15)), r.Uniform(3, 15)));
    for (int i = 0; i < 200; ++i)
        pairs.emplace_back(Argument{"1 0"}, r.Integer(-4960, 4960));
    for (int i = 0; i < 200; ++i)
        pairs.emplace_back(r.Number(-4900, 4900, false), r.Number(-2, 1));
    for (int i = 0; i < 50; ++i) {
        pairs.emplace_back(Argument{"0"}, r.Number(-5, 5));
        pairs.emplace_back(Decimal(true, r.Digits(5), r.Uniform(-3, 3)), r.Number(-3, 3));
    }
    return pairs;
}

// Pairs for the root of Inv x^y: roots of small and large degree of every
// magnitude, fractional degrees, negative bases with odd, even and
// fractional degrees, and the degree 0.
std::vector<ArgumentPair> RootPairs()
{
    Randomness r(20240614);
    std::vector<ArgumentPair> pairs;
    for (int i = 0; i < 600; ++i)
        pairs.emplace_back(r.Number(-4900, 4900, false), r.Integer(2, 12));
    for (int i = 0; i < 300; ++i)
        pairs.emplace_back(r.Number(-30, 30, false), r.Integer(-40, 40));
    for (int i = 0; i < 300; ++i)
        pairs.emplace_back(r.Number(-300, 300, false), r.Number(-3, 3));
    for (int i = 0; i < 300; ++i)
        pairs.emplace_back(Decimal(true, r.Digits(r.Uniform(1, 15)), r.Uniform(-300, 300)), r.Integer(-20, 20));
    for (int i = 0; i < 30; ++i) {
        pairs.emplace_back(Decimal(true, r.Digits(4), 2), r.Number(-2, 2, false));
        pairs.emplace_back(r.Number(-5, 5), Argument{"0"});
        pairs.emplace_back(Argument{"0"}, r.Integer(-9, 9));
    }
    return pairs;
}

// Equations for the quadratic roots, A, B and C each a key script.
std::vector<Triple> QuadraticTriples()
{
    Randomness r(20240615);
    std::vector<Triple> triples;
    // The published examples: Kahan's nearly equal roots and squares beyond
    // the range.
    triples.push_back({{"3"}, {"6 , 0 0 0 0 0 0 0 0 2 +/-"}, {"3 , 0 0 0 0 0 0 0 0 2"}});
    triples.push_back({{"1"}, {"2 , 0 0 0 0 0 2 +/-"}, {"1 , 0 0 0 0 0 2 0 0 0 0 0 1"}});
    triples.push_back({{"1"}, {"1 X 1 0 x^y 2 5 0 0 ="}, {"1"}});
    triples.push_back({{"1"}, {"2 / 1 0 x^y 3 0 0 0 ="}, {"0"}});
    // Every magnitude and ordinary numbers.
    for (int i = 0; i < 300; ++i)
        triples.push_back({r.Number(-2400, 2400), r.Number(-2400, 2400), r.Number(-2400, 2400)});
    for (int i = 0; i < 300; ++i)
        triples.push_back({r.Number(-20, 20), r.Number(-20, 20), r.Number(-20, 20)});
    // Nearly equal roots p and p + d (6 digits, d < 10 in the last place),
    // times A, all scaled by one power of ten: B = -A(2p + d), C = A p (p + d)
    // as typed decimals, which the binary coefficients only approximate.
    for (int i = 0; i < 400; ++i) {
        const std::uint64_t p = static_cast<std::uint64_t>(r.Uniform(100000, 999999));
        const std::uint64_t d = static_cast<std::uint64_t>(r.Uniform(1, 9));
        const std::uint64_t a = static_cast<std::uint64_t>(r.Uniform(1, 9));
        const int scale = r.Uniform(-20, 20);
        const bool negativeRoots = r.Sign();
        const bool negativeA = r.Sign();
        const std::string aDigits = std::to_string(a);
        const std::string bDigits = std::to_string(a * (2 * p + d));
        const std::string cDigits = std::to_string(a * p * (p + d));
        // Each integer N stands for N * 10^(k + scale), k = 0, -6, -12.
        auto value = [&](bool negative, const std::string &digits, int k) {
            return Decimal(negative, digits, static_cast<int>(digits.size()) + k + scale);
        };
        triples.push_back({value(negativeA, aDigits, 0), value(negativeA != negativeRoots, bDigits, -6),
                           value(negativeA, cDigits, -12)});
    }
    return triples;
}

std::vector<ArgumentSet> ArgumentSets()
{
    return {
        {"U", "numbers of 1 to 15 digits of every magnitude from 1E-4900 to 1E4900 and both signs; "
              "ordinary numbers from 1E-25 to 1E25; 1 to a million; inside (-1, 1) and next to 1 and -1, "
              "also closer than the display shows; the edges of the exponential functions' range; whole "
              "angles, quarter turns and angles 0,0000001 beside them",
         static_cast<int>(UnaryArguments().size())},
        {"N", "every n from 0 to 1754, and 1755, 1756, 1E20 and 1E4000", 1759},
        {"P", "pairs of every magnitude, ordinary pairs, nearly equal pairs (cancellation), products "
              "and quotients at the edges of the range, and zeros",
         static_cast<int>(OperationPairs().size())},
        {"W", "integral powers of bases from 1E-30 to 1E30, fractional exponents of bases from 1E-300 "
              "to 1E300, bases next to 1 with exponents up to 1E15, 10 to integral powers from -4960 "
              "to 4960, zero and negative bases",
         static_cast<int>(PowerPairs().size())},
        {"R", "roots of degree 2 to 12 of every magnitude, integral degrees from -40 to 40, fractional "
              "degrees, negative bases with odd, even and fractional degrees, the degree 0",
         static_cast<int>(RootPairs().size())},
        {"Q", "Kahan's equations 3, -6,000000002, 3,000000002 and 1, -2,000002, 1,000002000001 with "
              "nearly equal roots; 1, 1E2500, 1 and 1, 2E-3000, 0, whose B*B lies beyond and below the "
              "range; coefficients of every magnitude from 1E-2400 to 1E2400 and from 1E-20 to 1E20; "
              "400 equations with nearly equal roots, typed as decimals",
         static_cast<int>(QuadraticTriples().size())},
    };
}

} // namespace vesk::accuracy
