// SPDX-License-Identifier: GPL-3.0-or-later
// Calculates and checks the result of every one of the 2^27 answer sets, on one thread.
#include "ResultChecker.h"
#include "engine/Similarity.h"

#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

// A set and its complement.
struct TSetPair {
    engine::TTraitAnswers Answers{};
    engine::TTraitAnswers Complement{};
};

// The sets are visited in Gray code order, trait 1 as the lowest bit: from the step-th set to the next
// exactly one answer changes, the one at the lowest set bit of step + 1, so a step flips one answer
// with no loop whose end would be mispredicted.
int ChangingTrait(std::uint32_t step) {
    return std::countr_zero(step + 1);
}

void Flip(TSetPair& pair, int trait) {
    pair.Answers[trait] = !pair.Answers[trait];
    pair.Complement[trait] = !pair.Complement[trait];
}

void Describe(const engine::TTraitAnswers& answers) {
    std::fputs("ticked:", stderr);
    for (int trait = 0; trait < engine::TraitCount; ++trait) {
        if (answers[trait]) {
            std::fprintf(stderr, " %d", trait + 1);
        }
    }
    std::fputc('\n', stderr);
}

} // namespace

int main() {
    // Trait 27 is unticked in every set visited and ticked in every complement, so the two halves
    // together are all 2^27 sets, each calculated and checked once.
    constexpr int FreeTraits = engine::TraitCount - 1;
    constexpr std::uint32_t SetCount = std::uint32_t{1} << FreeTraits;

    // Two pairs in turn, each made ready two steps ahead. The calculation reads the answers with wide
    // loads, and answers written a byte at a time just before would make it wait for those writes to
    // reach the cache, a wait that a caller filling in its answers once would never see.
    std::array<TSetPair, 2> pairs{};
    pairs[0].Complement.fill(true);
    pairs[1] = pairs[0];
    Flip(pairs[1], ChangingTrait(0));

    ResultChecker checker;
    ResultChecker::TFigures figures{};
    std::uint64_t checked = 0;

    const auto start = std::chrono::steady_clock::now();
    for (std::uint32_t step = 0; step < SetCount; ++step) {
        TSetPair& pair = pairs[step % 2];
        const engine::TRankedResult result = engine::CalculateSimilarity(pair.Answers);
        const engine::TRankedResult opposite = engine::CalculateSimilarity(pair.Complement);
        const bool good = checker.Check(result, figures) && checker.CheckComplement(opposite, figures);
        if (!good) {
            std::fprintf(stderr, "FAILED after %llu results: %s\n", static_cast<unsigned long long>(checked),
                         checker.Problem().c_str());
            Describe(pair.Answers);
            return 1;
        }
        checked += 2;
        // The set two steps on differs from this one in the answers changing after this step and the next.
        if (step + 2 < SetCount) {
            Flip(pair, ChangingTrait(step));
            Flip(pair, ChangingTrait(step + 1));
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    const std::uint64_t expected = std::uint64_t{1} << engine::TraitCount;
    std::printf("sweep: %llu of %llu answer sets calculated and checked in %.2f s (%.1f ns per set, one thread)\n",
                static_cast<unsigned long long>(checked), static_cast<unsigned long long>(expected), elapsed.count(),
                elapsed.count() * 1e9 / static_cast<double>(checked));
    return checked == expected ? 0 : 1;
}
