// SPDX-License-Identifier: GPL-3.0-or-later
// The number reader and writer side by side with the standard library's
// fastest conversions on the same inputs, in three mixes: what users type,
// a random mix, and the project's own cases: the 1000 values of the size the
// calculators see that this benchmark has always used. The same
// reader and writer on the software extended type stand beside them, and
// printf beside the writer.
//
//   taskset -c 3 build/bench/numbers_benchmark --benchmark_repetitions=9 \
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

#include "numbers/Numbers.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

// The number layer built on the software extended type (bench/CMakeLists.txt).
namespace kvarnel_on_software_extended {
double ReadDecimalField(std::u16string_view text, char16_t separator);
std::u16string FormatResult(double value, char16_t separator);
} // namespace kvarnel_on_software_extended

using namespace kvarnel;

namespace {
// Every allocation of the process, so that the writers' runs can show how
// many they make for each result.
std::size_t gAllocations = 0;
} // namespace

void *operator new(std::size_t size)
{
    ++gAllocations;
    if (void *memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

// The allocations made per iteration of the loop that has just ended.
void CountAllocations(benchmark::State &state, std::size_t before)
{
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(gAllocations - before), benchmark::Counter::kAvgIterations);
}

// Each text once with the comma, for the reader, and once with the full
// stop, for std::from_chars.
struct Texts {
    std::vector<std::u16string> withComma;
    std::vector<std::string> withFullStop;
};

Texts MakeTexts(const std::vector<std::string> &withFullStop)
{
    Texts texts { {}, withFullStop };
    for (const std::string &text : withFullStop) {
        std::u16string wide(text.begin(), text.end());
        for (char16_t &c : wide)
            if (c == u'.')
                c = u',';
        texts.withComma.push_back(wide);
    }
    return texts;
}

// The project's own cases: values of the size users type, volumes,
// strengths, results.
std::vector<double> CalculatorValues()
{
    std::mt19937_64 random(2015);
    std::uniform_real_distribution<double> volume(0.0, 100.0);
    std::vector<double> values;
    for (int i = 0; i < 1000; ++i)
        values.push_back(volume(random) / (1 + i % 7));
    return values;
}

// The texts of a field as users type them.
const Texts &TypedTexts()
{
    static const Texts texts = MakeTexts({ "40", "96.6", "12.5", "0.05" });
    return texts;
}

// 1 to 17 significant digits, the separator anywhere or nowhere, sometimes a
// sign or an exponent.
const Texts &RandomTexts()
{
    static const Texts texts = [] {
        std::mt19937_64 random(7);
        std::vector<std::string> result;
        for (int i = 0; i < 1000; ++i) {
            std::string digits;
            const auto count = 1 + random() % 17;
            for (std::uint64_t k = 0; k < count; ++k)
                digits += static_cast<char>('0' + random() % 10);
            const auto point = random() % (count + 1);
            std::string text = random() % 8 == 0 ? "-" : "";
            text += digits.substr(0, point);
            if (point < count || random() % 2 == 0)
                text += "." + digits.substr(point);
            if (random() % 4 == 0)
                text += "E" + std::to_string(static_cast<int>(random() % 61) - 30);
            result.push_back(text);
        }
        return MakeTexts(result);
    }();
    return texts;
}

// The project's own cases written with six decimals.
const Texts &OwnTexts()
{
    static const Texts texts = [] {
        std::vector<std::string> result;
        for (double value : CalculatorValues()) {
            char buffer[64];
            const auto end
                = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6)
                      .ptr;
            result.emplace_back(buffer, end);
        }
        return MakeTexts(result);
    }();
    return texts;
}

// What the calculators make of typed values: the values, their products
// by the others over 100 and their quotients.
const std::vector<double> &TypedValues()
{
    static const std::vector<double> values = [] {
        const double typed[] = { 40, 96.6, 12.5, 0.05 };
        std::vector<double> result;
        for (double a : typed) {
            result.push_back(a);
            for (double b : typed) {
                result.push_back((Extended(a) * Extended(b) / Extended(100)).toDouble());
                result.push_back((Extended(a) / Extended(b)).toDouble());
            }
        }
        return result;
    }();
    return values;
}

// Finite doubles from random bit patterns: every exponent equally likely.
const std::vector<double> &RandomValues()
{
    static const std::vector<double> values = [] {
        std::mt19937_64 random(11);
        std::vector<double> result;
        while (result.size() < 1000) {
            const double value = std::bit_cast<double>(random());
            if (std::isfinite(value))
                result.push_back(value);
        }
        return result;
    }();
    return values;
}

