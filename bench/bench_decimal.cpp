// The decimal forms of + - X / and percent, one operation per case: money
// amounts (the everyday case, to stay well below a microsecond) and the
// worst operands (to stay below 20 µs): exponents far apart, 21-digit
// shortest decimals, subnormal operands and results, results near either end
// of the range.
#include "core/decimal/decimalarith.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using vesk::Double;
using vesk::Extended;
namespace dec = vesk::dec;

// The name becomes the benchmark label; the Double forms return a result whose shown member is
// what the case measures.
struct OperationCase {
    const char *name;
    std::function<Extended()> operation;
};

// Shortest decimals of 21 digits (to_chars, not the short-decimal path).
constexpr Extended kHuge21 = 1.18973149535723176502e4932L;   // the largest finite number
// Half the largest number, so adding it to itself lands at the top of the range.
constexpr Extended kHalfHuge21 = 5.94865747678615882511e4931L;
constexpr Extended kTiny21 = 3.36210314311209350626e-4932L;  // the smallest normal number
// One unit in the last digit above kTiny21, so their difference falls below the smallest normal
// number into the subnormals.
constexpr Extended kTinyNear21 = 3.36210314311209350627e-4932L;
constexpr Extended kSmall21 = 1.23456789012345678901e-4930L;
constexpr Extended kMiddle21 = 9.87654321098765432109e+30L;
constexpr Extended kHuge21Far = 1.23456789012345678901e4900L;
constexpr Extended kSmall21Far = 1.23456789012345678901e-4900L;
// With kLowOther21 the exponents add to about -4945 and the product is about 1,2E-4944: below the
// smallest normal but above the smallest subnormal.
constexpr Extended kLowHalf21 = 1.23456789012345678901e-2470L;
constexpr Extended kLowOther21 = 9.87654321098765432109e-2475L;
// 1,0907... squared is about 1,1897, so the product comes just below the largest number.
constexpr Extended kRoot21 = 1.09074813561941592943e2466L; // just below the root of the largest number
// A subnormal made by scaling the smallest positive value, usable in constant expressions.
constexpr Extended kSubnormal = std::numeric_limits<Extended>::denorm_min() * 12345;
constexpr Double kDoubleMax = std::numeric_limits<Double>::max();
constexpr Double kDoubleSubnormal = std::numeric_limits<Double>::denorm_min() * 7;

// The vector is built on the first call, which comes from the registration below; the benchmark
// argument indexes it, so the order of the cases is the order of the runs.
const std::vector<OperationCase> &Cases()
{
    static const std::vector<OperationCase> cases = {
        {"money: 8884,6 - 8855,74", [] { return dec::Subtract(8884.6L, 8855.74L); }},
        {"money: 19,99 X 7", [] { return dec::Multiply(19.99L, 7); }},
        {"money: 554,48 / 86,6", [] { return dec::Divide(554.48L, 86.6L); }},
        {"money: 1234,56 % 17,5", [] { return dec::Percent(1234.56L, 17.5L); }},
        {"money, standard: 10000,1 - 10000", [] { return dec::SubtractDouble(10000.1, 10000).shown; }},
        {"money, standard: 554,48 / 86,6", [] { return dec::DivideDouble(554.48, 86.6).shown; }},
        {"money, standard: 19,99 X 7", [] { return dec::MultiplyDouble(19.99, 7).shown; }},
        {"1/3 + 2/3 (19 digits)", [] { return dec::Add(1.0L / 3, 2.0L / 3); }},
        {"far apart: 1E4000 + 1E-4000", [] { return dec::Add(1E4000L, 1E-4000L); }},
        {"far apart, 21 digits: max + tiny", [] { return dec::Add(kHuge21, kTiny21); }},
        {"far apart, 21 digits: max - 1E1480", [] { return dec::Subtract(kHuge21, 1.23456789012345678901e1480L); }},
        {"sum near overflow", [] { return dec::Add(kHalfHuge21, kHalfHuge21); }},
        {"subnormal + tiny normal", [] { return dec::Add(kSubnormal, kSmall21); }},
        {"subnormal + the largest normal it still counts for", [] {
             return dec::Add(kSubnormal, 1.23456789012345678901e-2890L); }},
        {"tiny - tiny to a subnormal", [] { return dec::Subtract(kTinyNear21, kTiny21); }},
        {"product near underflow", [] { return dec::Multiply(kLowHalf21, kLowOther21); }},
        {"product near overflow", [] { return dec::Multiply(kRoot21, kRoot21); }},
        {"subnormal X huge", [] { return dec::Multiply(kSubnormal, kHuge21); }},
        {"quotient, exponents far apart", [] { return dec::Divide(kSmall21Far, kMiddle21); }},
        {"quotient near overflow", [] { return dec::Divide(kHuge21, 1.00000000000000000001L); }},
        {"tiny / subnormal", [] { return dec::Divide(kSmall21, kSubnormal); }},
        {"subnormal / huge: underflow", [] { return dec::Divide(kSubnormal, kHuge21Far); }},
        {"percent, exponents far apart", [] { return dec::Percent(kHuge21Far, kSmall21Far); }},
        {"standard: max + smallest subnormal", [] { return dec::AddDouble(kDoubleMax, kDoubleSubnormal).shown; }},
        {"standard: subnormal / tiny", [] { return dec::DivideDouble(kDoubleSubnormal, 2.2250738585072014e-308).shown; }},
        {"standard: 17 digits X 17 digits", [] {
             return dec::MultiplyDouble(1.2345678901234567e-200, 9.8765432109876543e-120).shown; }},
    };
    return cases;
}

void BM_DecimalOperation(benchmark::State &state)
{
    // The argument is always within the vector, since the registration derives its range from the
    // same vector.
    const OperationCase &testCase = Cases()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        // DoNotOptimize keeps the result, so the operation cannot be dropped as unused.
        Extended result = testCase.operation();
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(testCase.name);
}

// DenseRange registers one run per case, from 0 to the last index: the 26 cases give arguments 0
// to 25, and a case added to the list is registered without further change.
BENCHMARK(BM_DecimalOperation)->DenseRange(0, static_cast<int>(Cases().size()) - 1);

} // namespace

BENCHMARK_MAIN();
