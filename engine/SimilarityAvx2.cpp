#include "SimilarityTables.h"

#if defined(__x86_64__)

#include "ExchangeRoundsVector.h"

#include <immintrin.h>

#include <cstring>
#include <type_traits>
#include <utility>

namespace engine::detail {

namespace {

// Bit t - 1 set when trait t is ticked: each bool is a byte 0 or 1, which a shift by seven makes the
// byte's top bit for movemask to collect. Answers 1-16 and 12-27 are read; the overlap is harmless.
[[gnu::target("avx2")]] std::uint32_t AnswerBits(const TTraitAnswers& answers) {
    static_assert(sizeof(bool) == 1 && TraitCount > 16 && TraitCount <= 32);
    constexpr int SecondStart = TraitCount - 16;
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(answers.data()));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(answers.data() + SecondStart));
    const auto firstBits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(first, 7)));
    const auto secondBits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(second, 7)));
    return firstBits | secondBits << SecondStart;
}

// Every sign's score + HighestMaximum, the index of its figure.
[[gnu::target("avx2")]] __m256i FigureIndices(std::uint32_t answerBits) {
    __m256i sum = _mm256_set1_epi16(HighestMaximum);
    for (int group = 0; group < GroupCount; ++group) {
        const TScoreRow& row = GroupScores[group][GroupAnswers(answerBits, group)];
        sum = _mm256_add_epi16(sum, _mm256_load_si256(reinterpret_cast<const __m256i*>(row.data())));
    }
    return sum;
}

// Every sign's figure, a byte each, sign 1 first. The indices go to general registers four at a time,
// and the figures come back eight at a time.
[[gnu::target("avx2")]] __m128i LookUpFigures(__m256i figureIndices) {
    const __m128i lowHalf = _mm256_castsi256_si128(figureIndices);
    const __m128i highHalf = _mm256_extracti128_si256(figureIndices, 1);
    const std::array<std::uint64_t, 3> indexWords = {static_cast<std::uint64_t>(_mm_cvtsi128_si64(lowHalf)),
                                                     static_cast<std::uint64_t>(_mm_extract_epi64(lowHalf, 1)),
                                                     static_cast<std::uint64_t>(_mm_cvtsi128_si64(highHalf))};
    std::array<std::uint64_t, 2> figureWords{};
    for (int sign = 0; sign < SignCount; ++sign) {
        const auto index = static_cast<std::uint16_t>(indexWords[sign / 4] >> (16 * (sign % 4)));
        figureWords[sign / 8] |= std::uint64_t{static_cast<std::uint8_t>(Figures[sign][index])} << (8 * (sign % 8));
    }
    return _mm_set_epi64x(static_cast<long long>(figureWords[1]), static_cast<long long>(figureWords[0]));
}

// Copies a view as the 16 bytes it is.
[[gnu::target("avx2")]] void CopyView(std::string_view& to, const std::string_view& from) {
    static_assert(sizeof(std::string_view) == 16 && std::is_trivially_copyable_v<std::string_view>);
    std::memcpy(&to, &from, sizeof(std::string_view));
}

} // namespace

bool ProcessorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

[[gnu::target("avx2")]] TRankedResult CalculateWithAvx2(const TTraitAnswers& answers) {
    __m128i figures = LookUpFigures(FigureIndices(AnswerBits(answers)));
    __m128i signs = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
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

} // namespace engine::detail

#else

namespace engine::detail {

bool ProcessorHasAvx2() {
    return false;
}

TRankedResult CalculateWithAvx2(const TTraitAnswers&) {
    return {};
}

} // namespace engine::detail

#endif
