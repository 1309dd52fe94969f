// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/Similarity.h"
#include "fast/FastPaths.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace {
std::atomic<std::uint64_t> AllocationCount{0};
}

// Every allocation in the program passes through here, so a counter shows whether a call allocates.
[[gnu::noinline]] void* operator new(std::size_t size) {
    AllocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

// Kept out of line: inlined into one another, GCC takes malloc and free for a mismatched pair.
[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

std::vector<engine::TTraitAnswers> VariedAnswers(std::size_t count) {
    std::mt19937 generator(12345u);
    std::vector<engine::TTraitAnswers> sets(count);
    for (engine::TTraitAnswers& answers : sets) {
        const std::uint32_t bits = generator();
        for (int i = 0; i < engine::TraitCount; ++i) {
            answers[i] = ((bits >> i) & 1u) != 0;
        }
    }
    return sets;
}

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    const std::uint64_t allocations = AllocationCount.load(std::memory_order_relaxed) - before;
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Different answers on every call, so neither branch prediction nor the caches see one input only. The
// count is a power of two so that stepping through the sets is a mask, not a division that would be
// timed with the call.
constexpr std::size_t VariedSetCount = 4096;
static_assert((VariedSetCount & (VariedSetCount - 1)) == 0);

void BM_CalculateSimilarity(benchmark::State& state) {
    const std::vector<engine::TTraitAnswers> sets = VariedAnswers(VariedSetCount);
    std::size_t next = 0;
    const std::uint64_t before = AllocationCount.load(std::memory_order_relaxed);
    for (auto _ : state) {
        engine::TRankedResult result = engine::CalculateSimilarity(sets[next]);
        benchmark::DoNotOptimize(result);
        next = (next + 1) & (VariedSetCount - 1);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CalculateSimilarity)->Repetitions(15)->ReportAggregatesOnly(true);

// Each way of calculating over the same varied sets, whatever this processor has: the table path is the
// one taken on processors without SSE4.1, and the plain calculation, straightforward loops over the
// weights and the sort, is the measure of what the faster ways gain.
template <engine::TRankedResult (*Calculate)(const engine::TTraitAnswers&)> void BM_Path(benchmark::State& state) {
    const std::vector<engine::TTraitAnswers> sets = VariedAnswers(VariedSetCount);
    std::size_t next = 0;
    const std::uint64_t before = AllocationCount.load(std::memory_order_relaxed);
    for (auto _ : state) {
        engine::TRankedResult result = Calculate(sets[next]);
        benchmark::DoNotOptimize(result);
        next = (next + 1) & (VariedSetCount - 1);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Path<engine::fast::CalculateWithTables>)
    ->Name("BM_CalculateWithTables")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Path<engine::CalculatePlainly>)->Name("BM_CalculatePlainly")->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CalculateSimilarityEverythingTicked(benchmark::State& state) {
    engine::TTraitAnswers answers{};
    answers.fill(true);
    const std::uint64_t before = AllocationCount.load(std::memory_order_relaxed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(answers);
        engine::TRankedResult result = engine::CalculateSimilarity(answers);
        benchmark::DoNotOptimize(result);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CalculateSimilarityEverythingTicked)->Repetitions(15)->ReportAggregatesOnly(true);

// Shows the counter at work: a string too long for its inline buffer costs one allocation per copy.
void BM_AllocationCounterSeesAString(benchmark::State& state) {
    const std::string text(64, 'x');
    const std::uint64_t before = AllocationCount.load(std::memory_order_relaxed);
    for (auto _ : state) {
        std::string copy = text;
        benchmark::DoNotOptimize(copy);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_AllocationCounterSeesAString);

} // namespace

BENCHMARK_MAIN();
