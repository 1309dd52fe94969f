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

// The exchange sort: for i from 12 down to 2 and j from 1 to i - 1, positions j and j + 1 exchange
// when the figure at j + 1 is at least the figure at j. Equal figures are exchanged too, which fixes
// the order among them; no other sort reproduces it.
void ExchangeSort(TRanking& ranking);

} // namespace engine
