// The calculator's own texts as Qt strings: the control tables' names,
// captions and hints, and what the cores show and write on the tape, are all
// UTF-8. Header only.
#pragma once

#include <QString>

#include <string_view>

namespace vesk {

inline QString FromStd(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace vesk
