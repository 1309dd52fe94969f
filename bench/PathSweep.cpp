// SPDX-License-Identifier: GPL-3.0-or-later
// Calculates every one of the 2^27 answer sets plainly and on every faster way this processor can take,
// and checks that each faster way gives the plain calculation's rows exactly, on all hardware threads.
#include "engine/Similarity.h"
#include "fast/FastPaths.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Worker threads draw ranges of set numbers from one shared counter, calculate each set plainly
// and then through each entry of a table of paths, and compare the rows. The workers leave behind
// a count of finished sets and, per path, the lowest set number that differed, both atomic. The
// main thread joins the workers before reading either, then calculates the recorded sets again to
// print their rows. The exit code is 0 only when the count is complete and no path differed.
struct TPath {
    const char* Label;
    engine::TRankedResult (*Calculate)(const engine::TTraitAnswers&);
};

constexpr std::uint32_t SetCount = std::uint32_t{1} << engine::TraitCount;
// Divides SetCount evenly, 2^27 / 2^16 = 2048 chunks, which the inner loop of the workers relies
// on: it stops at the end of its chunk and does not test SetCount itself.
constexpr std::uint32_t SetsPerChunk = 1 << 16;
// One past the highest set number, so it is no real set and any mismatch found is lower.
constexpr std::uint32_t NoMismatch = SetCount;

// Bit i answers trait i: set 5, binary 101, ticks indexes 0 and 2, printed as traits 1 and 3.
engine::TTraitAnswers AnswersOf(std::uint32_t set) {
    engine::TTraitAnswers answers{};
    for (int trait = 0; trait < engine::TraitCount; ++trait) {
        answers[trait] = ((set >> trait) & 1u) != 0;
    }
    return answers;
}

// Same figures, and names and texts that are the same views.
bool SameRows(const engine::TRankedResult& a, const engine::TRankedResult& b) {
    for (int position = 0; position < engine::SignCount; ++position) {
        const engine::TSignResult& x = a[position];
        const engine::TSignResult& y = b[position];
        // Addresses are compared, not characters, so an equal text stored elsewhere counts as a
        // difference.
        if (x.Percentage != y.Percentage || x.Name.data() != y.Name.data() || x.Name.size() != y.Name.size() ||
            x.PercentageText.data() != y.PercentageText.data() || x.PercentageText.size() != y.PercentageText.size()) {
            return false;
        }
    }
    return true;
}

void PrintRows(const char* label, const engine::TRankedResult& rows) {
    std::fprintf(stderr, "  %-8s", label);
    for (const engine::TSignResult& row : rows) {
        // A view need not end in a null character, so its length goes along as the precision.
        std::fprintf(stderr, " %.*s %d", static_cast<int>(row.Name.size()), row.Name.data(), row.Percentage);
    }
    std::fputc('\n', stderr);
}

} // namespace

int main() {
    std::vector<TPath> paths = {{"chosen", engine::CalculateSimilarity}, {"tables", engine::fast::CalculateWithTables}};
    // SSE4.1 instructions would fault on a processor that lacks them, so this path joins the table
    // only after the test.
    if (engine::fast::ProcessorHasSse41()) {
        paths.push_back({"sse4.1", engine::fast::CalculateWithSse41});
    }

    std::atomic<std::uint32_t> nextChunk{0};
    // The lowest mismatching set found, per path, so that a failure names the same set on every run.
    std::vector<std::atomic<std::uint32_t>> firstMismatch(paths.size());
    for (auto& mismatch : firstMismatch) {
        mismatch.store(NoMismatch);
    }
    std::atomic<std::uint64_t> checked{0};

    const auto work = [&] {
        // Counted locally and added once at the end, so that the threads do not contend for the
        // shared count at every set.
        std::uint64_t done = 0;
        for (;;) {
            const std::uint32_t chunk = nextChunk.fetch_add(1);
            // Each thread draws one chunk too many before it stops. Chunk 2048 gives 134217728,
            // which equals SetCount and ends the loop.
            const std::uint64_t first = std::uint64_t{chunk} * SetsPerChunk;
            if (first >= SetCount) {
                break;
            }
            for (std::uint32_t set = static_cast<std::uint32_t>(first); set < first + SetsPerChunk; ++set) {
                const engine::TTraitAnswers answers = AnswersOf(set);
                const engine::TRankedResult plain = engine::CalculatePlainly(answers);
                for (std::size_t path = 0; path < paths.size(); ++path) {
                    if (!SameRows(paths[path].Calculate(answers), plain)) {
                        std::uint32_t seen = firstMismatch[path].load();
                        // Lowers the stored number to the minimum. A failed exchange reloads seen,
                        // so the loop also ends once another thread has stored a lower set.
                        while (set < seen && !firstMismatch[path].compare_exchange_weak(seen, set)) {
                        }
                    }
                }
                ++done;
            }
        }
        checked.fetch_add(done);
    };

    // hardware_concurrency may return 0 when the number is unknown.
    const unsigned threadCount = std::max(1u, std::thread::hardware_concurrency());
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (unsigned thread = 0; thread < threadCount; ++thread) {
        threads.emplace_back(work);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    // A sweep that skipped sets fails here even if no path differed.
    bool good = checked.load() == SetCount;
    for (std::size_t path = 0; path < paths.size(); ++path) {
        const std::uint32_t set = firstMismatch[path].load();
        if (set != NoMismatch) {
            good = false;
            const engine::TTraitAnswers answers = AnswersOf(set);
            std::fprintf(stderr, "FAILED: the %s path differs from the plain calculation; ticked:", paths[path].Label);
            for (int trait = 0; trait < engine::TraitCount; ++trait) {
                if (answers[trait]) {
                    std::fprintf(stderr, " %d", trait + 1);
                }
            }
            std::fputc('\n', stderr);
            PrintRows("plain", engine::CalculatePlainly(answers));
            PrintRows(paths[path].Label, paths[path].Calculate(answers));
        }
    }
    std::printf("path sweep: %llu of %llu answer sets, %zu faster ways each against the plain calculation, %s in "
                "%.2f s on %u threads\n",
                static_cast<unsigned long long>(checked.load()), static_cast<unsigned long long>(SetCount),
                paths.size(), good ? "all equal" : "MISMATCHES", elapsed.count(), threadCount);
    return good ? 0 : 1;
}
