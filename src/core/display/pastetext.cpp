#include "core/display/pastetext.h"

#include "core/messages/messages.h"
#include "core/display/numbertext.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string_view>

namespace vesk {

namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kNarrowNoBreakSpace = "\u202F";
constexpr std::string_view kThinSpace = "\u2009";
constexpr std::string_view kMinusSign = "\u2212";

// The length of the space (blank or one of the three Unicode spaces) that
// text starts with, or with atEnd ends with; 0 for none.
std::size_t SpaceAt(std::string_view text, bool atEnd = false)
{
    for (std::string_view space : {std::string_view(" "), kNoBreakSpace, kNarrowNoBreakSpace, kThinSpace})
        if (atEnd ? text.ends_with(space) : text.starts_with(space))
            return space.size();
    return 0;
}

bool IsLineSpace(char c) { return c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trimmed(std::string_view text)
{
    for (;;) {
        if (!text.empty() && IsLineSpace(text.front()))
            text.remove_prefix(1);
        else if (const std::size_t n = SpaceAt(text))
            text.remove_prefix(n);
        else
            break;
    }
    for (;;) {
        if (!text.empty() && IsLineSpace(text.back()))
            text.remove_suffix(1);
        else if (const std::size_t n = SpaceAt(text, true))
            text.remove_suffix(n);
        else
            break;
    }
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text)
{
    for (char c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// The number sign digits "." fraction "e" exponent, rounded once to the
// type; false when it lies beyond the type's range.
bool Round(bool negative, const std::string &integer, const std::string &fraction, std::string_view exponent,
           NumberType type, Extended &value)
{
    std::string text;
    text.reserve(integer.size() + fraction.size() + exponent.size() + 8);
    text += negative ? "-" : "";
    text += integer.empty() ? "0" : integer;
    text += '.';
    text += fraction;
    if (!exponent.empty()) {
        text += 'e';
        text += exponent;
    }
    if (type == NumberType::ntDouble) {
        const double rounded = strtod_l(text.c_str(), nullptr, CLocale());
        value = rounded;
        return !std::isinf(rounded);
    }
    value = strtold_l(text.c_str(), nullptr, CLocale());
    return !std::isinf(value);
}

PastedNumber NoNumber() { return {false, 0, kClipboardNoNumber}; }
PastedNumber TooLarge() { return {false, 0, kClipboardTooLarge}; }

// A display text that this calculator copied.
PastedNumber ReadOwnCopy(std::string_view text, NumberType type)
{
    Extended value = 0;
    switch (ReadDisplayText(text, value)) {
    case TextReading::trNotANumber:
        return NoNumber();
    case TextReading::trOutOfRange:
        return TooLarge();
    case TextReading::trNumber:
        break;
    }
    if (type == NumberType::ntDouble) {
        const double rounded = static_cast<double>(value);
        if (std::isinf(rounded))
            return TooLarge();
        value = rounded;
    }
    return {true, value, {}};
}

// The integer part grouped by threes with mark: 1 to 3 digits, then groups of
// exactly 3. The digits are appended to digits.
bool ReadGroupedInteger(std::string_view part, std::string_view mark, std::string &digits)
{
    std::size_t groups = 0;
    for (;;) {
        const std::size_t at = part.find(mark);
        const std::string_view group = part.substr(0, at);
        if (!AllDigits(group) || group.empty() || group.size() > 3 || (groups > 0 && group.size() != 3))
            return false;
        digits += group;
        ++groups;
        if (at == std::string_view::npos)
            return true;
        part.remove_prefix(at + mark.size());
    }
}

// Takes a leading "+", "-" or minus sign off rest; whether it is negative.
bool ReadSign(std::string_view &rest)
{
    if (rest.starts_with('+')) {
        rest.remove_prefix(1);
    } else if (rest.starts_with('-')) {
        rest.remove_prefix(1);
        return true;
    } else if (rest.starts_with(kMinusSign)) {
        rest.remove_prefix(kMinusSign.size());
        return true;
    }
    return false;
}

// Takes the exponent off rest: "e" or "E", an optional sign, one to six
// digits. False for a malformed one.
bool ReadExponent(std::string_view &rest, std::string_view &exponent)
{
    const std::size_t e = rest.find_first_of("eE");
    if (e == std::string_view::npos)
        return true;
    std::string_view tail = rest.substr(e + 1);
    if (tail.starts_with('+') || tail.starts_with('-'))
        tail.remove_prefix(1);
    if (tail.empty() || tail.size() > 6 || !AllDigits(tail))
        return false;
    exponent = rest.substr(e + 1);
    rest = rest.substr(0, e);
    return true;
}

// The marks between the digits of a mantissa.
struct Marks {
    std::size_t commas = 0;
    std::size_t dots = 0;
    std::size_t apostrophes = 0;
    std::size_t spaces = 0;
    char lastSeparator = 0; // the later of "," and "."
};

// False for a character that is neither a digit nor a mark.
bool CountMarks(std::string_view mantissa, Marks &marks)
{
    for (std::size_t i = 0; i < mantissa.size();) {
        const char c = mantissa[i];
        if (IsDigit(c)) {
            ++i;
        } else if (c == ',' || c == '.') {
            (c == ',' ? marks.commas : marks.dots) += 1;
            marks.lastSeparator = c;
            ++i;
        } else if (c == '\'') {
            ++marks.apostrophes;
            ++i;
        } else if (const std::size_t n = SpaceAt(mantissa.substr(i))) {
            ++marks.spaces;
            i += n;
        } else {
            return false;
        }
    }
    return true;
}

// Which of "," and "." separates decimals and what groups the integer part:
// 0 for none, ' ' standing for any space.
struct Separators {
    char decimal = 0;
    char group = 0;
    bool ambiguous = false;
};

// One to three digits not starting with 0, the separator, exactly three
// digits: a thousands group as much as a decimal fraction.
bool CouldGroupThousands(std::string_view mantissa, char separator)
{
    const std::size_t at = mantissa.find(separator);
    const std::string_view before = mantissa.substr(0, at);
    const std::string_view after = mantissa.substr(at + 1);
    return !before.empty() && before.size() <= 3 && before.front() != '0' && AllDigits(before) &&
           after.size() == 3 && AllDigits(after);
}

// False when the marks cannot go together: two kinds of group mark, or a
// separator repeated beside another mark.
bool ChooseSeparators(std::string_view mantissa, const Marks &marks, Separators &separators)
{
    if ((marks.apostrophes > 0) + (marks.spaces > 0) > 1)
        return false;
    const bool otherMarks = marks.apostrophes > 0 || marks.spaces > 0;
    separators.group = marks.apostrophes > 0 ? '\'' : (marks.spaces > 0 ? ' ' : 0);
    if (marks.commas > 0 && marks.dots > 0) {
        separators.decimal = marks.lastSeparator;
        separators.group = separators.decimal == ',' ? '.' : ',';
        return !otherMarks && (separators.decimal == ',' ? marks.commas : marks.dots) == 1;
    }
    if (marks.commas + marks.dots > 1) {
        separators.group = marks.commas > 0 ? ',' : '.';
        return !otherMarks;
    }
    if (marks.commas + marks.dots == 1) {
        separators.decimal = marks.commas > 0 ? ',' : '.';
        separators.ambiguous = !otherMarks && CouldGroupThousands(mantissa, separators.decimal);
    }
    return true;
}

// The integer part grouped by any of the four spaces.
bool ReadSpaceGroupedInteger(std::string_view part, std::string &integer)
{
    std::string normalised;
    for (std::size_t i = 0; i < part.size();) {
        if (const std::size_t n = SpaceAt(part.substr(i))) {
            normalised += ' ';
            i += n;
        } else {
            normalised += part[i++];
        }
    }
    return ReadGroupedInteger(normalised, " ", integer);
}

// The digits of the integer part and of the fraction; false when a part is
// not digits in its groups, or both are empty.
bool ReadMantissa(std::string_view mantissa, const Separators &separators, std::string &integer,
                  std::string &fraction)
{
    std::string_view integerPart = mantissa;
    if (separators.decimal != 0) {
        const std::size_t at = mantissa.find(separators.decimal);
        integerPart = mantissa.substr(0, at);
        const std::string_view fractionPart = mantissa.substr(at + 1);
        if (!AllDigits(fractionPart))
            return false;
        fraction = fractionPart;
    }
    bool read = false;
    if (separators.group == 0) {
        read = AllDigits(integerPart);
        if (read)
            integer = integerPart;
    } else if (separators.group == ' ') {
        read = ReadSpaceGroupedInteger(integerPart, integer);
    } else {
        read = ReadGroupedInteger(integerPart, std::string_view(&separators.group, 1), integer);
    }
    return read && !(integer.empty() && fraction.empty());
}

// The refusal of a text that reads as a number in thousands or with a
// decimal fraction.
PastedNumber Ambiguity(std::string_view trimmed, bool negative, const std::string &integer,
                       const std::string &fraction, std::string_view exponent, NumberType type)
{
    Extended grouped = 0, decimals = 0;
    const std::string thousands = integer + fraction;
    if (!Round(negative, thousands, {}, exponent, type, grouped) ||
        !Round(negative, integer, fraction, exponent, type, decimals))
        return TooLarge();
    std::string message = "The clipboard text \"";
    message += trimmed;
    message += "\" could mean ";
    message += NumberToDisplayText(grouped);
    message += " or ";
    message += NumberToDisplayText(decimals);
    message += ". Nothing was pasted.";
    return {false, 0, std::move(message)};
}

} // namespace

PastedNumber ReadPastedNumber(std::string_view text, bool ownCopy, NumberType type)
{
    if (ownCopy)
        return ReadOwnCopy(text, type);
    if (text.size() > kMaxPastedText)
        return NoNumber();
    const std::string_view trimmed = Trimmed(text);
    std::string_view mantissa = trimmed;
    const bool negative = ReadSign(mantissa);
    std::string_view exponent;
    Marks marks;
    Separators separators;
    std::string integer, fraction;
    if (!ReadExponent(mantissa, exponent) || !CountMarks(mantissa, marks) ||
        !ChooseSeparators(mantissa, marks, separators) || !ReadMantissa(mantissa, separators, integer, fraction))
        return NoNumber();
    if (separators.ambiguous)
        return Ambiguity(trimmed, negative, integer, fraction, exponent, type);
    Extended value = 0;
    if (!Round(negative, integer, fraction, exponent, type, value))
        return TooLarge();
    return {true, value, {}};
}

} // namespace vesk
