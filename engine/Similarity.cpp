// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/Similarity.h"

#include "engine/Percentage.h"
#include "fast/FastPaths.h"

#include <utility>

namespace engine {

TRankedResult CalculatePlainly(const TTraitAnswers& answers) {
    // A ticked trait adds its weight to every sign's score; an unticked one subtracts it.
    std::array<std::int32_t, SignCount> scores{};
    for (int trait = 0; trait < TraitCount; ++trait) {
        for (int sign = 0; sign < SignCount; ++sign) {
            scores[sign] += answers[trait] ? WeightTable[trait][sign] : -WeightTable[trait][sign];
        }
    }

    // 100 × score ÷ the sign's maximum, to the nearest integer, an exact half to the even one.
    TRankedResult rows; // in catalogue order until they are ranked
    for (int sign = 0; sign < SignCount; ++sign) {
        const std::int32_t percentage = RoundedPercentage(scores[sign], SignMaximum[sign]);
        rows[sign] = {SignCatalogue[sign], percentage, PercentageText(percentage)};
    }

    ExchangeSort(rows);
    return rows;
}

void ExchangeSort(TRankedResult& rows) {
    // Positions counted from 1, as rows[position - 1]: for i from 12 down to 2 and j from 1 to i - 1,
    // positions j and j + 1 exchange when the percentage at j + 1 is at least the one at j. Equal
    // percentages are exchanged too; no other sort leaves the same order among them.
    for (int i = SignCount; i >= 2; --i) {
        for (int j = 1; j <= i - 1; ++j) {
            if (rows[j].Percentage >= rows[j - 1].Percentage) {
                std::swap(rows[j - 1], rows[j]);
            }
        }
    }
}

namespace {
// Decided once, at start-up. A call made before then, from another start-up initialiser, sees false
// and takes the table path, with the same result.
const bool WithSse41 = fast::ProcessorHasSse41();
} // namespace

TRankedResult CalculateSimilarity(const TTraitAnswers& answers) {
    return WithSse41 ? fast::CalculateWithSse41(answers) : fast::CalculateWithTables(answers);
}

} // namespace engine
