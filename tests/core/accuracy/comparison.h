// The comparison of the scientific window's results with MPFR, shared by the
// accuracy tests and the program that writes docs/accuracy.md, so that the
// published table is what the tests check.
//
// Every argument is put on the display through the keys, every key is
// pressed as a person would press it, and what the window shows (its display
// text, or the one box it raised) and the value it computed are compared
// with the exact result of the stored arguments (the values the display
// texts read as), computed with MPFR at 256 bits:
//  - the error of the computed Extended value in units in the last place of
//    the 80-bit format at the exact result;
//  - the displayed text against the exact result formatted with the
//    display's rules (18 digits rounded to nearest, then half up to 15);
//    where the exact result lies within two units of a 15-digit rounding
//    edge either side is accepted, and such arguments are counted apart;
//  - a box or run-time error against the one the exact function calls for.
// Results below the normal range keep fewer digits than the display shows:
// only their error in units of the subnormal spacing is measured.
#pragma once

#include <mpfr.h>

#include <string>
#include <vector>

namespace vesk::accuracy {

inline constexpr mpfr_prec_t kPrecision = 256;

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

// The display's text of an exact value ("0,333333333333333", "1E20").
std::string ReferenceText(mpfr_srcptr value);

// |computed - exact| in units in the last place of Extended at exact (the
// subnormal spacing below the normal range).
double UlpError(long double computed, mpfr_srcptr exact);

// Whether an exact value lies beyond the Extended range: above the largest
// Extended by half a unit in the last place or more.
bool BeyondExtended(mpfr_srcptr exact);

// The exact roots of a*x^2 + b*x + c = 0 (a != 0), in the calculator's
// order: x1 the root of the +sqrt(D) form. discriminantSign is the sign of
// the exact B*B - 4*A*C; the roots are set when it is not negative.
struct ExactQuadratic {
    int discriminantSign = 0;
    Mp x1;
    Mp x2;
};
void SolveExactly(long double a, long double b, long double c, ExactQuadratic &roots);

// What one key did over its arguments.
struct KeyTally {
    std::string name;   // "sin", "x^y", "X1"
    std::string mode;   // "Deg", "Rad", "Grad" or ""
    std::string keys;   // what is pressed, e.g. "Inv Hyp sin"
    std::string set;    // which argument set (see ArgumentSets)
    int values = 0;     // results compared
    int refusals = 0;   // boxes and run-time errors checked
    double maxUlp = 0;  // the largest error of a computed value
    int wrongTexts = 0; // displayed texts with a wrong digit
    int nearEdge = 0;   // exact results within two units of a 15-digit rounding edge
    int nearEdgeOther = 0; // ... of which shown with the other rounding
    // For each of the nearEdge results, how far its exact value lies from
    // the edge, in units in the last place (a little less, never more): a
    // computed value shows the other text only if its error reaches that far.
    std::vector<double> edgeDistances;
    int wrongOutcomes = 0; // a box or error where none belonged, or a missing one
    std::vector<std::string> failures; // the first few wrong texts and outcomes
};

// The argument sets, each with its description for the document.
struct ArgumentSet {
    std::string name;
    std::string description;
    int count = 0;
};
std::vector<ArgumentSet> ArgumentSets();

// The unary function keys in every form and angle mode, n!, the four
// operations with x^y and its Inv root, and the quadratic roots.
std::vector<KeyTally> CompareFunctionKeys();
std::vector<KeyTally> CompareFactorial();
std::vector<KeyTally> CompareOperatorKeys();
std::vector<KeyTally> CompareQuadraticRoots();
// All of them, in the order of the document's table.
std::vector<KeyTally> CompareAllKeys();

// A result the calculator promises, checked through the keys.
struct Guarantee {
    std::string window; // "scientific" or "standard"
    std::string keys;
    std::string shows;  // the display text, or the box's text
    std::string note;
};
const std::vector<Guarantee> &Guarantees();
// What the keys of a guarantee show now: the display text, or the text of
// the one box raised ("Floating point overflow." ...).
std::string Shown(const Guarantee &guarantee);

// The generated part of docs/accuracy.md for the tallies of CompareAllKeys:
// the counts as compared, the published bounds (bounds.h) in place of the
// measured errors, so that the text is the same on every processor.
std::string AccuracyDocument(const std::vector<KeyTally> &tallies);

} // namespace vesk::accuracy
