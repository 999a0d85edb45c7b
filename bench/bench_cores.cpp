// Keys per second through each calculator core, without any window: a
// realistic mix of what people type (numbers, chains, brackets, functions,
// memory, the quadratic view, typed characters, the odd error), every event
// under the run-time error guard as the forms run them. The target is at
// least 2 million keys a second for the mix; the narrower benchmarks show
// where the time goes.
#include "core/dialogs/dialogs.h"
#include "core/scientific/controls.h"
#include "core/scientific/scientificcore.h"
#include "core/standard/controls.h"
#include "core/standard/standardcore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vesk;

// One event of a script: a key click, a mode control or menu command, or a
// typed character.
struct Event {
    // Click events hold a control as an int, a TSciControl or a TStdControl depending on which
    // script built them; Typed events hold a character code.
    enum Kind { Click, Typed } kind;
    int value;
};


// Splits on single spaces and skips runs of them, so leading, trailing or doubled spaces never
// give empty tokens; the tokens are views into script, which must outlive them.
std::vector<std::string_view> Split(std::string_view script)
{
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < script.size()) {
        while (i < script.size() && script[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < script.size() && script[i] != ' ')
            ++i;
        if (i > start)
            tokens.push_back(script.substr(start, i - start));
    }
    return tokens;
}

// Prints the token and exits with status 2, so a misspelt script stops the run before any figure
// is reported.
[[noreturn]] void UnknownToken(std::string_view token)
{
    std::fprintf(stderr, "bench_cores: unknown token '%.*s'\n", static_cast<int>(token.size()), token.data());
    std::exit(2);
}

// "Enter" becomes a typed carriage return, and a three-character token in single quotes becomes
// its middle character, so "'*'" gives 42; the cast through unsigned char keeps codes in 0 to 255.
// Any other token returns false and is left for the control lookup.
bool TypedToken(std::string_view token, std::vector<Event> &events)
{
    if (token == "Enter") {
        events.push_back({Event::Typed, '\r'});
        return true;
    }
    if (token.size() == 3 && token.front() == '\'' && token.back() == '\'') {
        events.push_back({Event::Typed, static_cast<unsigned char>(token[1])});
        return true;
    }
    return false;
}

// Typed tokens are tried before controls, so a quoted character is never looked up as a control
// name.
std::vector<Event> SciScript(const std::vector<std::string_view> &scripts)
{
    std::vector<Event> events;
    for (std::string_view script : scripts)
        for (std::string_view token : Split(script)) {
            if (TypedToken(token, events))
                continue;
            // Every control the core handles: keys, Prev and Next, the mode
            // controls and the two view commands.
            const TSciControl control = SciControlForToken(token);
            // Count marks a token with no control; the three menu commands listed here are refused
            // as well and end the run like an unknown token.
            const bool found = control != TSciControl::Count && control != TSciControl::mnExit
                               && control != TSciControl::mnStandard && control != TSciControl::mnAbout;
            if (found)
                events.push_back({Event::Click, static_cast<int>(control)});
            if (!found)
                UnknownToken(token);
        }
    return events;
}

// Only tokens whose control passes IsStdKey are accepted; anything else ends the run.
std::vector<Event> StdScript(const std::vector<std::string_view> &scripts)
{
    std::vector<Event> events;
    for (std::string_view script : scripts)
        for (std::string_view token : Split(script)) {
            if (TypedToken(token, events))
                continue;
            const TStdControl control = StdControlForToken(token);
            const bool found = IsStdKey(control);
            if (found)
                events.push_back({Event::Click, static_cast<int>(control)});
            if (!found)
                UnknownToken(token);
        }
    return events;
}

// What a person does with the scientific window, one expression a line.
const std::vector<std::string_view> kSciMix = {
    "1 2 3 , 4 5 + 6 7 X 8 9 - 1 0 / 4 =",
    "( 1 + 2 ) X ( 3 - ( 4 / 5 ) ) =",
    "2 sqrt x^2 1/x Ln e^x Lg Inv Lg",
    "3 0 sin + 4 5 cos X 6 0 tan = Rad Pi Inv cos Deg",
    "7 MS 3 M+ MR X 2 = MC",
    "2 x^y 1 0 = x^3 Inv x^3",
    "5 n! / 3 = +/- %",
    "1 2 3 4 5 6 7 8 9 BackSpace BackSpace +/- , 5 X 2 =",
    "'4' '2' '*' '(' '3' '+' '1' ')' Enter",
    "View>Quadratic 1 >> 3 +/- >> 2 >> >> View>Scientific",
    "e X Pi - 1 , 5 Hyp sin =",
    "1 / 0 =",
    "9 9 9 x^y 9 9 9 9 =",
    "Clear",
};

