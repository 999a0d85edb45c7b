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
        std::uint64_t z = (FState += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T, std::size_t N>
    const T &Pick(const T (&items)[N]) { return items[Below(static_cast<int>(N))]; }

private:
    std::uint64_t FState;
};

enum class ShownWindow { Scientific, Standard, Ended };

class CaseWriter {
public:
    explicit CaseWriter(std::uint64_t seed) : R(seed) {}

    std::string Write()
    {
        const int fragments = R.Chance(80) ? R.Between(1, 3) : R.Between(3, 8);
        for (int i = 0; i < fragments; ++i)
            Fragment();
        if (Tokens.empty())
            Add("Clear");
        std::string line;
        for (const std::string &token : Tokens) {
            if (!line.empty())
                line += R.Chance(5) ? "\t" : " ";
            line += token;
        }
        return line;
    }

private:
    Random R;
    std::vector<std::string> Tokens;
    ShownWindow Window = ShownWindow::Scientific;

    bool Sci() const { return Window == ShownWindow::Scientific; }
    void Add(std::string_view token) { Tokens.emplace_back(token); }

    // A key click, or now and then the same key typed.
    void Key(std::string_view token)
    {
        if (R.Chance(15)) {
            // The keys of the key table (not Prev and Next) by their first character.
            const vesk::ControlInfo *row = nullptr;
            if (Sci()) {
                row = vesk::FindToken(vesk::kSciControls, token);
                if (row && row - vesk::kSciControls.data() >= vesk::kSciKeyCount)
                    row = nullptr;
            } else if (Window == ShownWindow::Standard) {
                row = vesk::FindToken(vesk::kStdControls, token);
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
        if (c == '\r') {
            Add("Enter");
            return;
        }
        std::string token = "'";
        token += c;
        token += '\'';
        Tokens.push_back(token);
    }

    void Digits(int count)
    {
        for (int i = 0; i < count; ++i)
            Key(std::string(1, static_cast<char>('0' + R.Below(10))));
    }

    void Number(bool longOne = false)
    {
        Digits(longOne ? R.Between(16, 45) : R.Between(1, R.Chance(80) ? 4 : 8));
        if (R.Chance(30) || longOne) {
            Key(",");
            Digits(longOne ? R.Between(0, 30) : R.Between(0, 4));
        }
        if (R.Chance(10))
            Key("+/-");
        if (R.Chance(5))
            Key("BackSpace");
    }

    void Operator()
    {
        static const char *const kSci[] = {"+", "-", "X", "/", "x^y"};
        static const char *const kStd[] = {"+", "-", "X", "/"};
        Key(Sci() ? R.Pick(kSci) : R.Pick(kStd));
    }

    void Chain()
    {
        Number();
        const int steps = R.Between(1, 5);
        for (int i = 0; i < steps; ++i) {
            Operator();
            Number();
        }
        Key("=");
        if (!Sci() && R.Chance(30))
            Key("=");
    }

    void Brackets(int depth)
    {
        Key("(");
        Number();
        Operator();
        if (depth > 0 && R.Chance(60))
            Brackets(depth - 1);
        else
            Number();
        if (R.Chance(92))
            Key(")");
    }

    void DeepBrackets()
    {
        const int depth = R.Between(101, 140);
        for (int i = 0; i < depth; ++i) {
            Key("(");
            if (R.Chance(10)) {
                Number();
                Operator();
            }
        }
        Number();
        const int closing = R.Between(depth - 10, depth + 5);
        for (int i = 0; i < closing; ++i)
            Key(")");
        if (R.Chance(70))
            Key("=");
    }

    void Function()
    {
        static const char *const kSci[] = {"sqrt", "%", "1/x", "x^3", "x^2", "Ln", "Lg", "e^x", "n!",
                                           "e", "Pi", "sin", "cos", "tan"};
        static const char *const kStd[] = {"sqrt", "%", "1/x"};
        static const char *const kModes[] = {"Inv", "Hyp", "Deg", "Rad", "Grad"};
        Number();
        const int count = R.Between(1, 3);
        for (int i = 0; i < count; ++i) {
            if (Sci() && R.Chance(40))
                Add(R.Pick(kModes));
            Key(Sci() ? R.Pick(kSci) : R.Pick(kStd));
        }
    }

    void Memory()
    {
        static const char *const kKeys[] = {"MS", "M+", "MR", "MC"};
        Number();
        const int count = R.Between(1, 4);
        for (int i = 0; i < count; ++i) {
            Key(R.Pick(kKeys));
            if (R.Chance(40))
                Chain();
        }
    }

    void Quadratic()
    {
        Add(R.Chance(70) ? "View>Quadratic" : "press:Q");
        const int steps = R.Between(2, 6);
        for (int i = 0; i < steps; ++i) {
            if (R.Chance(85))
                Number();
            Key(R.Chance(85) ? ">>" : "<<");
            if (R.Chance(5))
                Key("Clear");
        }
        if (R.Chance(60))
            Add(R.Chance(70) ? "View>Scientific" : "press:C");
    }

    // Every kind of error the windows report or the guard catches.
    void Error()
    {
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
        std::string_view text = Sci() ? R.Pick(kSciErrors) : R.Pick(kStdErrors);
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t end = text.find(' ', i);
            const std::string_view token = text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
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
            Add(R.Chance(70) ? "View>Standard" : "press:T");
            Window = ShownWindow::Standard;
        } else {
            Add(R.Chance(70) ? "View>Scientific" : "press:C");
            Window = ShownWindow::Scientific;
        }
    }

    void OddCharacters()
    {
        const int count = R.Between(1, 6);
        for (int i = 0; i < count; ++i) {
            if (R.Chance(10))
                Add("Enter");
            else
                Type(static_cast<char>(R.Between(33, 126))); // printable, no blank
        }
    }

    void Shortcuts()
    {
        const int count = R.Between(1, 3);
        for (int i = 0; i < count; ++i) {
            const char letter = static_cast<char>('A' + R.Below(26));
            const int modifier = R.Below(10);
            if (modifier == 3) {
                // A chord with a character that is no letter, or with Enter:
                // it types nothing.
                static const char kOthers[] = "!\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_`{|}~";
                std::string chord = R.Chance(50) ? "press:Ctrl+" : "press:Alt+";
                if (R.Chance(10))
                    chord += "Enter";
                else
                    chord += kOthers[R.Below(static_cast<int>(sizeof kOthers) - 1)];
                Tokens.push_back(chord);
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
            Tokens.push_back(token);
            if (modifier == 0 || modifier == 2)
                continue;
            if (modifier == 1) {
                if (letter == 'E' && Sci())
                    Window = ShownWindow::Ended;
            } else if (letter == 'T' && Sci()) {
                Window = ShownWindow::Standard;
            } else if (letter == 'C' && Window == ShownWindow::Standard) {
                Window = ShownWindow::Scientific;
            }
        }
    }

    // Copy and paste: another program's text on the clipboard, number-like
    // more often than not, then Ctrl+V or Shift+Insert; or Ctrl+C first, so
    // our own copy comes back.
    void Clipboard()
    {
        if (R.Chance(30)) {
            Tokens.push_back("press:Ctrl+C");
        } else {
            static const char *const kPieces[] = {"0", "1", "2", "5", "9", "123", "000", ",", ".", "\\s", "'", "e",
                                                  "E", "-", "+", "\xE2\x88\x92", "\\t", "\\n", "4000", "x", "\\\\"};
            std::string text = "clip:";
            const int count = R.Between(0, 8);
            for (int i = 0; i < count; ++i)
                text += R.Pick(kPieces);
            Tokens.push_back(text);
        }
        Tokens.push_back(R.Chance(70) ? "press:Ctrl+V" : "press:Shift+Insert");
    }

    void About() { Add(R.Chance(60) ? "Help>About" : "press:Ctrl+A"); }

    void End()
    {
        if (R.Chance(50))
            Add("Close");
        else if (Sci())
            Add(R.Chance(60) ? "File>Exit" : "press:Ctrl+E");
        else
            Add("Close");
        Window = ShownWindow::Ended;
    }

    void Unknown()
    {
        static const char *const kTokens[] = {"sin", "x^y", "Inv", "Rad", ">>", "View>Quadratic", "File>Exit",
                                              "bogus", "''", "'ab'", "press:1", "press:Meta+A", "12"};
        Add(R.Pick(kTokens));
    }

    void Fragment()
    {
        if (Window == ShownWindow::Ended) {
            // Tokens after the end are ignored; send a few anyway.
            if (R.Chance(30))
                Chain();
            return;
        }
        const int roll = R.Below(1000);
        if (roll < 220)
            Chain();
        else if (roll < 330)
            Sci() ? Brackets(R.Between(0, 4)) : Chain();
        else if (roll < 450)
            Function();
        else if (roll < 530)
            Memory();
        else if (roll < 600)
            Sci() ? Quadratic() : Memory();
        else if (roll < 650)
            Number(true);
        else if (roll < 680)
            Sci() ? DeepBrackets() : Number(true);
        else if (roll < 770)
            Error();
        else if (roll < 840)
            SwitchWindow();
        else if (roll < 890)
            OddCharacters();
        else if (roll < 910)
            Shortcuts();
        else if (roll < 930)
            Clipboard();
        else if (roll < 955)
            About();
        else if (roll < 975)
            Key("Clear");
        else if (roll < 990)
            End();
        else
            Unknown();
    }
};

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

int main(int argc, char **argv)
{
    std::uint64_t seed = 1;
    std::uint64_t first = 0;
    std::uint64_t count = 1000;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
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
        CaseWriter writer(mix.Next() ^ (i << 1));
        out += writer.Write();
        out += '\n';
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
