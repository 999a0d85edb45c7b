// The roots of A*x^2 + B*x + C = 0 for A != 0, each within little more than
// half a unit in the last place of Extended of the exact root, however close
// the roots lie together and wherever B*B or 4*A*C would leave the Extended
// range (a root below the normal range is rounded a second time, to the
// subnormal spacing). Used by the quadratic-equation view; no Qt, no library
// beyond the standard one.
#pragma once

#include "core/floating/extended.h"

#include <cstdint>

namespace vesk {

// m * 2^exponent, kept apart so that a root can be carried beyond the
// Extended range until it is rounded into a stored field.
struct ScaledValue {
    Extended m = 0;
    int exponent = 0;
};

struct QuadraticSolution {
    // The sign of the exact discriminant B*B - 4*A*C: -1, 0 or 1. The roots
    // are set only when it is not negative.
    int discriminantSign = 0;
    ScaledValue x1; // the root of the +sqrt(D) form
    ScaledValue x2; // the root of the -sqrt(D) form
};

// Needs a != 0 and finite coefficients.
QuadraticSolution QuadraticRoots(Extended a, Extended b, Extended c);

} // namespace vesk
