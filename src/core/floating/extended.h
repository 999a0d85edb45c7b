// The two floating-point types of the calculators. All arithmetic is done in
// Extended (the x87 80-bit format with a 64-bit significand); the standard
// window keeps its stored numbers in Double. No Qt here.
#pragma once

#include <limits>

namespace vesk {

using Extended = long double;
using Double = double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the x87 80-bit format with a 64-bit significand");
static_assert(std::numeric_limits<Double>::digits == 53);

} // namespace vesk
