// Reading a number pasted from the clipboard. A text this calculator copied
// itself is a display text and is read as one, so a copy and a paste give
// back the same number. Any other text is read as people write numbers:
// surrounding white space, a sign ("+", "-" or the minus sign), digits with
// one decimal separator ("," or ".") and the integer part optionally grouped
// by threes (one kind of group mark per text: a space, an apostrophe, or the
// separator that is not the decimal one), and an exponent. A text whose one
// "," or "." could group thousands or separate decimals ("1,000") is refused,
// never guessed. No Qt.
#pragma once

#include "core/floating/extended.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

// The type a window stores its numbers in.
enum class NumberType : std::uint8_t { ntExtended, ntDouble };

struct PastedNumber {
    bool isNumber = false;
    Extended value = 0;  // rounded once to the window's type
    std::string refusal; // the information box's text when it is no number
};

inline constexpr std::size_t kMaxPastedText = 1000;

// text is UTF-8.
PastedNumber ReadPastedNumber(std::string_view text, bool ownCopy, NumberType type);

} // namespace vesk
