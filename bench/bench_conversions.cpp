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
#include <cstring>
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
        std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        const auto signAndExponent = static_cast<std::uint16_t>(1 + random() % 0x7FFE);
        unsigned char bytes[sizeof(Extended)] = {};
        std::memcpy(bytes, &significand, 8);
        std::memcpy(bytes + 8, &signAndExponent, 2);
        Extended value;
        std::memcpy(&value, bytes, sizeof value);
        values.push_back(value);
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
struct TTexts {
    std::vector<std::string> display;
    std::vector<std::string> withPoint;
};

const TTexts &Texts(int set)
{
    static TTexts texts[2];
    TTexts &result = texts[set];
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

void SetLabel(benchmark::State &state)
{
    state.SetLabel(state.range(0) == 0 ? "everyday" : "full range");
}

void BM_NumberToDisplayText(benchmark::State &state)
{
    const std::vector<Extended> &values = Inputs(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const Extended value : values) {
            std::string text = vesk::NumberToDisplayText(value);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
    SetLabel(state);
}

void BM_Snprintf17Le(benchmark::State &state)
{
    const std::vector<Extended> &values = Inputs(static_cast<int>(state.range(0)));
    char buffer[64];
    for (auto _ : state) {
        for (const Extended value : values) {
            std::snprintf(buffer, sizeof buffer, "%.17Le", value);
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
    SetLabel(state);
}

void BM_DisplayTextToNumber(benchmark::State &state)
{
    const std::vector<std::string> &texts = Texts(static_cast<int>(state.range(0))).display;
    for (auto _ : state) {
        for (const std::string &text : texts) {
            Extended value = vesk::DisplayTextToNumber(text);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
    SetLabel(state);
}

void BM_Strtold(benchmark::State &state)
{
    const std::vector<std::string> &texts = Texts(static_cast<int>(state.range(0))).withPoint;
    for (auto _ : state) {
        for (const std::string &text : texts) {
            Extended value = std::strtold(text.c_str(), nullptr);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
    SetLabel(state);
}

BENCHMARK(BM_NumberToDisplayText)->Arg(0)->Arg(1);
BENCHMARK(BM_Snprintf17Le)->Arg(0)->Arg(1);
BENCHMARK(BM_DisplayTextToNumber)->Arg(0)->Arg(1);
BENCHMARK(BM_Strtold)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
