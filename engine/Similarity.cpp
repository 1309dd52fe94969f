#include "Similarity.h"

#include "Percentage.h"
#include "Ranking.h"

#include <cstring>
#include <utility>

namespace engine {

namespace {

// The figure of every score a sign can have, worked out at compile time by the rounding rule, so that a
// call divides nothing. A score is kept raised by the largest maximum, so that it indexes the table as it is.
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

// Scores by adding 27 × 12 signed weights cost more than all the rest of a call, so the traits are
// taken in groups of seven: for every way of answering a group, the table holds what that group adds
// to each sign's score, ticked traits adding their weight and unticked ones subtracting it; the first
// group's rows also add HighestMaximum. A raised score is then the sum of four rows. Rows are 16 wide
// and aligned so that the additions vectorise.
constexpr int GroupSize = 7;
constexpr int GroupCount = (TraitCount + GroupSize - 1) / GroupSize;
constexpr int RowWidth = 16;
static_assert(SignCount <= RowWidth);

struct alignas(32) TScoreRow {
    std::array<std::uint16_t, RowWidth> Signs; // unsigned, so that adding wraps where a part is negative
};
using TGroupScores = std::array<std::array<TScoreRow, 1 << GroupSize>, GroupCount>;

constexpr TGroupScores MakeGroupScores() {
    TGroupScores table{};
    for (int group = 0; group < GroupCount; ++group) {
        for (int answered = 0; answered < (1 << GroupSize); ++answered) {
            for (int sign = 0; sign < SignCount; ++sign) {
                int score = group == 0 ? HighestMaximum : 0;
                for (int bit = 0; bit < GroupSize; ++bit) {
                    const int trait = group * GroupSize + bit;
                    if (trait < TraitCount) {
                        const bool ticked = ((answered >> bit) & 1) != 0;
                        score += ticked ? WeightTable[trait][sign] : -WeightTable[trait][sign];
                    }
                }
                table[group][answered].Signs[sign] = static_cast<std::uint16_t>(score);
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

const TScoreRow& GroupRow(int group, std::uint32_t answerBits) {
    return GroupScores[group][(answerBits >> (group * GroupSize)) & ((1u << GroupSize) - 1)];
}

TScoreRow RaisedScores(std::uint32_t answerBits) {
    TScoreRow scores = GroupRow(0, answerBits);
    for (int group = 1; group < GroupCount; ++group) {
        const TScoreRow& row = GroupRow(group, answerBits);
        for (int sign = 0; sign < RowWidth; ++sign) {
            scores.Signs[sign] = static_cast<std::uint16_t>(scores.Signs[sign] + row.Signs[sign]);
        }
    }
    return scores;
}

// A row of the result, built where it is returned rather than default-initialised and then overwritten.
TSignResult RankedRow(int sign, std::int32_t percentage) {
    return {SignCatalogue[sign], percentage, PercentageTextViews[percentage - LowestPercentage]};
}

template <std::size_t... Positions>
TRankedResult RankedRows(const TSignOrder& order, const TFigureLanes& figures, std::index_sequence<Positions...>) {
    return {RankedRow(order[Positions], figures[order[Positions]])...};
}

} // namespace

// Built twice where the platform can choose at load time: the baseline code, and the same code with the
// three-operand instruction encoding of AVX2 processors, which spares the register copies that the
// two-operand form needs around every comparison.
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
TRankedResult
CalculateSimilarity(const TTraitAnswers& answers) {
    const TScoreRow scores = RaisedScores(AnswerBits(answers));

    TFigureLanes figures{};
    for (int sign = 0; sign < SignCount; ++sign) {
        figures[sign] = Figures[sign][scores.Signs[sign]];
    }
    return RankedRows(RankedOrder(figures), figures, std::make_index_sequence<SignCount>{});
}

} // namespace engine
