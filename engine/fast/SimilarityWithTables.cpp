// SPDX-License-Identifier: GPL-3.0-or-later

#include "fast/FastPaths.h"

#include "fast/PackedRanking.h"
#include "fast/SimilarityTables.h"

namespace engine::fast {

namespace {

TScoreRow Scores(const TTraitAnswers& answers) {
    TScoreRow scores{};
    for (int group = 0; group < GroupCount; ++group) {
        const TScoreRow& row = GroupScores[group][GroupAnswersOf(answers, group)];
        for (int sign = 0; sign < RowWidth; ++sign) {
            // The sum is computed as int and narrowed without loss: even a partial sum stays
            // within the sign's maximum, at most 148 either way. Places 12 to 15 just add zeros.
            scores[sign] = static_cast<std::int16_t>(scores[sign] + row[sign]);
        }
    }
    return scores;
}

} // namespace

TRankedResult CalculateWithTables(const TTraitAnswers& answers) {
    const TScoreRow scores = Scores(answers);

    TPackedRanking ranking{};
    for (int sign = 0; sign < SignCount; ++sign) {
        // A score of -52 for sign index 2 reads entry 96, one of +52 entry 200. Filling in
        // catalogue order matters, since the sort exchanges equal figures and their final order
        // depends on where they started.
        ranking[sign] = PackedPosition(Figures[sign][scores[sign] + HighestMaximum], sign);
    }
    ExchangeSort(ranking);

    TRankedResult result; // every row is assigned below
    for (int position = 0; position < SignCount; ++position) {
        result[position] = Row(SignAt(ranking[position]), FigureAt(ranking[position]));
    }
    return result;
}

} // namespace engine::fast
