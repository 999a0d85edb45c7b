// Fuzz target: the checked floating-point layer. Two Extended operands from
// the bytes and an operation; every operation gives a finite result or throws
// ERunTimeError with one of the three messages; x^0 is 1.
#include "core/floating/checkedfloat.h"
#include "core/decimal/decimalarith.h"
#include "fuzzcheck.h"

#include <cfenv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

using namespace vesk;

namespace {

// Uses one selector byte. If the selector is 0x80 or more and at least ten bytes remain, it also
// uses ten raw bytes. It advances data and shrinks size by what it used, and returns 0 once the
// input is exhausted.
Extended ReadOperand(const std::uint8_t *&data, std::size_t &size)
{
    // Either ten raw bytes (an x87 pattern, made canonical) or one byte
    // picking a value from a table of hard cases.
    static const Extended kHard[] = {0.0L, -0.0L, 1.0L, -1.0L, 0.5L, 2.0L, -2.0L, 10.0L, 3.0L, -8.0L,
                                     1e-4940L, 1e4932L, -1e4932L, 1e308L, 1.8e308L, 2147483647.0L,
                                     2147483648.0L, -2147483649.0L, 1e-310L, 170.0L, 1755.0L, 1e19L,
                                     3.14159265358979323846L, 1.5707963267948966192L, 0.999999999999L};
    constexpr std::size_t kHardCount = sizeof(kHard) / sizeof(kHard[0]);
    if (size == 0)
        return 0;
    const std::uint8_t selector = *data++;
    --size;
    // Example: selector 0x05 picks kHard[5]; selector 0x90 with fewer than ten bytes left falls
    // back to kHard[0x90 % kHardCount].
    if (selector < 0x80 || size < 10)
        return kHard[selector % kHardCount];
    std::uint8_t bits[16] = {};
    std::memcpy(bits, data, 10);
    data += 10;
    size -= 10;
    std::uint64_t significand = 0;
    std::memcpy(&significand, bits, 8);
    // The exponent is the low 15 bits of the top two bytes; the top bit of byte 9 is the sign and
    // is left as read.
    const unsigned exponent = (bits[8] | (bits[9] << 8)) & 0x7fffu;
    // Clearing bit 6 of byte 9 is clearing bit 14 of the exponent, so 0x7fff becomes 0x3fff, an
    // ordinary finite exponent.
    if (exponent == 0x7fffu)
        bits[9] &= 0xbf; // no infinity or NaN: the calculators never hold one
    // Read again after the clear so the integer bit set below matches the exponent actually
    // stored.
    const unsigned fixedExponent = (bits[8] | (bits[9] << 8)) & 0x7fffu;
    // The x87 format keeps an explicit integer bit; tying it to a non-zero exponent avoids
    // unnormals and pseudo-denormals.
    if (fixedExponent != 0)
        significand |= std::uint64_t{1} << 63;
    else
        significand &= ~(std::uint64_t{1} << 63);
    // Only the first ten of the sixteen bytes form the value.
    std::memcpy(bits, &significand, 8);
    Extended value = 0;
    std::memcpy(&value, bits, 10);
    return value;
}

// Accepts exactly the three messages the checked layer is allowed to throw.
bool KnownMessage(std::string_view message)
{
    return message == kInvalidOperationMessage || message == kDivisionByZeroMessage || message == kOverflowMessage;
}

} // namespace

// Each round reads an op byte and two operands until the bytes run out; operands read past the end
// are 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Starts every input from the same floating-point environment, so flags or modes from an
    // earlier input cannot change results.
    fp::ResetEnvironment();
    while (size > 0) {
        const std::uint8_t op = *data++;
        --size;
        const Extended a = ReadOperand(data, size);
        const Extended b = ReadOperand(data, size);
        vesk::fuzz::CheckFinite(a, "operand a");
        vesk::fuzz::CheckFinite(b, "operand b");
        try {
            Extended r = 0;
            // Op 0-24 goes to the fp layer, 25-29 to the decimal layer on Extended values, and
            // 30-34 to the Double forms below.
            switch (op % 35) {
            case 0: r = fp::Add(a, b); break;
            case 1: r = fp::Subtract(a, b); break;
            case 2: r = fp::Multiply(a, b); break;
            case 3: r = fp::Divide(a, b); break;
            case 4: r = fp::StoreDouble(a); break;
            case 5: r = fp::PowerOf(a, b); break;
            case 6: r = fp::Sqrt(a); break;
            case 7: r = fp::Cbrt(a); break;
            case 8: r = fp::Exp(a); break;
            case 9: r = fp::Exp10(a); break;
            case 10: r = fp::Ln(a); break;
            case 11: r = fp::Log10(a); break;
            case 12: r = fp::Sin(a); break;
            case 13: r = fp::Cos(a); break;
            case 14: r = fp::Tan(a); break;
            case 15: r = fp::ArcSin(a); break;
            case 16: r = fp::ArcCos(a); break;
            case 17: r = fp::ArcTan(a); break;
            case 18: r = fp::Sinh(a); break;
            case 19: r = fp::Cosh(a); break;
            case 20: r = fp::Tanh(a); break;
            case 21: r = fp::ArSinh(a); break;
            case 22: r = fp::ArCosh(a); break;
            case 23: r = fp::ArTanh(a); break;
            case 24: r = fp::Fmod(a, b); break;
            case 25: r = dec::Add(a, b); break;
            case 26: r = dec::Subtract(a, b); break;
            case 27: r = dec::Multiply(a, b); break;
            case 28: r = dec::Divide(a, b); break;
            case 29: r = dec::Percent(a, b); break;
            default: {
                // The standard window's forms take Doubles: operands beyond
                // the Double range are stored as the window stores them.
                const Double x = fp::StoreDouble(a);
                const Double y = fp::StoreDouble(b);
                dec::DoubleResult d{};
                // Only 30 to 34 reach here, so the inner default is op 34, PercentDouble.
                switch (op % 35) {
                case 30: d = dec::AddDouble(x, y); break;
                case 31: d = dec::SubtractDouble(x, y); break;
                case 32: d = dec::MultiplyDouble(x, y); break;
                case 33: d = dec::DivideDouble(x, y); break;
                default: d = dec::PercentDouble(x, y); break;
                }
                // The stored Double must be finite on its own; the shown value is then checked
                // with every other result.
                vesk::fuzz::CheckFinite(d.stored, "a decimal operation stored infinity or NaN");
                r = d.shown;
                break;
            }
            }
            // Whichever case ran, a returned value must be finite; an infinity or NaN has to
            // surface as a thrown error instead.
            vesk::fuzz::CheckFinite(r, "a checked operation returned infinity or NaN");
            // Exact zero rules of the power function.
            if (op % 35 == 5 && b == 0)
                vesk::fuzz::Check(r == 1, "x^0 must be 1");
        } catch (const ERunTimeError &error) {
            // The environment is reset after a throw, as at the start, so the next operation in
            // the same input is not affected.
            vesk::fuzz::Check(KnownMessage(error.what()), "unexpected run-time error message", error.what());
            fp::ResetEnvironment();
        }
    }
    // Always 0; a broken rule traps inside the check functions rather than returning.
    return 0;
}
