#include "Similarity.h"

#include "Ranking.h"
#include "SimilarityTables.h"

namespace engine {

namespace {

using namespace detail;

TScoreRow Scores(const TTraitAnswers& answers) {
    TScoreRow scores{};
    for (int group = 0; group < GroupCount; ++group) {
        const TScoreRow& row = GroupScores[group][GroupAnswersOf(answers, group)];
        for (int sign = 0; sign < RowWidth; ++sign) {
            scores[sign] = static_cast<std::int16_t>(scores[sign] + row[sign]);
        }
    }
    return scores;
}

} // namespace

TRankedResult detail::CalculatePlainly(const TTraitAnswers& answers) {
    const TScoreRow scores = Scores(answers);

    TPackedRanking ranking{};
    for (int sign = 0; sign < SignCount; ++sign) {
        ranking[sign] = PackedPosition(Figures[sign][scores[sign] + HighestMaximum], sign);
    }
    ExchangeSort(ranking);

    TRankedResult result; // every row is assigned below
    for (int position = 0; position < SignCount; ++position) {
        result[position] = Row(SignAt(ranking[position]), FigureAt(ranking[position]));
    }
    return result;
}

namespace {
// Decided once at start-up. A call made before then, from another start-up initialiser, sees false and
// calculates plainly, with the same result.
const bool WithAvx2 = detail::ProcessorHasAvx2();
} // namespace

TRankedResult CalculateSimilarity(const TTraitAnswers& answers) {
    return WithAvx2 ? detail::CalculateWithAvx2(answers) : detail::CalculatePlainly(answers);
}

} // namespace engine
