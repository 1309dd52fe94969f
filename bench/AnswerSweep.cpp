// Calculates and checks the result of every one of the 2^27 answer sets, on one thread.
#include "ResultChecker.h"
#include "Similarity.h"

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

// Steps the answers through the sets in Gray code order, trait 1 as the lowest bit: from the step-th
// set to the next exactly one answer changes, the one at the lowest set bit of step + 1, so that a step
// flips one answer with no loop whose end would be mispredicted. The complement moves in step. False
// after the last set.
bool Advance(engine::TTraitAnswers& answers, engine::TTraitAnswers& complement, std::uint32_t& step, int bitCount) {
    ++step;
    if (step == (std::uint32_t{1} << bitCount)) {
        return false;
    }
    const int trait = std::countr_zero(step);
    answers[trait] = !answers[trait];
    complement[trait] = !complement[trait];
    return true;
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
    engine::TTraitAnswers answers{};
    engine::TTraitAnswers complement{};
    complement.fill(true);

    ResultChecker checker;
    ResultChecker::TFigures figures{};
    std::uint64_t checked = 0;
    std::uint32_t step = 0;

    const auto start = std::chrono::steady_clock::now();
    do {
        const engine::TRankedResult result = engine::CalculateSimilarity(answers);
        const engine::TRankedResult opposite = engine::CalculateSimilarity(complement);
        const bool good = checker.Check(result, figures) && checker.CheckComplement(opposite, figures);
        if (!good) {
            std::fprintf(stderr, "FAILED after %llu results: %s\n", static_cast<unsigned long long>(checked),
                         checker.Problem().c_str());
            Describe(answers);
            return 1;
        }
        checked += 2;
    } while (Advance(answers, complement, step, FreeTraits));
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    const std::uint64_t expected = std::uint64_t{1} << engine::TraitCount;
    std::printf("sweep: %llu of %llu answer sets calculated and checked in %.2f s (%.1f ns per set, one thread)\n",
                static_cast<unsigned long long>(checked), static_cast<unsigned long long>(expected), elapsed.count(),
                elapsed.count() * 1e9 / static_cast<double>(checked));
    return checked == expected ? 0 : 1;
}
