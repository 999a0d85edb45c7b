// The bounds docs/accuracy.md publishes for the figures of the comparison
// that depend on the processor.
//
// The counts of results compared and refusals checked, and of results near a
// rounding edge, are decided by the exact function of the arguments (and the
// arguments by their display texts): they are the same on every machine and
// the document states them as counted. The one exception would be a result
// within a unit of the overflow edge, where either a value or the overflow
// box is right and what the key did decides the column; no argument lies
// there. The
// largest error and the count of near-edge results shown the other way
// depend on the value computed, and the C library's long double functions
// compute with x87 instructions (f2xm1, fyl2x, fpatan) whose last bits differ
// between processor makers. For those two figures the document states a
// bound per row that every measurement, on every x86-64 processor, stays
// within; the measurement on one machine may be lower.
#pragma once

#include "core/accuracy/comparison.h"

#include <string>
#include <string_view>
#include <vector>

namespace vesk::accuracy {

struct Bound {
    std::string_view name; // as KeyTally::name
    std::string_view mode; // as KeyTally::mode, "" for the keys that ignore it
    double ulp;            // the largest error allowed, in units in the last place
    int shownOtherWay;     // near-edge results allowed to show the neighbouring text
};

const std::vector<Bound> &Bounds();

// The bound of a tally's row, or nullptr when it has none.
const Bound *BoundOf(const KeyTally &tally);

// "tan | Grad": a row as the document's table names it.
std::string RowName(const KeyTally &tally);

// What a measurement breaks of what the document publishes for its row, one
// message per figure, each naming the row and the measured value: an error
// above the bound, more results shown the other way than the bound allows,
// results shown wrong, a row without a bound. Also a bound on the results
// shown the other way below the number of near-edge results whose exact
// value lies within the ulp bound of the edge: any of those may show the
// other text on some processor. Empty when the row keeps to its bounds.
std::vector<std::string> Violations(const KeyTally &tally);
std::vector<std::string> Violations(const std::vector<KeyTally> &tallies);

} // namespace vesk::accuracy
