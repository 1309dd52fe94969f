#pragma once

#include "Catalogue.h"

#include <array>
#include <cstdint>

namespace engine {

// The vector path holds a ranking's figures, and its signs, a byte to a position in one 128-bit
// register: twelve positions and four unused places.
inline constexpr int RankingWidth = 16;
static_assert(SignCount <= RankingWidth);

// A ranking as the plain path sorts it, position p (1-based) at [p - 1], its figure and 0-based sign
// packed into one integer, the figure in the low 16 bits and the sign above it, so that an exchange
// moves one value.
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

} // namespace engine
