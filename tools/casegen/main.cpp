// casegen: writes random vesk-keys cases, one per line, reproducibly from a
// seed: the same seed and count give the same lines on every machine (its own
// generator, no library distributions). The cases mix what a person does
// (numbers, chains, brackets, functions, memory, the quadratic view) with
// hostile input (long numbers, brackets nested past a hundred, window and view
// switches, any typed character, shortcuts and chords, the About box, closing
// the program mid-case, every kind of error, now and then an unknown token).
//
//   casegen --seed N --count M    writes M cases; case i depends only on N and i
//   casegen --seed N --first K --count M   the cases K .. K+M-1 of that stream
#include "core/scientific/controls.h"
#include "core/standard/controls.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// splitmix64: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : FState(seed) {}
    std::uint64_t Next()
    {
        // The state advances by a fixed odd constant on every call, with unsigned wrap modulo
        // 2^64, and the result is a mix of it. So draw n depends only on the seed and n.
        std::uint64_t z = (FState += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // Both ends are included: Between(1, 3) is 1 + Below(3), so 1, 2 or 3. It needs hi >= lo.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // True when a draw from 0 to 99 is below percent. For example, Chance(30) holds for 0..29,
    // Chance(0) never holds and Chance(100) always does.
    bool Chance(int percent) { return Below(100) < percent; }
    // N is deduced from the array, so adding an entry to a list changes which items later draws
    // pick.
    template <class T, std::size_t N>
    const T &Pick(const T (&items)[N]) { return items[Below(static_cast<int>(N))]; }

private:
    std::uint64_t FState;
};

// The window the generator assumes is shown. It decides which keys a fragment uses, and Ended
// stops new fragments.
enum class ShownWindow { Scientific, Standard, Ended };

// Builds one case. main makes a new writer for each case, so tokens and window never carry over
// from one line to the next.
class CaseWriter {
public:
    explicit CaseWriter(std::uint64_t seed) : FRandom(seed) {}

    std::string Write()
    {
        // Each call on FRandom takes the next number of the stream, so the order of draws here and
        // in every fragment fixes what a seed produces. Adding, removing or reordering a single
        // draw changes every later token of the case. Here 80 in 100 cases get 1 to 3 fragments
        // and the rest get 3 to 8.
        const int fragments = FRandom.Chance(80) ? FRandom.Between(1, 3) : FRandom.Between(3, 8);
        for (int i = 0; i < fragments; ++i)
            Fragment();
        // This keeps the line from ever being blank, because a blank line is not read as a case.
        if (FTokens.empty())
            Add("Clear");
        std::string line;
        for (const std::string &token : FTokens) {
            if (!line.empty())
                line += FRandom.Chance(5) ? "\t" : " ";
            line += token;
        }
        return line;
    }

private:
    Random FRandom;
    std::vector<std::string> FTokens;
    // Every case starts in the scientific window. Fragments change this field as they switch
    // windows, and End sets it to Ended.
    ShownWindow FWindow = ShownWindow::Scientific;

    bool Sci() const { return FWindow == ShownWindow::Scientific; }
    void Add(std::string_view token) { FTokens.emplace_back(token); }

    // A key click, or now and then the same key typed.
    void Key(std::string_view token)
    {
        // In 15 of 100 calls the key is typed as its first typed character instead of clicked. It
        // falls back to a click when no key row matches, the row has no typed text, or the window
        // is Ended.
        if (FRandom.Chance(15)) {
            // The keys of the key table (not Prev and Next) by their first character.
            const vesk::ControlInfo *row = nullptr;
            if (Sci()) {
                row = vesk::FindToken(vesk::kSciControls, token);
                // The row's index is its offset from the table's start, and only rows before
                // kSciKeyCount count as keys.
                if (row && row - vesk::kSciControls.data() >= vesk::kSciKeyCount)
                    row = nullptr;
            } else if (FWindow == ShownWindow::Standard) {
                row = vesk::FindToken(vesk::kStdControls, token);
                // Standard-table rows are filtered by their kind, not by their position.
                if (row && row->kind != vesk::ControlKind::Key)
                    row = nullptr;
            }
            if (row && !row->typed.empty()) {
                Type(row->typed.front());
                return;
            }
        }
        Add(token);
    }

    void Type(char c)
    {
        // A carriage return becomes the Enter token instead of being quoted.
        if (c == '\r') {
            Add("Enter");
            return;
        }
        // A character c is written as 'c', for example '7' for the digit 7. A quote itself gives
        // three quotes.
        std::string token = "'";
        token += c;
        token += '\'';
        FTokens.push_back(token);
    }

    void Digits(int count)
    {
        for (int i = 0; i < count; ++i)
            Key(std::string(1, static_cast<char>('0' + FRandom.Below(10))));
    }

    void Number(bool longOne = false)
    {
        // The Chance(80) argument is drawn before Between's own draw. A long number has 16 to 45
        // digits; otherwise 80 in 100 have 1 to 4 digits and the rest 1 to 8.
        Digits(longOne ? FRandom.Between(16, 45) : FRandom.Between(1, FRandom.Chance(80) ? 4 : 8));
        // Chance(30) is drawn even for a long number, which always gets a decimal part with 0 to
        // 30 digits after the comma key.
        if (FRandom.Chance(30) || longOne) {
            Key(",");
            Digits(longOne ? FRandom.Between(0, 30) : FRandom.Between(0, 4));
        }
        if (FRandom.Chance(10))
            Key("+/-");
        if (FRandom.Chance(5))
            Key("BackSpace");
    }

    void Operator()
    {
        static const char *const kSci[] = {"+", "-", "X", "/", "x^y"};
        static const char *const kStd[] = {"+", "-", "X", "/"};
        // x^y is offered only in the scientific window, whose list has five entries against four.
        Key(Sci() ? FRandom.Pick(kSci) : FRandom.Pick(kStd));
    }

    void Chain()
    {
        Number();
        const int steps = FRandom.Between(1, 5);
        for (int i = 0; i < steps; ++i) {
            Operator();
            Number();
        }
        Key("=");
        // A repeated = is only added in the standard window, 30 in 100 chains.
        if (!Sci() && FRandom.Chance(30))
            Key("=");
    }

    void Brackets(int depth)
    {
        Key("(");
        Number();
        Operator();
        // Each level recurses with 60 in 100 odds, so Brackets(4) opens at most five brackets.
        if (depth > 0 && FRandom.Chance(60))
            Brackets(depth - 1);
        else
            Number();
        // 8 in 100 brackets are left open.
        if (FRandom.Chance(92))
            Key(")");
    }

    void DeepBrackets()
    {
        const int depth = FRandom.Between(101, 140);
        for (int i = 0; i < depth; ++i) {
            Key("(");
            if (FRandom.Chance(10)) {
                Number();
                Operator();
            }
        }
        Number();
        // The closing count runs from 10 fewer to 5 more than were opened: depth 101 gives 91 to
        // 106.
        const int closing = FRandom.Between(depth - 10, depth + 5);
        for (int i = 0; i < closing; ++i)
            Key(")");
        if (FRandom.Chance(70))
            Key("=");
    }

    void Function()
    {
        static const char *const kSci[] = {"sqrt", "%", "1/x", "x^3", "x^2", "Ln", "Lg", "e^x", "n!",
                                           "e", "Pi", "sin", "cos", "tan"};
        static const char *const kStd[] = {"sqrt", "%", "1/x"};
        static const char *const kModes[] = {"Inv", "Hyp", "Deg", "Rad", "Grad"};
        Number();
        const int count = FRandom.Between(1, 3);
        for (int i = 0; i < count; ++i) {
            // Mode keys are added as clicks only, never typed.
            if (Sci() && FRandom.Chance(40))
                Add(FRandom.Pick(kModes));
            Key(Sci() ? FRandom.Pick(kSci) : FRandom.Pick(kStd));
        }
    }

    void Memory()
    {
        static const char *const kKeys[] = {"MS", "M+", "MR", "MC"};
        Number();
        const int count = FRandom.Between(1, 4);
        for (int i = 0; i < count; ++i) {
            Key(FRandom.Pick(kKeys));
            // A chain between memory keys changes the display the next memory key works on.
            if (FRandom.Chance(40))
                Chain();
        }
    }

    void Quadratic()
    {
        // This runs only from the scientific column of kFragments and leaves FWindow as
        // Scientific.
        Add(FRandom.Chance(70) ? "View>Quadratic" : "press:Q");
        const int steps = FRandom.Between(2, 6);
        for (int i = 0; i < steps; ++i) {
            if (FRandom.Chance(85))
                Number();
            // The forward key is taken 85 times in 100 and the back key the rest.
            Key(FRandom.Chance(85) ? ">>" : "<<");
            if (FRandom.Chance(5))
                Key("Clear");
        }
        // Without this, 40 in 100 cases stay in the quadratic view for the following fragments.
        if (FRandom.Chance(60))
            Add(FRandom.Chance(70) ? "View>Scientific" : "press:C");
    }

    // Every kind of error the windows report or the guard catches.
    void Error()
    {
        // Each entry is a short sequence of tokens separated by single blanks, split below.
        static const char *const kSciErrors[] = {
            "5 / 0 =", "1 +/- sqrt", "0 1/x", "0 Ln", "1 +/- Lg", "1 , 5 n!", "1 7 6 0 n!", "1 +/- n!",
            "9 x^y 9 9 9 9 =", "1 0 0 0 0 0 e^x", "9 Inv Lg 9 9 9 9 Inv Lg", "2 Inv sin", "3 Inv Hyp tan",
            "9 0 tan", "1 +/- x^y , 5 =", "0 x^y 1 +/- =", "+", "Clear =", "( / 0 ) =",
            "View>Quadratic 0 >> 1 >> 1 >>", "View>Quadratic 1 >> 0 >> 1 >>", "View>Quadratic >>",
            "Clear +/- sqrt", "9 X 9 = X = X = X = X = X = X = X = X = X = X = X = X =",
        };
        static const char *const kStdErrors[] = {"5 / 0 =", "1 +/- sqrt", "0 1/x", "+", "Clear =",
                                                 "9 X 9 = X = X = X = X = X = X = X = X = X =",
                                                 "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 X = = = = = = = = = = = = = = = = = = = = = = ="};
        std::string_view text = Sci() ? FRandom.Pick(kSciErrors) : FRandom.Pick(kStdErrors);
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t end = text.find(' ', i);
            // When no blank is left, the substring runs to the end. So "5 / 0 =" gives "5", "/",
            // "0" and "=".
            const std::string_view token = text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
            // The menu token is added as it stands. Every other token goes through Key and so may
            // be typed.
            if (token == "View>Quadratic")
                Add(token);
            else
                Key(token);
            if (end == std::string_view::npos)
                break;
            i = end + 1;
        }
    }

    void SwitchWindow()
    {
        if (Sci()) {
            Add(FRandom.Chance(70) ? "View>Standard" : "press:T");
            // The window is switched here too, so later fragments draw from the standard key
            // lists.
            FWindow = ShownWindow::Standard;
        } else {
            Add(FRandom.Chance(70) ? "View>Scientific" : "press:C");
            FWindow = ShownWindow::Scientific;
        }
    }

    void OddCharacters()
    {
        // Characters 33 to 126 quoted one by one, with Enter 10 times in 100.
        const int count = FRandom.Between(1, 6);
        for (int i = 0; i < count; ++i) {
            if (FRandom.Chance(10))
                Add("Enter");
            else
                Type(static_cast<char>(FRandom.Between(33, 126))); // printable, no blank
        }
    }

    void Shortcuts()
    {
        const int count = FRandom.Between(1, 3);
        for (int i = 0; i < count; ++i) {
            const char letter = static_cast<char>('A' + FRandom.Below(26));
            // Ten outcomes: 0 is Shift, 1 is Ctrl, 2 is Alt, 3 is a chord with a non-letter or
            // Enter, and 4 to 9 (six in ten) is the bare letter.
            const int modifier = FRandom.Below(10);
            if (modifier == 3) {
                // A chord with a character that is no letter, or with Enter:
                // it types nothing.
                static const char kOthers[] = "!\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_`{|}~";
                // The sizeof minus one below leaves out the array's terminating NUL.
                std::string chord = FRandom.Chance(50) ? "press:Ctrl+" : "press:Alt+";
                if (FRandom.Chance(10))
                    chord += "Enter";
                else
                    chord += kOthers[FRandom.Below(static_cast<int>(sizeof kOthers) - 1)];
                FTokens.push_back(chord);
                continue;
            }
            std::string token = "press:";
            if (modifier == 0)
                token += "Shift+";
            else if (modifier == 1)
                token += "Ctrl+";
            else if (modifier == 2)
                token += "Alt+"; // an access key opens its menu, the others type nothing
            token += letter;
            FTokens.push_back(token);
            // Shift and Alt presses leave the tracked window unchanged.
            if (modifier == 0 || modifier == 2)
                continue;
            if (modifier == 1) {
                // Ctrl+E ends the case only from the scientific window, as End's File>Exit choice
                // does. A bare T or C switches windows as SwitchWindow's press:T and press:C do.
                if (letter == 'E' && Sci())
                    FWindow = ShownWindow::Ended;
            } else if (letter == 'T' && Sci()) {
                FWindow = ShownWindow::Standard;
            } else if (letter == 'C' && FWindow == ShownWindow::Standard) {
                FWindow = ShownWindow::Scientific;
            }
        }
    }

    // Copy and paste: another program's text on the clipboard, number-like
    // more often than not, then Ctrl+V or Shift+Insert; or Ctrl+C first, so
    // our own copy comes back.
    void Clipboard()
    {
        // 30 in 100 copy the display first. Otherwise the clipboard gets 0 to 8 pieces, and a
        // count of 0 leaves it empty after "clip:".
        if (FRandom.Chance(30)) {
            FTokens.push_back("press:Ctrl+C");
        } else {
            static const char *const kPieces[] = {"0", "1", "2", "5", "9", "123", "000", ",", ".", "\\s", "'", "e",
                                                  "E", "-", "+", "\xE2\x88\x92", "\\t", "\\n", "4000", "x", "\\\\"};
            std::string text = "clip:";
            const int count = FRandom.Between(0, 8);
            for (int i = 0; i < count; ++i)
                text += FRandom.Pick(kPieces);
            FTokens.push_back(text);
        }
        // Either paste shortcut follows, 70 in 100 Ctrl+V.
        FTokens.push_back(FRandom.Chance(70) ? "press:Ctrl+V" : "press:Shift+Insert");
    }

    void About() { Add(FRandom.Chance(60) ? "Help>About" : "press:Ctrl+A"); }

    void End()
    {
        // Close is possible in either window. File>Exit and Ctrl+E are only used in the scientific
        // window, 60 and 40 in 100 of those cases.
        if (FRandom.Chance(50))
            Add("Close");
        else if (Sci())
            Add(FRandom.Chance(60) ? "File>Exit" : "press:Ctrl+E");
        else
            Add("Close");
        // Once Ended, Fragment adds only the occasional chain, which the reader ignores.
        FWindow = ShownWindow::Ended;
    }

    void Unknown()
    {
        // These are added without Key, so exactly as written. Several (sin, x^y, Inv, Rad, >>)
        // appear only in this file's scientific lists, so in the standard window no key list here
        // holds them.
        static const char *const kTokens[] = {"sin", "x^y", "Inv", "Rad", ">>", "View>Quadratic", "File>Exit",
                                              "bogus", "''", "'ab'", "press:1", "press:Meta+A", "12"};
        Add(FRandom.Pick(kTokens));
    }

    // The nesting limit is 0 to 4, so one to five brackets.
    void SomeBrackets() { Brackets(FRandom.Between(0, 4)); }
    void LongNumber() { Number(true); }
    void ClearKey() { Key("Clear"); }

    // The fragments and their chances in thousandths: a row's fragment runs
    // when the roll is below its bound and not below the row before's, as
    // sci in the scientific window and as standard in the standard one.
    using Part = void (CaseWriter::*)();
    // One row of the fragment table: its upper bound and the fragment to run in each window.
    struct FragmentRow {
        int below;
        Part sci;
        Part standard;
    };
    // The bounds must increase, and the last is 1000 so that every roll from 0 to 999 finds a row.
    // For example, a roll of 250 runs SomeBrackets in the scientific window and Chain in the
    // standard one, while a roll of 600 to 649 runs LongNumber (5 in 100).
    static constexpr FragmentRow kFragments[] = {
        {220, &CaseWriter::Chain, &CaseWriter::Chain},
        {330, &CaseWriter::SomeBrackets, &CaseWriter::Chain},
        {450, &CaseWriter::Function, &CaseWriter::Function},
        {530, &CaseWriter::Memory, &CaseWriter::Memory},
        {600, &CaseWriter::Quadratic, &CaseWriter::Memory},
        {650, &CaseWriter::LongNumber, &CaseWriter::LongNumber},
        {680, &CaseWriter::DeepBrackets, &CaseWriter::LongNumber},
        {770, &CaseWriter::Error, &CaseWriter::Error},
        {840, &CaseWriter::SwitchWindow, &CaseWriter::SwitchWindow},
        {890, &CaseWriter::OddCharacters, &CaseWriter::OddCharacters},
        {910, &CaseWriter::Shortcuts, &CaseWriter::Shortcuts},
        {930, &CaseWriter::Clipboard, &CaseWriter::Clipboard},
        {955, &CaseWriter::About, &CaseWriter::About},
        {975, &CaseWriter::ClearKey, &CaseWriter::ClearKey},
        {990, &CaseWriter::End, &CaseWriter::End},
        {1000, &CaseWriter::Unknown, &CaseWriter::Unknown},
    };

    void Fragment()
    {
        if (FWindow == ShownWindow::Ended) {
            // FTokens after the end are ignored; send a few anyway.
            if (FRandom.Chance(30))
                Chain();
            return;
        }
        // One draw picks the row; the fragment then makes its own draws.
        const int roll = FRandom.Below(1000);
        for (const FragmentRow &row : kFragments) {
            if (roll < row.below) {
                (this->*(Sci() ? row.sci : row.standard))();
                return;
            }
        }
    }
};

