// The number reader and writer against the standard library's fastest
// conversions and against printf, on the same inputs; and the same reader and
// writer on the software extended type beside those on the x87's.

#include "numbers/Numbers.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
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

// Values of the size users type: volumes, strengths, results.
std::vector<double> SampleValues()
{
    std::mt19937_64 random(2015);
    std::uniform_real_distribution<double> volume(0.0, 100.0);
    std::vector<double> values;
    for (int i = 0; i < 1000; ++i)
        values.push_back(volume(random) / (1 + i % 7));
    return values;
}

std::vector<std::string> SampleTexts(char separator)
{
    std::vector<std::string> texts;
    for (double value : SampleValues()) {
        char buffer[64];
        const auto end
            = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6).ptr;
        std::string text(buffer, end);
        for (char &c : text)
            if (c == '.')
                c = separator;
        texts.push_back(text);
    }
    return texts;
}

void BM_ReadDecimalField(benchmark::State &state)
{
    SetRegionalDecimalSeparator(u',');
    std::vector<std::u16string> texts;
    for (const std::string &text : SampleTexts(','))
        texts.push_back(FromUtf8(text));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadDecimalField(texts[i]));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_ReadDecimalField);

void BM_ReadDecimalFieldOnSoftwareExtended(benchmark::State &state)
{
    std::vector<std::u16string> texts;
    for (const std::string &text : SampleTexts(','))
        texts.push_back(FromUtf8(text));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kvarnel_on_software_extended::ReadDecimalField(texts[i], u','));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_ReadDecimalFieldOnSoftwareExtended);

void BM_FromChars(benchmark::State &state)
{
    const std::vector<std::string> texts = SampleTexts('.');
    std::size_t i = 0;
    for (auto _ : state) {
        double value = 0;
        const std::string &text = texts[i];
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_FromChars);

void BM_FormatResult(benchmark::State &state)
{
    SetRegionalDecimalSeparator(u',');
    const std::vector<double> values = SampleValues();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatResult(values[i]));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_FormatResult);

void BM_FormatResultOnSoftwareExtended(benchmark::State &state)
{
    const std::vector<double> values = SampleValues();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kvarnel_on_software_extended::FormatResult(values[i], u','));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_FormatResultOnSoftwareExtended);

void BM_ToChars(benchmark::State &state)
{
    const std::vector<double> values = SampleValues();
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        auto result = std::to_chars(
            buffer, buffer + sizeof buffer, values[i], std::chars_format::general, 15);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::ClobberMemory();
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_ToChars);

// snprintf follows the C library's locale; the benchmark leaves it at "C".
void BM_Snprintf(benchmark::State &state)
{
    const std::vector<double> values = SampleValues();
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15g", values[i]));
        benchmark::ClobberMemory();
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_Snprintf);

} // namespace
