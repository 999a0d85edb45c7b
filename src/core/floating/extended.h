// The two floating-point types of the calculators. All arithmetic is done in
// Extended (the x87 80-bit format with a 64-bit significand); the standard
// window keeps its stored numbers in Double. No Qt here.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace vesk {

using Extended = long double;
using Double = double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the x87 80-bit format with a 64-bit significand");
static_assert(std::numeric_limits<Double>::digits == 53);

// The two fields of an Extended in memory: the 64-bit significand with its
// explicit integer bit, then the sign bit over the 15-bit biased exponent.
struct ExtendedBits {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};

inline Extended ExtendedFromBits(std::uint64_t significand, std::uint16_t signAndExponent)
{
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    Extended value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline ExtendedBits BitsOfExtended(Extended value)
{
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &value, sizeof value);
    ExtendedBits bits;
    std::memcpy(&bits.significand, bytes, 8);
    std::memcpy(&bits.signAndExponent, bytes + 8, 2);
    return bits;
}

} // namespace vesk
