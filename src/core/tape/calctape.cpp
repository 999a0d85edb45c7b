/*
 * Keeps the tape's lines capped at kMaxLines by dropping the oldest first, and calls onChanged
 * after every change; RecallText pulls a result back out of a line.
 */
#include "core/tape/calctape.h"

#include "core/display/numbertext.h"

#include <utility>

namespace vesk {

void CalcTape::Add(std::string line)
{
    FLines.push_back(std::move(line));
    while (FLines.size() > kMaxLines)
        FLines.pop_front();
    Changed();
}

void CalcTape::Clear()
{
    FLines.clear();
    Changed();
}

void CalcTape::Assign(std::deque<std::string> lines)
{
    while (lines.size() > kMaxLines)
        lines.pop_front();
    FLines = std::move(lines);
    Changed();
}

void CalcTape::Changed()
{
    if (onChanged)
        onChanged();
}

std::optional<std::string> CalcTape::RecallText(std::string_view line)
{
    std::string_view result;
    if (line.starts_with("A = ")) {
        // "A = 1, B = -3, C = 2: X1 = 2, X2 = 1": X1.
        const std::size_t x1 = line.find(": X1 = ");
        if (x1 == std::string_view::npos)
            return std::nullopt;
        // The offset 7 is the length of ": X1 = "; with no ", X2 = " after it, find gives npos and
        // the whole rest is kept.
        result = line.substr(x1 + 7);
        result = result.substr(0, result.find(", X2 = "));
    } else {
        // The last " = " is used, so "2 + 3 X 4 = 14" yields "14".
        const std::size_t equal = line.rfind(" = ");
        if (equal == std::string_view::npos)
            return std::nullopt;
        result = line.substr(equal + 3);
    }
    Extended value = 0;
    // An error line's text reads as no number, so nothing is recalled.
    if (result.empty() || ReadDisplayText(result, value) != TextReading::trNumber)
        return std::nullopt;
    return std::string(result);
}

} // namespace vesk
