// The generated part of docs/accuracy.md: the table of the comparison with
// the published bounds, the argument sets and the guaranteed results.
#include "core/accuracy/comparison.h"

#include "core/accuracy/bounds.h"

#include "core/keyscript.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace vesk::accuracy {

// In standardshown.cpp: what the standard window shows after the keys.
std::string ShownInStandardWindow(const std::string &keys);

namespace {

using vesk::testing::SciRun;

// A box line "Title: text" as its text on one line.
std::string BoxText(std::string line)
{
    // Drops the title and the ": " that follows it, so "Title: Floating point overflow." becomes
    // "Floating point overflow.", the form in which Guarantee::shows records a box.
    line.erase(0, line.find(": ") + 2);
    // A box text may span lines, but each shown text must fit one table cell and match the
    // one-line text in shows, so line breaks become spaces.
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

} // namespace

// The table is built once, on the first call, and returned by reference, so every later call
// shares it. Its order is the order of the document's Guaranteed results rows.
const std::vector<Guarantee> &Guarantees()
{
    // Each keys string is a script of key names separated by spaces, with ">>" stepping through
    // the quadratic dialog. Each shows string is matched character for character, decimal comma
    // included, against what Shown returns.
    static const std::vector<Guarantee> guarantees = {
        {"scientific", "Deg 180 sin", "0", "sine 0 at every multiple of 180 degrees (200 grads)"},
        {"scientific", "Deg 90 cos", "0", "cosine 0 at every odd multiple of 90 degrees (100 grads)"},
        {"scientific", "Grad 200 sin", "0", ""},
        {"scientific", "Deg 30 sin", "0,5", ""},
        {"scientific", "Deg 45 tan", "1", ""},
        {"scientific", "Deg 90 tan", "Floating point division by zero.", "tan is refused at its poles"},
        {"scientific", "Deg 1 Inv sin", "90", ""},
        {"scientific", "Grad 1 Inv tan", "50", ""},
        {"scientific", "0,1 + 0,2 =", "0,3", "the display's 15 digits absorb the binary rounding"},
        {"standard", "0,1 + 0,2 =", "0,3", "also in Double"},
        {"scientific", "1 / 3 X 3 =", "0,999999999999999", "the display is the number: 1 / 3 goes on as 0,333333333333333"},
        {"standard", "1 / 3 X 3 =", "0,999999999999999", ""},
        {"scientific", "999999999999999 + 1 =", "1E15", "whole numbers of up to 15 digits are exact"},
        {"scientific", "8 +/- Inv x^y 3 =", "-2", "odd roots of negative numbers"},
        {"scientific", "27 Inv x^3", "3", ""},
        {"scientific", "2 x^y 64 =", "1,84467440737096E19", "integral powers are exactly signed and rounded once"},
        {"scientific", "10 x^y 5000 +/- =", "0", "a power below the range is 0, not an error"},
        {"scientific", "10 x^y 4932 =", "1E4932", ""},
        {"scientific", "10 x^y 4933 =", "Floating point overflow.", "beyond the range of Extended (about 1,19E4932)"},
        {"scientific", "10 x^y 300 = Lg", "300", "Lg of a power of ten is its exponent"},
        {"scientific", "1754 n!", "1,97926189010501E4930", "1754! is the largest factorial"},
        {"scientific", "1755 n!", "Floating point overflow.", ""},
        {"scientific", "View>Quadratic 1 >> 2 +/- >> 1 >>", "1", "a double root is exact"},
        {"scientific", "View>Quadratic 3 >> 6,000000002 +/- >> 3,000000002 >>", "1,00000000053039",
         "nearly equal roots keep every digit (X1)"},
        {"scientific", "View>Quadratic 3 >> 6,000000002 +/- >> 3,000000002 >> >>", "1,00000000013628", "(X2)"},
        {"scientific", "View>Quadratic 1 >> 2 +/- >> 1,00000000000000000010842 >>", "The discriminant is negative!",
         "however small the negative discriminant (here -2^-61)"},
    };
    return guarantees;
}

std::string Shown(const Guarantee &guarantee)
{
    // The standard window's run is done in another file, because its key script helpers cannot
    // share a file with SciRun.
    if (guarantee.window == "standard")
        return ShownInStandardWindow(guarantee.keys);
    // A new SciRun for each guarantee, so no display, memory or angle mode carries over from the
    // previous row.
    SciRun run;
    run.Keys(guarantee.keys);
    const std::vector<std::string> boxes = run.BoxLines();
    // When the keys raised a box, the box's text stands for the result. With several boxes, the
    // last is taken. Otherwise the display text is returned.
    return boxes.empty() ? run.Display() : BoxText(boxes.back());
}

namespace {

std::string Count(int n) { return std::to_string(n); }

// "%g" keeps up to six significant digits and drops trailing zeros, so a bound of 1 prints as "1"
// and 0.5 as "0.5". 32 characters hold any double in that form.
std::string Ulps(double ulps)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", ulps);
    return text;
}

// The counts as compared; the error and the results shown the other way as
// their bounds, the same on every processor.
void TableRows(std::ostringstream &out, const std::vector<KeyTally> &tallies)
{
    for (const KeyTally &t : tallies) {
        // BoundOf may find no published bound for a tally. Then both bound cells read "no bound".
        const Bound *bound = BoundOf(t);
        // The measured maxUlp and nearEdgeOther are never printed, only the bounds, so the row is
        // the same on every processor. The shown-wrong cell adds wrong texts and wrong outcomes
        // together.
        out << "| " << t.name << " | " << (t.mode.empty() ? "any" : t.mode) << " | `" << t.keys << "` | " << t.set
            << " | " << Count(t.values) << " | " << Count(t.refusals) << " | "
            << (bound ? Ulps(bound->ulp) : "no bound") << " | " << t.wrongTexts + t.wrongOutcomes << " | "
            << Count(t.nearEdge) << " (" << (bound ? Count(bound->shownOtherWay) : "no bound") << ") |\n";
    }
}

} // namespace

std::string AccuracyDocument(const std::vector<KeyTally> &tallies)
{
    std::ostringstream out;
    // Nine columns. The alignment row right-aligns the five numeric ones, and every row from
    // TableRows has nine cells.
    out << "| key | mode | pressed | set | results compared | refusals checked | largest error (ulp), at most "
           "| results shown wrong | near a rounding edge (at most shown the other way) |\n"
        << "|---|---|---|---|---:|---:|---:|---:|---:|\n";
    TableRows(out, tallies);
    out << "\nThe argument sets:\n\n";
    for (const ArgumentSet &set : ArgumentSets())
        out << "- **" << set.name << "** (" << Count(set.count) << "): " << set.description << ".\n";
    out << "\n## Guaranteed results\n\n"
        << "| window | keys | shows | note |\n|---|---|---|---|\n";
    // Each guarantee is pressed again while the document is written. A broken one does not stop
    // the output: its cell reads "not kept" in bold, with both texts, so the published page shows
    // the failure.
    for (const Guarantee &g : Guarantees()) {
        const std::string shown = Shown(g);
        out << "| " << g.window << " | `" << g.keys << "` | "
            << (shown == g.shows ? shown : "**not kept**: " + shown + " instead of " + g.shows) << " | " << g.note
            << " |\n";
    }
    return out.str();
}

} // namespace vesk::accuracy
