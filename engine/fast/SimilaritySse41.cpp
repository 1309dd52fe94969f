// SPDX-License-Identifier: GPL-3.0-or-later

#include "fast/FastPaths.h"

#include "fast/SimilarityTables.h"

#if defined(__x86_64__)

#include "fast/ExchangeRoundsSse41.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace engine::fast {

namespace {

// The scores are added in general registers, four 16-bit lanes to a word, which spares moving them out
// of a vector register to look up the figures. For no lane to carry into the next, every group's part
// is stored raised by its largest possible magnitude, so that it is never negative and the four parts
// add to less than 2^16; the sum less all the raises is the score.
constexpr int LanesPerWord = 4;
constexpr int WordsPerRow = SignCount / LanesPerWord;
static_assert(SignCount % LanesPerWord == 0);

using TRaisedRow = std::array<std::uint64_t, WordsPerRow>;
using TRaisedGroupScores = std::array<std::array<TRaisedRow, 1 << GroupSize>, GroupCount>;

constexpr std::array<int, GroupCount> GroupRaises() {
    std::array<int, GroupCount> raises{};
    for (int group = 0; group < GroupCount; ++group) {
        for (const TScoreRow& row : GroupScores[group]) {
            for (int sign = 0; sign < SignCount; ++sign) {
                raises[group] = std::max(raises[group], row[sign] < 0 ? -row[sign] : int{row[sign]});
            }
        }
    }
    return raises;
}

constexpr int TotalRaise() {
    int total = 0;
    for (int raise : GroupRaises()) {
        total += raise;
    }
    return total;
}
static_assert(2 * TotalRaise() < (1 << 16), "the raised parts must add up within a lane");
// Less the raises, plus HighestMaximum: the figure's index in its sign's row of Figures.
static_assert(TotalRaise() >= HighestMaximum);
constexpr std::uint64_t IndexCorrection =
    0x0001000100010001ull * static_cast<std::uint64_t>(TotalRaise() - HighestMaximum);

constexpr TRaisedGroupScores MakeRaisedGroupScores() {
    TRaisedGroupScores table{};
    const std::array<int, GroupCount> raises = GroupRaises();
    for (int group = 0; group < GroupCount; ++group) {
        for (int answered = 0; answered < (1 << GroupSize); ++answered) {
            for (int sign = 0; sign < SignCount; ++sign) {
                const auto raised = static_cast<std::uint64_t>(GroupScores[group][answered][sign] + raises[group]);
                table[group][answered][sign / LanesPerWord] |= raised << (16 * (sign % LanesPerWord));
            }
        }
    }
    return table;
}

constexpr TRaisedGroupScores RaisedGroupScores = MakeRaisedGroupScores();

// Every sign's figure, a byte each, sign 1 first. The figures are combined pairwise, a tree rather than
// a chain.
[[gnu::target("sse4.1")]] __m128i FiguresOf(const TTraitAnswers& answers) {
    std::array<std::uint64_t, WordsPerRow> raisedSums{};
    for (int group = 0; group < GroupCount; ++group) {
        const TRaisedRow& row = RaisedGroupScores[group][GroupAnswersOf(answers, group)];
        for (int word = 0; word < WordsPerRow; ++word) {
            raisedSums[word] += row[word];
        }
    }
    const auto placed = [&raisedSums](int sign) {
        const std::uint64_t indices = raisedSums[sign / LanesPerWord] - IndexCorrection;
        const auto index = static_cast<std::uint16_t>(indices >> (16 * (sign % LanesPerWord)));
        return std::uint64_t{static_cast<std::uint8_t>(Figures[sign][index])} << (8 * (sign % 8));
    };
    const std::uint64_t first =
        ((placed(0) | placed(1)) | (placed(2) | placed(3))) | ((placed(4) | placed(5)) | (placed(6) | placed(7)));
    const std::uint64_t second = (placed(8) | placed(9)) | (placed(10) | placed(11));
    static_assert(SignCount == 12);
    return _mm_set_epi64x(static_cast<long long>(second), static_cast<long long>(first));
}

// Copies a view as the 16 bytes it is.
[[gnu::target("sse4.1")]] void CopyView(std::string_view& to, const std::string_view& from) {
    static_assert(sizeof(std::string_view) == 16 && std::is_trivially_copyable_v<std::string_view>);
    std::memcpy(&to, &from, sizeof(std::string_view));
}

} // namespace

bool ProcessorHasSse41() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.1") != 0;
}

[[gnu::target("sse4.1")]] TRankedResult CalculateWithSse41(const TTraitAnswers& answers) {
    __m128i figures = FiguresOf(answers);
    __m128i signs = PlaceNumbers(); // before the sort, position p holds sign p
    ExchangeSortInRounds(figures, signs);

    // The ranking goes to general registers eight positions at a time; a position is then a shift away.
    const std::array<std::uint64_t, 2> signBytes = {static_cast<std::uint64_t>(_mm_cvtsi128_si64(signs)),
                                                    static_cast<std::uint64_t>(_mm_extract_epi64(signs, 1))};
    const std::array<std::uint64_t, 2> figureBytes = {static_cast<std::uint64_t>(_mm_cvtsi128_si64(figures)),
                                                      static_cast<std::uint64_t>(_mm_extract_epi64(figures, 1))};
    TRankedResult result; // every row is assigned below
    for (int position = 0; position < SignCount; ++position) {
        const int shift = 8 * (position % 8);
        const auto sign = static_cast<std::uint8_t>(signBytes[position / 8] >> shift);
        const auto figure = static_cast<std::int8_t>(figureBytes[position / 8] >> shift);
        TSignResult& row = result[position];
        CopyView(row.Name, SignCatalogue[sign]);
        row.Percentage = figure;
        CopyView(row.PercentageText, FigureTexts[figure - LowestPercentage]);
    }
    return result;
}

} // namespace engine::fast

#else

namespace engine::fast {

bool ProcessorHasSse41() {
    return false;
}

TRankedResult CalculateWithSse41(const TTraitAnswers& answers) {
    return CalculateWithTables(answers);
}

} // namespace engine::fast

#endif
