// Fuzz target: the display text conversions. Any bytes read as a display text
// give a finite number or the conversion error with its exact message; every
// number written by NumberToDisplayText reads back to the same text. The
// first ten bytes are also taken as the bits of an Extended, so numbers that
// no short text reaches are written and read back too.
#include "core/floating/checkedfloat.h"
#include "core/display/numbertext.h"
#include "core/display/pastetext.h"
#include "fuzzcheck.h"

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

using namespace vesk;
using vesk::fuzz::Check;
using vesk::fuzz::CheckDisplayText;
using vesk::fuzz::Fail;

namespace {

// The general format: at most 15 significant digits, no trailing zero after
// the comma and no comma without fraction digits.
void CheckFormat(const std::string &text)
{
    const std::string mantissa = text.substr(0, text.find('E'));
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9')
            digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    Check(first == std::string::npos || digits.size() - first <= 15, "more than 15 significant digits", text);
    if (mantissa.find(',') != std::string::npos)
        Check(mantissa.back() != '0' && mantissa.back() != ',', "trailing zero or comma", text);
}

// Writes value and reads the text back: the text must read without error and
// give a number that writes as the same text. A subnormal number keeps fewer
// digits than the text shows, so there only the reading is checked.
void CheckRoundTrip(Extended value)
{
    std::string text;
    try {
        text = NumberToDisplayText(value);
    } catch (...) {
        Fail("NumberToDisplayText threw for a finite number");
    }
    Check(!text.empty(), "NumberToDisplayText gave an empty text");
    CheckDisplayText(text, "NumberToDisplayText wrote a stray character");
    CheckFormat(text);
    Extended back = 0;
    try {
        back = DisplayTextToNumber(text);
    } catch (const ERunTimeError &) {
        if (std::fabs(value) >= LDBL_MIN)
            Fail("a written number does not read back", text);
        fp::ResetEnvironment();
        return;
    }
    vesk::fuzz::CheckFinite(back, "a written number read back as infinity or NaN");
    if (std::fabs(value) >= LDBL_MIN || value == 0) {
        const std::string again = NumberToDisplayText(back);
        if (again != text)
            Fail("round trip changed the text", text + " -> " + again);
    }
}

// A pasted text, as another program's and as our own copy, in both types:
// a finite number of the type, or a refusal with one of the three messages;
// the same for the display reading of our own copy.
void CheckPaste(const std::string &text)
{
    for (bool own : {false, true}) {
        for (NumberType type : {NumberType::ntExtended, NumberType::ntDouble}) {
            const PastedNumber pasted = ReadPastedNumber(text, own, type);
            if (pasted.isNumber) {
                vesk::fuzz::CheckFinite(pasted.value, "a pasted number is infinite or NaN");
                if (type == NumberType::ntDouble)
                    Check(static_cast<double>(pasted.value) == pasted.value, "a pasted Double is no Double", text);
                Check(pasted.refusal.empty(), "a pasted number with a refusal", text);
            } else {
                const bool known = pasted.refusal == "The clipboard holds no number."
                                   || pasted.refusal == "The clipboard number is too large for the calculator."
                                   || (!own && pasted.refusal.starts_with("The clipboard text \""));
                Check(known, "an unknown refusal", pasted.refusal);
            }
        }
    }
    fp::ResetEnvironment();
}

// An 80-bit pattern the x87 unit takes as a number: the explicit integer bit
// set exactly when the exponent is not zero (no unnormals or pseudo-denormals).
bool CanonicalExtended(const std::uint8_t *bits, Extended &value)
{
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, bits, 8);
    std::memcpy(&signExponent, bits + 8, 2);
    const unsigned exponent = signExponent & 0x7fffu;
    const bool integerBit = (significand >> 63) != 0;
    if (exponent == 0x7fffu || integerBit != (exponent != 0))
        return false;
    std::memcpy(&value, bits, 10);
    return std::isfinite(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fp::ResetEnvironment();
    if (size == 0)
        return 0; // the windows never convert an empty text
    const std::string text(reinterpret_cast<const char *>(data), size);
    try {
        const Extended value = DisplayTextToNumber(text);
        vesk::fuzz::CheckFinite(value, "DisplayTextToNumber gave infinity or NaN");
        CheckRoundTrip(value);
    } catch (const ERunTimeError &error) {
        // what() is a C string: a text with a NUL byte shows up to the NUL.
        std::string expected = "'" + text + "' is not a valid floating point value";
        expected = expected.substr(0, expected.find('\0'));
        Check(error.what() == expected, "wrong conversion error message", error.what());
        fp::ResetEnvironment();
    }
    if (size >= 10) {
        Extended value = 0;
        if (CanonicalExtended(data, value))
            CheckRoundTrip(value);
    }
    CheckPaste(text);
    return 0;
}
