// The display conversions against the C library calls they replace, on the
// same inputs in the same run: NumberToDisplayText against
// snprintf("%.17Le") (the 18 digits it starts from) and DisplayTextToNumber
// against strtold (the same texts with a decimal point). Two input sets:
// everyday calculator results, and random bit patterns over the whole
// Extended range.
#include "core/floating/checkedfloat.h"
#include "core/display/numbertext.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using vesk::Extended;

std::vector<Extended> EverydayValues()
{
    namespace fp = vesk::fp;
    fp::ResetEnvironment();
    std::vector<Extended> values = {
        fp::Divide(1, 3),        fp::Divide(2, 3),         fp::Divide(10, 3),
        fp::Sqrt(2),             fp::Multiply(3.14159265358979323846L, 1E10L),
        fp::PowerOf(10, 20),     fp::PowerOf(10, -7),      1.5E-7L,
        123456789012345678.0L,   999999999999999.0L,       -0.5L,
        42,                      0.1L + 0.2L,              fp::Exp(100),
        fp::Divide(1, 7E300L),   fp::Ln(10),               fp::Sin(1),
        fp::PowerOf(2, 64),      12345,                    fp::Divide(-22, 7),
    };
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> exponent(-20, 20);
    std::uniform_real_distribution<double> mantissa(1, 10);
    while (values.size() < 1024) {
        const Extended value = static_cast<Extended>(mantissa(random)) *
                               std::pow(10.0L, static_cast<Extended>(std::floor(exponent(random))));
        values.push_back(random() % 2 ? value : -value);
    }
    return values;
}

std::vector<Extended> FullRangeValues()
{
    std::mt19937_64 random(7);
    std::vector<Extended> values;
    while (values.size() < 1024) {
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        const auto signAndExponent = static_cast<std::uint16_t>(1 + random() % 0x7FFE);
        values.push_back(vesk::ExtendedFromBits(significand, signAndExponent));
    }
    return values;
}

const std::vector<Extended> &Inputs(int set)
{
    static const std::vector<Extended> everyday = EverydayValues();
    static const std::vector<Extended> fullRange = FullRangeValues();
    return set == 0 ? everyday : fullRange;
}

// The display texts of the inputs, and the same texts with a decimal point
// for strtold (the benchmark runs in the C locale).
struct TextSet {
    std::vector<std::string> display;
    std::vector<std::string> withPoint;
};

const TextSet &Texts(int set)
{
    static TextSet texts[2];
    TextSet &result = texts[set];
    if (result.display.empty()) {
        for (const Extended value : Inputs(set)) {
            std::string text = vesk::NumberToDisplayText(value);
            result.display.push_back(text);
            std::replace(text.begin(), text.end(), ',', '.');
            result.withPoint.push_back(text);
        }
    }
    return result;
}

// Converts every input once per iteration; the label names the input set.
template <class Input, class Convert>
void ConvertAll(benchmark::State &state, const std::vector<Input> &inputs, Convert convert)
{
    for (auto _ : state) {
        for (const Input &input : inputs)
            convert(input);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
    state.SetLabel(state.range(0) == 0 ? "everyday" : "full range");
}

int InputSet(const benchmark::State &state)
{
    return static_cast<int>(state.range(0));
}

void BM_NumberToDisplayText(benchmark::State &state)
{
    ConvertAll(state, Inputs(InputSet(state)), [](Extended value) {
        std::string text = vesk::NumberToDisplayText(value);
        benchmark::DoNotOptimize(text.data());
    });
}

void BM_Snprintf17Le(benchmark::State &state)
{
    char buffer[64];
    ConvertAll(state, Inputs(InputSet(state)), [&buffer](Extended value) {
        std::snprintf(buffer, sizeof buffer, "%.17Le", value);
        benchmark::DoNotOptimize(buffer);
    });
}

void BM_DisplayTextToNumber(benchmark::State &state)
{
    ConvertAll(state, Texts(InputSet(state)).display, [](const std::string &text) {
        Extended value = vesk::DisplayTextToNumber(text);
        benchmark::DoNotOptimize(value);
    });
}

void BM_Strtold(benchmark::State &state)
{
    ConvertAll(state, Texts(InputSet(state)).withPoint, [](const std::string &text) {
        Extended value = std::strtold(text.c_str(), nullptr);
        benchmark::DoNotOptimize(value);
    });
}

BENCHMARK(BM_NumberToDisplayText)->Arg(0)->Arg(1);
BENCHMARK(BM_Snprintf17Le)->Arg(0)->Arg(1);
BENCHMARK(BM_DisplayTextToNumber)->Arg(0)->Arg(1);
BENCHMARK(BM_Strtold)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
