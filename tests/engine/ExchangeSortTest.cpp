#include "Ranking.h"
#include "SimilarityTables.h"

#if defined(__x86_64__)
#include "ExchangeRoundsVector.h"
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
    TFigureSet figures{};
    for (int code = 0; code < 531441; ++code) { // 3^12
        int rest = code;
        for (std::int8_t& figure : figures) {
            figure = static_cast<std::int8_t>(rest % 3 - 1);
            rest /= 3;
        }
        sets.push_back(figures);
    }
    for (int bits = 0; bits < (1 << engine::SignCount); ++bits) {
        for (int position = 0; position < engine::SignCount; ++position) {
            figures[position] = static_cast<std::int8_t>((bits >> position) & 1 ? 100 : -100);
        }
        sets.push_back(figures);
    }
    std::mt19937 generator(4242u);
    std::uniform_int_distribution<int> figure(-100, 100);
    for (int round = 0; round < 100000; ++round) {
        for (std::int8_t& value : figures) {
            value = static_cast<std::int8_t>(figure(generator));
        }
        sets.push_back(figures);
    }
    return sets;
}

#if defined(__x86_64__)

// The rounds on a set of figures, sign k + 1 at position k + 1 to begin with; the result is packed as
// the plain sort packs it, position by position.
[[gnu::target("avx2")]] engine::TPackedRanking SortInRounds(const TFigureSet& figureSet) {
    alignas(16) std::array<std::int8_t, engine::RankingWidth> bytes{};
    std::copy(figureSet.begin(), figureSet.end(), bytes.begin());
    __m128i figures = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes.data()));
    __m128i signs = engine::PlaceNumbers();
    engine::ExchangeSortInRounds(figures, signs);
    alignas(16) std::array<std::int8_t, engine::RankingWidth> sortedFigures{};
    alignas(16) std::array<std::uint8_t, engine::RankingWidth> sortedSigns{};
    _mm_store_si128(reinterpret_cast<__m128i*>(sortedFigures.data()), figures);
    _mm_store_si128(reinterpret_cast<__m128i*>(sortedSigns.data()), signs);
    engine::TPackedRanking sorted{};
    for (int position = 0; position < engine::SignCount; ++position) {
        sorted[position] = engine::PackedPosition(sortedFigures[position], sortedSigns[position]);
    }
    return sorted;
}

TEST(ExchangeSort, InRoundsGivesTheExchangeSortsResult) {
    if (!engine::detail::ProcessorHasAvx2()) {
        GTEST_SKIP() << "no AVX2 on this processor";
    }
    for (const TFigureSet& figures : TieHeavySets()) {
        engine::TPackedRanking expected{};
        for (int sign = 0; sign < engine::SignCount; ++sign) {
            expected[sign] = engine::PackedPosition(figures[sign], sign);
        }
        engine::ExchangeSort(expected);
        const engine::TPackedRanking actual = SortInRounds(figures);
        for (int position = 0; position < engine::SignCount; ++position) {
            ASSERT_EQ(engine::SignAt(actual[position]), engine::SignAt(expected[position]))
                << "position " << position + 1 << ", first figure " << int{figures[0]};
            ASSERT_EQ(engine::FigureAt(actual[position]), engine::FigureAt(expected[position]))
                << "position " << position + 1;
        }
    }
}

#endif

} // namespace
