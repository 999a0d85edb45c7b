// The calculation tape: one list of lines for both calculator windows, the
// newest last. Each "=" that shows a result computed since the last line, and
// each key that ends in an error box, adds one line ("2 + 3 X 4 = 14",
// "1 / 0 = Division by zero is not permitted!", "A = 1, B = -3, C = 2: X1 = 2,
// X2 = 1"). The cores add the lines; the tape window shows them and the
// program keeps them in a file (tapefile.h). No Qt.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

class CalcTape {
public:
    // The tape keeps the newest lines only.
    static constexpr std::size_t kMaxLines = 1000;

    void Add(std::string line);
    void Clear();
    // Replaces every line (lines read from the tape file); keeps the newest
    // kMaxLines.
    void Assign(std::deque<std::string> lines);
    const std::deque<std::string> &Lines() const { return FLines; }

    // Called after every change (Add, Clear, Assign).
    std::function<void()> onChanged;

    // The display text a line puts into a calculator window when recalled:
    // the result after the last " = " (X1 for a quadratic line), or nothing
    // for a line whose result is no number (an error line).
    static std::optional<std::string> RecallText(std::string_view line);

private:
    void Changed();

    std::deque<std::string> FLines;
};

} // namespace vesk
