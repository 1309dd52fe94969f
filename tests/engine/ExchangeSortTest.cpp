// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/Similarity.h"
#include "fast/FastPaths.h"
#include "fast/PackedRanking.h"

#if defined(__x86_64__)
#include "fast/ExchangeRoundsSse41.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using TFigureSet = std::array<std::int8_t, engine::SignCount>;

// Figure sets chosen to give many equal figures: every arrangement of three values at once, all of
// them alike, every arrangement of the two extremes, and random ones over the whole range.
std::vector<TFigureSet> TieHeavySets() {
    std::vector<TFigureSet> sets;
    // One buffer serves all three loops. Each loop overwrites every element before the set is
    // copied into the vector, so no figure from an earlier set leaks into the next.
    TFigureSet figures{};
    for (int code = 0; code < 531441; ++code) { // 3^12
        int rest = code;
        // Reads the code as base-3 digits, lowest digit first, and shifts each from 0..2 to -1..1.
        // Code 5 is digits 2, 1, 0, ..., giving figures 1, 0, -1, -1 and so on. The loop bound is
        // 3^12, so it covers every arrangement only while there are twelve signs.
        for (std::int8_t& figure : figures) {
            figure = static_cast<std::int8_t>(rest % 3 - 1);
            rest /= 3;
        }
        sets.push_back(figures);
    }
    // Bit k decides the figure at index k: bits = 5 gives 100, -100, 100, then -100 for the rest.
    for (int bits = 0; bits < (1 << engine::SignCount); ++bits) {
        for (int position = 0; position < engine::SignCount; ++position) {
            figures[position] = static_cast<std::int8_t>((bits >> position) & 1 ? 100 : -100);
        }
        sets.push_back(figures);
    }
    // The seed is fixed, so a failing set comes up again on the next run with the same standard
    // library.
    std::mt19937 generator(4242u);
    // The distribution draws int because the standard does not allow an 8-bit type here. The range
    // -100 to 100 fits std::int8_t, so the cast below loses nothing.
    std::uniform_int_distribution<int> figure(-100, 100);
    for (int round = 0; round < 100000; ++round) {
        for (std::int8_t& value : figures) {
            value = static_cast<std::int8_t>(figure(generator));
        }
        sets.push_back(figures);
    }
    return sets;
}

// The plain exchange sort on rows of sign k + 1 at position k + 1 with the set's figures: what every
// other way of sorting must reproduce.
engine::TRankedResult SortedPlainly(const TFigureSet& figures) {
    engine::TRankedResult rows{};
    for (int sign = 0; sign < engine::SignCount; ++sign) {
        // The text is left empty: SameRanking compares only names and percentages.
        rows[sign] = {engine::SignCatalogue[sign], figures[sign], {}};
    }
    engine::ExchangeSort(rows);
    return rows;
}

// Turns each packed entry back into a sign index and a figure and compares them with the plain row
// at the same position. It stops at the first difference, so the message names the highest-ranked
// position that is wrong.
testing::AssertionResult SameRanking(const engine::fast::TPackedRanking& actual,
                                     const engine::TRankedResult& expected) {
    for (int position = 0; position < engine::SignCount; ++position) {
        const int sign = engine::fast::SignAt(actual[position]);
        const int figure = engine::fast::FigureAt(actual[position]);
        // The range test must come first: it keeps a corrupt sign index from reaching the
        // catalogue. Comparing data pointers checks that the row holds the catalogue's own name,
        // not merely equal letters.
        const bool sameSign = sign >= 0 && sign < engine::SignCount &&
                              engine::SignCatalogue[sign].data() == expected[position].Name.data();
        if (!sameSign || figure != expected[position].Percentage) {
            return testing::AssertionFailure()
                   << "position " << position + 1 << " holds sign " << sign + 1 << " at " << figure
                   << ", the plain sort leaves " << expected[position].Name << " at " << expected[position].Percentage;
        }
    }
    return testing::AssertionSuccess();
}

TEST(ExchangeSort, PackedGivesThePlainSortsResult) {
    for (const TFigureSet& figures : TieHeavySets()) {
        engine::fast::TPackedRanking packed{};
        for (int sign = 0; sign < engine::SignCount; ++sign) {
            // The packed sign is the zero-based index, matching the row order that SortedPlainly
            // starts from. Another starting order could leave equal figures in a different order.
            packed[sign] = engine::fast::PackedPosition(figures[sign], sign);
        }
        engine::fast::ExchangeSort(packed);
        // The braces turn the figure into an int, since a std::int8_t would be streamed as a
        // character.
        ASSERT_TRUE(SameRanking(packed, SortedPlainly(figures))) << "first figure " << int{figures[0]};
    }
}

#if defined(__x86_64__)

// The rounds on a set of figures, sign k + 1 at position k + 1 to begin with; the result is packed
// position by position.
[[gnu::target("sse4.1")]] engine::fast::TPackedRanking SortInRounds(const TFigureSet& figureSet) {
    // The aligned load below needs a 16-byte boundary and reads 16 bytes. Zero-initialising fills
    // the lanes after the last sign, which the copy does not write.
    alignas(16) std::array<std::int8_t, engine::fast::RankingWidth> bytes{};
    std::copy(figureSet.begin(), figureSet.end(), bytes.begin());
    __m128i figures = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes.data()));
    __m128i signs = engine::fast::PlaceNumbers();
    // Both vectors are changed in place: signs starts as the place numbers and must move together
    // with figures, so that lane k still pairs a figure with its sign afterwards.
    engine::fast::ExchangeSortInRounds(figures, signs);
    alignas(16) std::array<std::int8_t, engine::fast::RankingWidth> sortedFigures{};
    alignas(16) std::array<std::uint8_t, engine::fast::RankingWidth> sortedSigns{};
    _mm_store_si128(reinterpret_cast<__m128i*>(sortedFigures.data()), figures);
    _mm_store_si128(reinterpret_cast<__m128i*>(sortedSigns.data()), signs);
    engine::fast::TPackedRanking sorted{};
    // Only the lanes that hold signs are packed; the padding lanes are dropped here.
    for (int position = 0; position < engine::SignCount; ++position) {
        sorted[position] = engine::fast::PackedPosition(sortedFigures[position], sortedSigns[position]);
    }
    return sorted;
}

TEST(ExchangeSort, InRoundsGivesThePlainSortsResult) {
    // This must come before the first call of SortInRounds, whose SSE4.1 instructions would stop
    // the process on a processor without them.
    if (!engine::fast::ProcessorHasSse41()) {
        GTEST_SKIP() << "no SSE4.1 on this processor";
    }
    for (const TFigureSet& figures : TieHeavySets()) {
        ASSERT_TRUE(SameRanking(SortInRounds(figures), SortedPlainly(figures))) << "first figure " << int{figures[0]};
    }
}

#endif

} // namespace
