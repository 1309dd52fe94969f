#include "Similarity.h"

#include "Percentage.h"

#include <cstring>

namespace engine {

namespace {

// Scores by adding 27 × 12 signed weights cost more than all the rest of a call, so the traits are
// taken in groups of seven: for every way of answering a group, the table holds what that group adds
// to each sign's score, ticked traits adding their weight and unticked ones subtracting it. A score is
// then the sum of four rows. Rows are 16 wide so that the additions vectorise.
constexpr int GroupSize = 7;
constexpr int GroupCount = (TraitCount + GroupSize - 1) / GroupSize;
constexpr int RowWidth = 16;
static_assert(SignCount <= RowWidth);

using TScoreRow = std::array<std::int16_t, RowWidth>;
using TGroupScores = std::array<std::array<TScoreRow, 1 << GroupSize>, GroupCount>;

constexpr TGroupScores MakeGroupScores() {
    TGroupScores table{};
    for (int group = 0; group < GroupCount; ++group) {
        for (int answered = 0; answered < (1 << GroupSize); ++answered) {
            for (int sign = 0; sign < SignCount; ++sign) {
                int score = 0;
                for (int bit = 0; bit < GroupSize; ++bit) {
                    const int trait = group * GroupSize + bit;
                    if (trait < TraitCount) {
                        const bool ticked = ((answered >> bit) & 1) != 0;
                        score += ticked ? WeightTable[trait][sign] : -WeightTable[trait][sign];
                    }
                }
                table[group][answered][sign] = static_cast<std::int16_t>(score);
            }
        }
    }
    return table;
}

constexpr TGroupScores GroupScores = MakeGroupScores();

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
        const TScoreRow& row = GroupScores[group][(answerBits >> (group * GroupSize)) & ((1u << GroupSize) - 1)];
        for (int sign = 0; sign < RowWidth; ++sign) {
            scores[sign] = static_cast<std::int16_t>(scores[sign] + row[sign]);
        }
    }
    return scores;
}

// The figure of every score a sign can have, worked out at compile time by the rounding rule, so that a
// call divides nothing.
constexpr int HighestMaximum = 148;
using TFigures = std::array<std::array<std::int8_t, 2 * HighestMaximum + 1>, SignCount>;

constexpr TFigures MakeFigures() {
    TFigures figures{};
    for (int sign = 0; sign < SignCount; ++sign) {
        for (int score = -SignMaximum[sign]; score <= SignMaximum[sign]; ++score) {
            figures[sign][score + HighestMaximum] =
                static_cast<std::int8_t>(RoundedPercentage(score, SignMaximum[sign]));
        }
    }
    return figures;
}

constexpr bool NoMaximumAbove(int highest) {
    for (std::int32_t maximum : SignMaximum) {
        if (maximum > highest) {
            return false;
        }
    }
    return true;
}
static_assert(NoMaximumAbove(HighestMaximum));

constexpr TFigures Figures = MakeFigures();

// A position's (percentage, sign) pair as one integer, the percentage in the low 16 bits and the 0-based
// sign above it, so that an exchange moves one value and a comparison looks at the low half only.
using TRanking = std::array<std::uint32_t, SignCount>;

constexpr std::uint32_t Entry(std::int32_t percentage, int sign) {
    return static_cast<std::uint32_t>(sign) << 16 | static_cast<std::uint16_t>(percentage);
}
constexpr std::int32_t PercentageOf(std::uint32_t entry) {
    return static_cast<std::int16_t>(entry & 0xFFFFu);
}
constexpr int SignOf(std::uint32_t entry) {
    return static_cast<int>(entry >> 16);
}

// This exact exchange sort, equal figures exchanged too, fixes the order among equal figures; no other
// sort reproduces it. Each comparison's outcome is as good as random, so the exchange is done with an
// all-ones or all-zeros mask rather than a branch that would be mispredicted half the time.
void ExchangeSort(TRanking& ranking) {
#pragma GCC unroll 12
    for (int i = SignCount; i >= 2; --i) {
#pragma GCC unroll 12
        for (int j = 1; j <= i - 1; ++j) {
            const std::uint32_t atJ = ranking[j - 1];
            const std::uint32_t atNext = ranking[j];
            const std::uint32_t exchange = 0u - static_cast<std::uint32_t>(PercentageOf(atNext) >= PercentageOf(atJ));
            const std::uint32_t difference = (atJ ^ atNext) & exchange;
            ranking[j - 1] = atJ ^ difference;
            ranking[j] = atNext ^ difference;
        }
    }
}

} // namespace

TRankedResult CalculateSimilarity(const TTraitAnswers& answers) {
    const TScoreRow scores = Scores(AnswerBits(answers));

    TRanking ranking{};
    for (int sign = 0; sign < SignCount; ++sign) {
        ranking[sign] = Entry(Figures[sign][scores[sign] + HighestMaximum], sign);
    }
    ExchangeSort(ranking);

    TRankedResult result; // every row is assigned below
    for (int position = 0; position < SignCount; ++position) {
        const std::int32_t percentage = PercentageOf(ranking[position]);
        result[position] = {SignCatalogue[SignOf(ranking[position])], percentage, PercentageText(percentage)};
    }
    return result;
}

} // namespace engine
