// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/Catalogue.h"

#include <array>
#include <cstdint>

namespace engine::fast {

// A ranking as the table path sorts it, position p (1-based) at [p - 1], its figure and 0-based sign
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

// The exchange sort of the plain calculation, on packed positions, without branches.
void ExchangeSort(TPackedRanking& ranking);

} // namespace engine::fast
