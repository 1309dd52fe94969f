#pragma once

#include "Catalogue.h"

#include <array>
#include <cstdint>

namespace engine {

// A ranking while it is sorted: position p (1-based) holds the 0-based sign Signs[p - 1] with its
// figure Figures[p - 1]. Both arrays are sixteen wide, the last four entries unused, so that each fills
// one 128-bit register.
inline constexpr int RankingWidth = 16;
static_assert(SignCount <= RankingWidth);

struct TRanking {
    alignas(16) std::array<std::int8_t, RankingWidth> Figures{};
    alignas(16) std::array<std::uint8_t, RankingWidth> Signs{};
};

// The same ranking with a position's figure and sign packed into one integer, the figure in the low 16
// bits and the sign above it, so that an exchange moves one value: the form the plain calculation sorts.
using TPackedRanking = std::array<std::uint32_t, SignCount>;

constexpr std::uint32_t PackedPosition(std::int32_t figure, int sign) {
    return static_cast<std::uint32_t>(sign) << 16 | static_cast<std::uint16_t>(figure);
}
constexpr std::int32_t FigureAt(std::uint32_t position) {
    return static_cast<std::int16_t>(position & 0xFFFFu);
}
constexpr int SignAt(std::uint32_t position) {
    return static_cast<int>(position >> 16);
}

// The exchange sort: for i from 12 down to 2 and j from 1 to i - 1, positions j and j + 1 exchange
// when the figure at j + 1 is at least the figure at j. Equal figures are exchanged too, which fixes
// the order among them; no other sort reproduces it.
void ExchangeSort(TPackedRanking& ranking);
void ExchangeSort(TRanking& ranking);

} // namespace engine
