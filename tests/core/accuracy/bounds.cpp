#include "core/accuracy/bounds.h"

#include <algorithm>
#include <cstdio>

namespace vesk::accuracy {

// How the bounds were chosen:
//  - 0.5, a correctly rounded result, for the keys computed with the basic
//    operations only, whose results IEEE 754 fixes to the bit on every
//    processor: sqrt (fsqrt), 1/x (one division), x^2 (powl multiplies for
//    the exponent 2), all correctly rounded by definition; + - X /, the
//    exact result of the operands' decimals rounded once in integer
//    arithmetic, the same on every processor; and n! and the quadratic roots, carried with extra bits
//    (additions, multiplications, divisions, fsqrt and the C library's
//    fmal, done in software) and rounded at the end. Those two are not
//    correctly rounded by proof, but they are for every argument of their
//    sets (0.4997 and 0.4998 measured), and the same on every processor.
//  - for every other row, the largest error measured on the two machines
//    the table has run on (an Intel and an AMD processor) plus at least 0.2,
//    rounded up to a quarter. The two differed by up to 0.14 in the rows of
//    expl, logl, log10l, atanl, acosl and asinhl. The rows of sinl, cosl,
//    tanl, cbrtl and x^3 (powl's multiplications) are computed without the
//    x87 function instructions and measured the same on both; they get the
//    same headroom.
//  - shown the other way: the number of the row's near-edge results whose
//    exact value lies within the ulp bound of the edge (Violations checks
//    this), 0 for the correctly rounded rows, whose texts are the same
//    everywhere.
const std::vector<Bound> &Bounds()
{
    static const std::vector<Bound> bounds = {
        {"square root", "", 0.5, 0},
        {"1/x", "", 0.5, 0},
        {"x^2", "", 0.5, 0},
        {"square root by Inv x^2", "", 1.25, 0},
        {"x^3", "", 1.5, 1},
        {"cube root", "", 1, 0},
        {"e^x", "", 1.25, 0},
        {"Ln", "", 1.25, 0},
        {"e^x by Inv Ln", "", 1.25, 0},
        {"Lg", "", 1.5, 0},
        {"10^x by Inv Lg", "", 1.5, 0},
        {"sin", "Deg", 1.25, 0},
        {"sin", "Rad", 1.25, 0},
        {"sin", "Grad", 2.25, 1},
        {"cos", "Deg", 1.25, 0},
        {"cos", "Rad", 1.25, 1},
        {"cos", "Grad", 2, 2},
        {"tan", "Deg", 2.25, 0},
        {"tan", "Rad", 1.75, 2},
        {"tan", "Grad", 2.5, 1},
        {"arcsin", "Deg", 1.75, 0},
        {"arcsin", "Rad", 1, 0},
        {"arcsin", "Grad", 1.75, 0},
        {"arccos", "Deg", 2.25, 0},
        {"arccos", "Rad", 1.5, 0},
        {"arccos", "Grad", 1.75, 0},
        {"arctan", "Deg", 1.5, 0},
        {"arctan", "Rad", 1, 0},
        {"arctan", "Grad", 1.75, 0},
        {"sinh", "", 2.25, 0},
        {"cosh", "", 1.75, 0},
        {"tanh", "", 2.75, 0},
        {"arsinh", "", 2.5, 2},
        {"arcosh", "", 2.25, 2},
        {"artanh", "", 2, 0},
        {"n!", "", 0.5, 0},
        {"+", "", 0.5, 0},
        {"-", "", 0.5, 0},
        {"X", "", 0.5, 0},
        {"/", "", 0.5, 0},
        {"x^y", "", 1.5, 0},
        {"y-th root by Inv x^y", "", 1.5, 0},
        {"X1 and X2", "", 0.5, 0},
    };
    return bounds;
}

const Bound *BoundOf(const KeyTally &tally)
{
    const std::vector<Bound> &bounds = Bounds();
    const auto found = std::find_if(bounds.begin(), bounds.end(), [&tally](const Bound &bound) {
        return bound.name == tally.name && bound.mode == tally.mode;
    });
    return found == bounds.end() ? nullptr : &*found;
}

namespace {

std::string RowName(std::string_view name, std::string_view mode)
{
    return std::string(name) + " | " + std::string(mode.empty() ? "any" : mode);
}

// An error with the digits that tell it from a bound of quarters.
std::string Measured(double ulp)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", ulp);
    return text;
}

std::string Results(long n) { return std::to_string(n) + (n == 1 ? " result" : " results"); }

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

std::string RowName(const KeyTally &tally) { return RowName(tally.name, tally.mode); }

std::vector<std::string> Violations(const KeyTally &tally)
{
    const std::string row = "row `" + RowName(tally) + "`: ";
    std::vector<std::string> found;
    if (const int wrong = tally.wrongTexts + tally.wrongOutcomes; wrong > 0) {
        std::string message = row + Results(wrong) + " shown wrong, none allowed";
        for (const std::string &failure : tally.failures)
            message += "\n    " + failure;
        found.push_back(message);
    }
    const Bound *bound = BoundOf(tally);
    if (bound == nullptr) {
        found.push_back(row + "no published bound (add one to Bounds() in tests/core/accuracy/bounds.cpp)");
        return found;
    }
    if (tally.maxUlp > bound->ulp) {
        found.push_back(row + "largest error " + Measured(tally.maxUlp) + " ulp measured, above its bound " +
                        Number(bound->ulp));
    }
    if (tally.nearEdgeOther > bound->shownOtherWay) {
        found.push_back(row + Results(tally.nearEdgeOther) +
                        " near a rounding edge shown the other way, above its bound " +
                        std::to_string(bound->shownOtherWay));
    }
    const auto reachable = std::count_if(tally.edgeDistances.begin(), tally.edgeDistances.end(),
                                         [bound](double distance) { return distance < bound->ulp; });
    if (reachable > bound->shownOtherWay) {
        found.push_back(row + Results(reachable) + " near a rounding edge within " +
                        Number(bound->ulp) + " ulp of it and may show the other way, above its bound " +
                        std::to_string(bound->shownOtherWay));
    }
    return found;
}

std::vector<std::string> Violations(const std::vector<KeyTally> &tallies)
{
    std::vector<std::string> found;
    for (const KeyTally &tally : tallies) {
        std::vector<std::string> row = Violations(tally);
        found.insert(found.end(), row.begin(), row.end());
    }
    for (const Bound &bound : Bounds()) {
        const bool used = std::any_of(tallies.begin(), tallies.end(), [&bound](const KeyTally &tally) {
            return bound.name == tally.name && bound.mode == tally.mode;
        });
        if (!used)
            found.push_back("row `" + RowName(bound.name, bound.mode) + "`: a bound for a row the comparison lacks");
    }
    return found;
}

} // namespace vesk::accuracy
