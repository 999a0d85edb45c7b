// Conversions between numbers and display text. The display keeps at most 15
// significant digits with a decimal comma, no thousands separator and "E" for
// the exponent; these two functions are the only way numbers become text and
// text becomes numbers. Independent of the process locale. No Qt.
#pragma once

#include "core/floating/extended.h"

#include <string>
#include <string_view>

namespace vesk {

// General format, precision 15: 18 significant digits rounded to nearest
// from the exact value, then half-up to 15; fixed form for magnitudes from
// 0,0001 up to 10^15, exponent form outside.
std::string NumberToDisplayText(Extended value);

// Reads a display text: blanks, sign, digits, comma, digits, an optional
// exponent whose reading stops at 500, blanks. Throws ERunTimeError
// "'<text>' is not a valid floating point value" for a text that is not a
// number or whose value overflows Extended. The text must not be empty.
Extended DisplayTextToNumber(std::string_view text);

// The same reading without the error: whether the text is a number (value
// set), no number, or a number outside the Extended range.
enum class TextReading : unsigned char { trNumber, trNotANumber, trOutOfRange };
TextReading ReadDisplayText(std::string_view text, Extended &value);

} // namespace vesk
