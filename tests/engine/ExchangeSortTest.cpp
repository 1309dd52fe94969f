#include "Ranking.h"
#include "SimilarityTables.h"

#if defined(__x86_64__)
#include "ExchangeRoundsVector.h"
#endif

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using engine::TRanking;

TRanking Unsorted(const std::array<std::int8_t, engine::SignCount>& figures) {
    TRanking ranking;
    for (int position = 0; position < engine::SignCount; ++position) {
        ranking.Figures[position] = figures[position];
        ranking.Signs[position] = static_cast<std::uint8_t>(position);
    }
    return ranking;
}

void ExpectSameRanking(const TRanking& actual, const TRanking& expected, const TRanking& input) {
    for (int position = 0; position < engine::SignCount; ++position) {
        ASSERT_EQ(actual.Signs[position], expected.Signs[position])
            << "position " << position + 1 << ", first figure " << int{input.Figures[0]};
        ASSERT_EQ(actual.Figures[position], expected.Figures[position]) << "position " << position + 1;
    }
}

// Figure sets chosen to give many equal figures: every arrangement of three values at once, all of
// them alike, every arrangement of the two extremes, and random ones over the whole range.
std::vector<std::array<std::int8_t, engine::SignCount>> TieHeavySets() {
    std::vector<std::array<std::int8_t, engine::SignCount>> sets;
    std::array<std::int8_t, engine::SignCount> figures{};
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

[[gnu::target("avx2")]] TRanking SortInRounds(const TRanking& unsorted) {
    __m128i figures = _mm_load_si128(reinterpret_cast<const __m128i*>(unsorted.Figures.data()));
    __m128i signs = _mm_load_si128(reinterpret_cast<const __m128i*>(unsorted.Signs.data()));
    engine::ExchangeSortInRounds(figures, signs);
    TRanking sorted;
    _mm_store_si128(reinterpret_cast<__m128i*>(sorted.Figures.data()), figures);
    _mm_store_si128(reinterpret_cast<__m128i*>(sorted.Signs.data()), signs);
    return sorted;
}

TEST(ExchangeSort, InRoundsGivesTheExchangeSortsResult) {
    if (!engine::detail::ProcessorHasAvx2()) {
        GTEST_SKIP() << "no AVX2 on this processor";
    }
    for (const auto& figures : TieHeavySets()) {
        const TRanking input = Unsorted(figures);
        TRanking expected = input;
        engine::ExchangeSort(expected);
        ExpectSameRanking(SortInRounds(input), expected, input);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

#endif

} // namespace
