#include "Similarity.h"

#include "Ranking.h"
#include "SimilarityTables.h"

#include <cstring>

namespace engine {

namespace {

using namespace detail;

// Bit t - 1 set when trait t is ticked. Eight answers at a time: each bool is a byte 0 or 1, and the
// multiplication gathers the lowest bit of each byte into the top byte. The last few go one by one.
std::uint32_t AnswerBits(const TTraitAnswers& answers) {
    static_assert(sizeof(bool) == 1);
    constexpr int WholeChunks = TraitCount / 8;
    std::uint32_t bits = 0;
    for (int chunk = 0; chunk < WholeChunks; ++chunk) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, answers.data() + 8 * chunk, 8);
        bits |= static_cast<std::uint32_t>((eight * 0x0102040810204080ull) >> 56) << (8 * chunk);
    }
    for (int trait = 8 * WholeChunks; trait < TraitCount; ++trait) {
        bits |= static_cast<std::uint32_t>(answers[trait]) << trait;
    }
    return bits;
}

TScoreRow Scores(std::uint32_t answerBits) {
    TScoreRow scores{};
    for (int group = 0; group < GroupCount; ++group) {
        const TScoreRow& row = GroupScores[group][GroupAnswers(answerBits, group)];
        for (int sign = 0; sign < RowWidth; ++sign) {
            scores[sign] = static_cast<std::int16_t>(scores[sign] + row[sign]);
        }
    }
    return scores;
}

} // namespace

TRankedResult detail::CalculatePlainly(const TTraitAnswers& answers) {
    const TScoreRow scores = Scores(AnswerBits(answers));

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
