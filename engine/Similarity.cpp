#include "Similarity.h"

#include "Percentage.h"

#include <utility>

namespace engine {

namespace {

struct TRankedSign {
    std::int32_t Percentage;
    int Sign; // 0-based index into SignCatalogue
};

std::array<std::int32_t, SignCount> Scores(const TTraitAnswers& answers) {
    std::array<std::int32_t, SignCount> scores{};
    for (int trait = 0; trait < TraitCount; ++trait) {
        // An unticked trait is not neutral: it counts against the signs it supports.
        const std::int32_t direction = answers[trait] ? 1 : -1;
        for (int sign = 0; sign < SignCount; ++sign) {
            scores[sign] += direction * WeightTable[trait][sign];
        }
    }
    return scores;
}

// This exact exchange sort, with equal figures exchanged too, fixes the order among equal figures;
// no other sort reproduces it.
void ExchangeSort(std::array<TRankedSign, SignCount>& ranking) {
    for (int i = SignCount; i >= 2; --i) {
        for (int j = 1; j <= i - 1; ++j) {
            TRankedSign& atJ = ranking[j - 1];
            TRankedSign& atNext = ranking[j];
            if (atNext.Percentage >= atJ.Percentage) {
                std::swap(atJ, atNext);
            }
        }
    }
}

} // namespace

TRankedResult CalculateSimilarity(const TTraitAnswers& answers) {
    const std::array<std::int32_t, SignCount> scores = Scores(answers);

    std::array<TRankedSign, SignCount> ranking{};
    for (int sign = 0; sign < SignCount; ++sign) {
        ranking[sign] = {RoundedPercentage(scores[sign], SignMaximum[sign]), sign};
    }
    ExchangeSort(ranking);

    TRankedResult result{};
    for (int position = 0; position < SignCount; ++position) {
        const TRankedSign& ranked = ranking[position];
        result[position] = {SignCatalogue[ranked.Sign], ranked.Percentage, PercentageText(ranked.Percentage)};
    }
    return result;
}

} // namespace engine
