// Shared checks of the fuzz targets: a broken rule stops the run at once with
// a message, so libFuzzer saves the input that broke it.
#pragma once

#include "core/floating/extended.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace vesk::fuzz {

[[noreturn]] inline void Fail(const char *what, std::string_view detail = {})
{
    std::fprintf(stderr, "fuzz check failed: %s [%.*s]\n", what, static_cast<int>(detail.size()), detail.data());
    std::fflush(stderr);
    __builtin_trap();
}

inline void Check(bool ok, const char *what, std::string_view detail = {})
{
    if (!ok)
        Fail(what, detail);
}

inline void CheckFinite(Extended value, const char *what)
{
    if (!std::isfinite(value))
        Fail(what, "infinity or NaN");
}

// A display shows only what entry and NumberToDisplayText write: digits, the
// comma, the minus sign and the exponent letter, and in the scientific window
// the bracket marker "[n]" and what backspace and digits make of it. An
// infinity or NaN written as text ("inf", "nan") or any other stray
// character fails here.
inline void CheckDisplayText(std::string_view text, const char *what, bool bracketMarker = false)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == ',' || c == '-' || c == 'E' ||
              (bracketMarker && (c == '[' || c == ']'))))
            Fail(what, text);
}

inline void CheckMemoryText(std::string_view text, const char *what)
{
    Check(text.empty() || text == "M", what, text);
}

} // namespace vesk::fuzz
