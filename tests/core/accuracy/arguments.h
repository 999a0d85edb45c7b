// The argument sets of the comparison with MPFR: key scripts that put
// numbers on the display, drawn from fixed seeds so that every run and the
// published table see the same arguments. Internal to tests/core/accuracy.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vesk::accuracy {

// A key script that puts a number on the display: digits, comma and sign
// typed, times or divided by a power of ten for the magnitudes that cannot
// be typed in fixed form.
struct Argument {
    std::string script;
    bool typedOut = false; // more digits than the display keeps: typed anew each time
};

using ArgumentPair = std::pair<Argument, Argument>;

// The coefficients A, B and C of a quadratic equation.
struct Triple {
    Argument a, b, c;
};

// "1754" as the keys "1 7 5 4".
std::string Spaced(const std::string &text);

std::vector<Argument> UnaryArguments();         // set U
std::vector<ArgumentPair> OperationPairs();     // set P, for + - X /
std::vector<ArgumentPair> PowerPairs();         // set W, for x^y
std::vector<ArgumentPair> RootPairs();          // set R, for Inv x^y
std::vector<Triple> QuadraticTriples();         // set Q

} // namespace vesk::accuracy