// What a person does with the standard window; every token must be one StdScript accepts.
const std::vector<std::string_view> kStdMix = {
    "1 2 3 , 4 5 + 6 7 X 8 9 - 1 0 / 4 =",
    "2 0 0 + 5 % =",
    "2 sqrt X = = = 1/x",
    "7 MS 3 M+ MR X 2 = MC",
    "1 2 3 4 5 6 7 8 9 BackSpace BackSpace +/- , 5 X 2 =",
    "'4' '2' '*' '3' '+' '1' Enter Enter",
    "5 / 0 =",
    "1 +/- sqrt",
    "Clear",
};

// One calculator and one dialog service serve the whole run, so each pass over the events starts
// from the state the previous pass left; the mixes end with Clear for that reason.
template <class Calculator, class Run>
void RunScript(benchmark::State &state, const std::vector<Event> &events, Run run)
{
    RecordingDialogService dialogs;
    Calculator calc(dialogs);
    for (auto _ : state) {
        for (const Event &event : events)
            RunGuarded(dialogs, [&] { run(calc, event); });
        // Keeps the final display text live so the work of the pass cannot be optimised away.
        benchmark::DoNotOptimize(calc.DisplayText().data());
        // Emptying the recorded boxes each pass stops the boxes from error events piling up over a
        // long run.
        dialogs.boxes.clear();
    }
    // kIsIterationInvariantRate multiplies the count by the iterations and divides by the elapsed
    // time: 100 events over 10000 iterations in 0,5 s report 2 million keys/s.
    const double keys = static_cast<double>(events.size());
    state.counters["keys/s"] = benchmark::Counter(keys, benchmark::Counter::kIsIterationInvariantRate);
}

void RunSci(ScientificCalculator &calc, const Event &event)
{
    switch (event.kind) {
    case Event::Click:
        calc.Click(static_cast<TSciControl>(event.value));
        break;
    case Event::Typed:
        calc.DispatchKeyChar(static_cast<char>(event.value));
        break;
    }
}

// Click values were stored from a TStdControl that passed IsStdKey and are read back here as a
// TStdKey.
void RunStd(StandardCalculator &calc, const Event &event)
{
    if (event.kind == Event::Typed)
        calc.FormKeyPress(static_cast<char>(event.value));
    else
        calc.ClickKey(static_cast<TStdKey>(event.value));
}

void BM_ScientificMix(benchmark::State &state)
{
    // Static, so the script is parsed once however many times the benchmark function is called.
    static const std::vector<Event> events = SciScript(kSciMix);
    RunScript<ScientificCalculator>(state, events, RunSci);
}
BENCHMARK(BM_ScientificMix);

void BM_StandardMix(benchmark::State &state)
{
    static const std::vector<Event> events = StdScript(kStdMix);
    RunScript<StandardCalculator>(state, events, RunStd);
}
BENCHMARK(BM_StandardMix);

// Narrower loads, to see which part of the mix costs the time.
void BM_ScientificEntry(benchmark::State &state)
{
    static const std::vector<Event> events = SciScript({"1 2 3 4 5 , 6 7 8 9 BackSpace +/- +/- Clear"});
    RunScript<ScientificCalculator>(state, events, RunSci);
}
BENCHMARK(BM_ScientificEntry);

void BM_ScientificChain(benchmark::State &state)
{
    static const std::vector<Event> events = SciScript({"1 2 + 3 4 X 5 6 - 7 8 / 9 x^y 2 ="});
    RunScript<ScientificCalculator>(state, events, RunSci);
}
BENCHMARK(BM_ScientificChain);

void BM_ScientificFunctions(benchmark::State &state)
{
    static const std::vector<Event> events =
        SciScript({"2 sqrt x^2 x^3 Inv x^3 Ln e^x Lg Inv Lg 1/x sin cos tan Inv tan Hyp sin 5 n! Clear"});
    RunScript<ScientificCalculator>(state, events, RunSci);
}
BENCHMARK(BM_ScientificFunctions);

void BM_ScientificDeepBrackets(benchmark::State &state)
{
    // 120 nested brackets around "2 +" with 1 innermost: (2 + 1) is 3, each further level adds 2,
    // so the result is 1 + 2 X 120 = 241.
    std::string script;
    for (int i = 0; i < 120; ++i)
        script += "( 2 + ";
    script += "1";
    for (int i = 0; i < 120; ++i)
        script += " )";
    script += " = Clear";
    static std::string keep;
    keep = script;
    // Unlike the other cases, the events are parsed anew on each call of the benchmark function.
    const std::vector<Event> events = SciScript({keep});
    RunScript<ScientificCalculator>(state, events, RunSci);
}
BENCHMARK(BM_ScientificDeepBrackets);

void BM_ScientificErrors(benchmark::State &state)
{
    // Division by zero, the root of a negative number, the logarithm of zero, the factorial of a
    // fraction and a power past the range, one after another.
    static const std::vector<Event> events = SciScript({"1 / 0 = 1 +/- sqrt 0 Ln , 5 n! 9 x^y 9 9 9 9 ="});
    RunScript<ScientificCalculator>(state, events, RunSci);
}
BENCHMARK(BM_ScientificErrors);

} // namespace

BENCHMARK_MAIN();
