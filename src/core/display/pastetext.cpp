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

} // namespace

PastedNumber ReadPastedNumber(std::string_view text, bool ownCopy, NumberType type)
{
    if (ownCopy)
        return ReadOwnCopy(text, type);
    if (text.size() > kMaxPastedText)
        return NoNumber();
    const std::string_view trimmed = Trimmed(text);
    std::string_view rest = trimmed;

    bool negative = false;
    if (rest.starts_with('+')) {
        rest.remove_prefix(1);
    } else if (rest.starts_with('-')) {
        negative = true;
        rest.remove_prefix(1);
    } else if (rest.starts_with(kMinusSign)) {
        negative = true;
        rest.remove_prefix(kMinusSign.size());
    }

    // The exponent: "e" or "E", an optional sign, one to six digits.
    std::string_view exponent;
    const std::size_t e = rest.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::string_view tail = rest.substr(e + 1);
        if (tail.starts_with('+') || tail.starts_with('-'))
            tail.remove_prefix(1);
        if (tail.empty() || tail.size() > 6 || !AllDigits(tail))
            return NoNumber();
        exponent = rest.substr(e + 1);
        rest = rest.substr(0, e);
    }

    // The mantissa: digits, at most one decimal separator, group marks of one
    // kind.
    std::size_t commas = 0, dots = 0, apostrophes = 0, spaces = 0;
    char lastSeparator = 0;
    for (std::size_t i = 0; i < rest.size();) {
        const char c = rest[i];
        if (IsDigit(c)) {
            ++i;
        } else if (c == ',' || c == '.') {
            (c == ',' ? commas : dots) += 1;
            lastSeparator = c;
            ++i;
        } else if (c == '\'') {
            ++apostrophes;
            ++i;
        } else if (const std::size_t n = SpaceAt(rest.substr(i))) {
            ++spaces;
            i += n;
        } else {
            return NoNumber();
        }
    }
    if ((apostrophes > 0) + (spaces > 0) > 1)
        return NoNumber();
    const bool otherMarks = apostrophes > 0 || spaces > 0;

    // Which of "," and "." separates decimals, and what groups the integer
    // part: 0 for none, ' ' standing for any space.
    char decimal = 0;
    char group = apostrophes > 0 ? '\'' : (spaces > 0 ? ' ' : 0);
    bool ambiguous = false;
    if (commas > 0 && dots > 0) {
        if (otherMarks)
            return NoNumber();
        decimal = lastSeparator;
        group = decimal == ',' ? '.' : ',';
        if ((decimal == ',' ? commas : dots) != 1)
            return NoNumber();
    } else if (commas + dots > 1) {
        if (otherMarks)
            return NoNumber();
        group = commas > 0 ? ',' : '.';
    } else if (commas + dots == 1) {
        decimal = commas > 0 ? ',' : '.';
        if (!otherMarks) {
            // One to three digits not starting with 0, the separator, exactly
            // three digits: a thousands group as much as a decimal fraction.
            const std::size_t at = rest.find(decimal);
            const std::string_view before = rest.substr(0, at);
            const std::string_view after = rest.substr(at + 1);
            ambiguous = !before.empty() && before.size() <= 3 && before.front() != '0' && AllDigits(before) &&
                        after.size() == 3 && AllDigits(after);
        }
    }

    std::string integer, fraction;
    std::string_view integerPart = rest;
    if (decimal != 0) {
        const std::size_t at = rest.find(decimal);
        integerPart = rest.substr(0, at);
        const std::string_view fractionPart = rest.substr(at + 1);
        if (!AllDigits(fractionPart))
            return NoNumber();
        fraction = fractionPart;
    }
    if (group == 0) {
        if (!AllDigits(integerPart))
            return NoNumber();
        integer = integerPart;
    } else if (group == ' ') {
        // Any of the four spaces groups: read the groups between them.
        std::string normalised;
        for (std::size_t i = 0; i < integerPart.size();) {
            if (const std::size_t n = SpaceAt(integerPart.substr(i))) {
                normalised += ' ';
                i += n;
            } else {
                normalised += integerPart[i++];
            }
        }
        if (!ReadGroupedInteger(normalised, " ", integer))
            return NoNumber();
    } else if (!ReadGroupedInteger(integerPart, std::string_view(&group, 1), integer)) {
        return NoNumber();
    }
    if (integer.empty() && fraction.empty())
        return NoNumber();

    if (ambiguous) {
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

    Extended value = 0;
    if (!Round(negative, integer, fraction, exponent, type, value))
        return TooLarge();
    return {true, value, {}};
}

} // namespace vesk
