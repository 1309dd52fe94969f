// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The tables behind the fast paths, worked out at compile time from the catalogue, and the steps that
// both fast paths share.

#include "engine/Catalogue.h"
#include "engine/Percentage.h"
#include "engine/Similarity.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine::fast {

// Scores by adding 27 × 12 signed weights cost more than all the rest of a call, so the traits are
// taken in groups of seven: for every way of answering a group, the table holds what that group adds
// to each sign's score, ticked traits adding their weight and unticked ones subtracting it. A score is
// then the sum of four rows. Rows are 16 wide so that the additions vectorise.
inline constexpr int GroupSize = 7;
inline constexpr int GroupCount = (TraitCount + GroupSize - 1) / GroupSize;
inline constexpr int RowWidth = 16;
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

alignas(32) inline constexpr TGroupScores GroupScores = MakeGroupScores();

// How a group of answers was ticked, as its index among the group's rows: the group's answers read as
// one word, each a byte 0 or 1, and the multiplication gathers their lowest bits into the top byte.
// The word read is the eight bytes that start at the group or, for the last group, end with the answers.
inline std::uint32_t GroupAnswersOf(const TTraitAnswers& answers, int group) {
    static_assert(sizeof(bool) == 1 && GroupSize < 8 && TraitCount >= 8);
    const int first = group * GroupSize;
    const int count = std::min(GroupSize, TraitCount - first);
    const int start = std::min(first, TraitCount - 8);
    std::uint64_t word = 0;
    std::memcpy(&word, answers.data() + start, sizeof(word));
    word = (word >> (8 * (first - start))) & ((std::uint64_t{1} << (8 * count)) - 1);
    return static_cast<std::uint32_t>((word * 0x0102040810204080ull) >> 56);
}

// The figure of every score a sign can have, worked out by the rounding rule, so that a call divides
// nothing. A sign's row is indexed by its score + HighestMaximum.
inline constexpr int HighestMaximum = 148;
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

inline constexpr TFigures Figures = MakeFigures();

// The figure texts by figure - LowestPercentage, so that a row takes its text with one look-up.
inline constexpr std::array<std::string_view, HighestPercentage - LowestPercentage + 1> FigureTexts = [] {
    std::array<std::string_view, HighestPercentage - LowestPercentage + 1> texts{};
    for (int figure = LowestPercentage; figure <= HighestPercentage; ++figure) {
        texts[figure - LowestPercentage] = PercentageText(figure);
    }
    return texts;
}();

// The result row of a 0-based sign with its figure.
inline TSignResult Row(int sign, std::int32_t figure) {
    return {SignCatalogue[sign], figure, FigureTexts[figure - LowestPercentage]};
}

} // namespace engine::fast