const std::vector<double> &OwnValues()
{
    static const std::vector<double> values = CalculatorValues();
    return values;
}

using TextMix = const Texts &(*)();
using ValueMix = const std::vector<double> &(*)();

void BM_ReadDecimalField(benchmark::State &state, TextMix mix)
{
    SetRegionalDecimalSeparator(u',');
    const std::vector<std::u16string> &texts = mix().withComma;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadDecimalField(texts[i]));
        if (++i == texts.size())
            i = 0;
    }
}

void BM_FromChars(benchmark::State &state, TextMix mix)
{
    const std::vector<std::string> &texts = mix().withFullStop;
    std::size_t i = 0;
    for (auto _ : state) {
        double value = 0;
        const std::string &text = texts[i];
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
        if (++i == texts.size())
            i = 0;
    }
}

void BM_ReadDecimalFieldOnSoftwareExtended(benchmark::State &state, TextMix mix)
{
    const std::vector<std::u16string> &texts = mix().withComma;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kvarnel_on_software_extended::ReadDecimalField(texts[i], u','));
        if (++i == texts.size())
            i = 0;
    }
}

void BM_FormatResult(benchmark::State &state, ValueMix mix)
{
    SetRegionalDecimalSeparator(u',');
    const std::vector<double> &values = mix();
    std::size_t i = 0;
    const std::size_t allocations = gAllocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatResult(values[i]));
        if (++i == values.size())
            i = 0;
    }
    CountAllocations(state, allocations);
}

// std::to_chars and the label's std::u16string built from its characters,
// the full stop made the separator: what the writer's result costs at the
// least with the standard library.
void BM_ToChars(benchmark::State &state, ValueMix mix)
{
    const std::vector<double> &values = mix();
    std::size_t i = 0;
    char buffer[64];
    const std::size_t allocations = gAllocations;
    for (auto _ : state) {
        const char *const end = std::to_chars(
            buffer, buffer + sizeof buffer, values[i], std::chars_format::general, 15)
                                    .ptr;
        std::u16string text(static_cast<const char *>(buffer), end);
        for (char16_t &c : text)
            if (c == u'.')
                c = u',';
        benchmark::DoNotOptimize(text);
        if (++i == values.size())
            i = 0;
    }
    CountAllocations(state, allocations);
}

void BM_FormatResultOnSoftwareExtended(benchmark::State &state, ValueMix mix)
{
    const std::vector<double> &values = mix();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kvarnel_on_software_extended::FormatResult(values[i], u','));
        if (++i == values.size())
            i = 0;
    }
}

// snprintf follows the C library's locale; the benchmark leaves it at "C".
void BM_Snprintf(benchmark::State &state, ValueMix mix)
{
    const std::vector<double> &values = mix();
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15g", values[i]));
        benchmark::ClobberMemory();
        if (++i == values.size())
            i = 0;
    }
}

BENCHMARK_CAPTURE(BM_ReadDecimalField, typed, TypedTexts);
BENCHMARK_CAPTURE(BM_FromChars, typed, TypedTexts);
BENCHMARK_CAPTURE(BM_ReadDecimalField, random, RandomTexts);
BENCHMARK_CAPTURE(BM_FromChars, random, RandomTexts);
BENCHMARK_CAPTURE(BM_ReadDecimalField, own, OwnTexts);
BENCHMARK_CAPTURE(BM_FromChars, own, OwnTexts);
BENCHMARK_CAPTURE(BM_ReadDecimalFieldOnSoftwareExtended, typed, TypedTexts);
BENCHMARK_CAPTURE(BM_ReadDecimalFieldOnSoftwareExtended, random, RandomTexts);
BENCHMARK_CAPTURE(BM_ReadDecimalFieldOnSoftwareExtended, own, OwnTexts);

BENCHMARK_CAPTURE(BM_FormatResult, typed, TypedValues);
BENCHMARK_CAPTURE(BM_ToChars, typed, TypedValues);
BENCHMARK_CAPTURE(BM_FormatResult, random, RandomValues);
BENCHMARK_CAPTURE(BM_ToChars, random, RandomValues);
BENCHMARK_CAPTURE(BM_FormatResult, own, OwnValues);
BENCHMARK_CAPTURE(BM_ToChars, own, OwnValues);
BENCHMARK_CAPTURE(BM_FormatResultOnSoftwareExtended, typed, TypedValues);
BENCHMARK_CAPTURE(BM_FormatResultOnSoftwareExtended, random, RandomValues);
BENCHMARK_CAPTURE(BM_FormatResultOnSoftwareExtended, own, OwnValues);
BENCHMARK_CAPTURE(BM_Snprintf, own, OwnValues);

} // namespace