// Reads a base-10 number and exits with status 2 when no digits are read or characters follow
// them, naming the option in the message.
std::uint64_t ParseNumber(const char *text, const char *option)
{
    char *end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (end == text || *end != 0) {
        std::fprintf(stderr, "casegen: %s needs a whole number, not '%s'\n", option, text);
        std::exit(2);
    }
    return value;
}

} // namespace

// Without options, 1000 cases from seed 1 are written, starting at case 0.
int main(int argc, char **argv)
{
    std::uint64_t seed = 1;
    std::uint64_t first = 0;
    std::uint64_t count = 1000;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option takes the next argument as its value. An unknown argument, or an option with
        // nothing after it, prints the usage and exits with status 2.
        if ((arg == "--seed" || arg == "--count" || arg == "--first") && i + 1 < argc) {
            const std::uint64_t value = ParseNumber(argv[i + 1], argv[i]);
            ++i;
            (arg == "--seed" ? seed : arg == "--count" ? count : first) = value;
        } else {
            std::fprintf(stderr, "usage: casegen [--seed N] [--count M] [--first K]\n");
            return 2;
        }
    }
    std::string out;
    for (std::uint64_t i = first; i < first + count; ++i) {
        // Each case has its own stream, so case i is the same whatever the count.
        Random mix(seed * 0x100000001b3ull + i);
        // The writer's seed depends only on the seed and i, so --first 5 --count 1 gives the same
        // line as the sixth line of --count 10.
        CaseWriter writer(mix.Next() ^ (i << 1));
        out += writer.Write();
        out += '\n';
        // Output is collected and written in blocks of a little over 64 KiB, not line by line.
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    // Exit status 1 means the final flush of standard output failed.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
