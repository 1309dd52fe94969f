// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/Catalogue.h"

#include <array>
#include <cstdint>

namespace engine::fast {

// The SSE4.1 path holds a ranking's figures, and its signs, a byte to a position in one 128-bit
// register: twelve positions and four unused places.
inline constexpr int RankingWidth = 16;
static_assert(SignCount <= RankingWidth);

// The exchange sort's 66 comparisons regrouped into rounds, the comparisons of a round sharing no
// position, so that a round can be made at once. The comparison of positions j and j + 1 in the pass
// for i goes into round 2 (12 - i) + j - 1: each pass starts two rounds after the one before it and so
// never overtakes it. Every position then meets its comparisons in the order the sort itself makes
// them, which is checked below at compile time, and so the rounds give exactly the sort's result,
// the order among equal figures included.
inline constexpr int ExchangeRoundCount = 2 * SignCount - 3;

constexpr int ExchangeRoundOf(int i, int j) {
    return 2 * (SignCount - i) + j - 1;
}

// The last two of the unused places hold a ceiling, above every figure, and a floor, below every
// figure, for the positions that a round does not compare to read instead of a partner. The two
// change places from round to round (ExchangeRoundsSse41.h); CeilingPlace gives where the ceiling is.
inline constexpr int FirstSpecialPlace = RankingWidth - 2;
static_assert(SignCount <= FirstSpecialPlace);

constexpr int CeilingPlace(int round) {
    return FirstSpecialPlace + round % 2;
}

// Places are 0-based. Where a round compares positions a and a + 1, each reads the other; every other
// place reads the ceiling.
struct TExchangeRound {
    std::array<std::uint8_t, RankingWidth> PartnerOrCeiling{};
};

using TExchangeRounds = std::array<TExchangeRound, ExchangeRoundCount>;

constexpr TExchangeRounds MakeExchangeRounds() {
    TExchangeRounds rounds{};
    for (int round = 0; round < ExchangeRoundCount; ++round) {
        rounds[round].PartnerOrCeiling.fill(static_cast<std::uint8_t>(CeilingPlace(round)));
    }
    for (int i = SignCount; i >= 2; --i) {
        for (int j = 1; j <= i - 1; ++j) {
            TExchangeRound& round = rounds[ExchangeRoundOf(i, j)];
            const auto upper = static_cast<std::uint8_t>(j - 1);
            const auto lower = static_cast<std::uint8_t>(j);
            round.PartnerOrCeiling[upper] = lower;
            round.PartnerOrCeiling[lower] = upper;
        }
    }
    return rounds;
}

inline constexpr TExchangeRounds ExchangeRounds = MakeExchangeRounds();

// Whether a position is the lower one of a comparison where it takes part in the round: in an even
// round the comparisons pair 1 with 2, 3 with 4 and so on (1-based), in an odd one 2 with 3, 4 with 5.
constexpr bool IsLowerPlace(int round, int place) {
    return (place - round) % 2 != 0;
}

namespace detail {

// Walks the comparisons in the sort's own order: each must fall in a round, and in a later round than
// any comparison before it that touches one of its positions. Two comparisons of one round sharing a
// position fail this too. Each comparison's upper position must also have the parity IsLowerPlace
// gives it.
constexpr bool RoundsKeepTheSortsOrder() {
    std::array<int, SignCount> lastRound{};
    lastRound.fill(-1);
    for (int i = SignCount; i >= 2; --i) {
        for (int j = 1; j <= i - 1; ++j) {
            const int round = ExchangeRoundOf(i, j);
            if (round < 0 || round >= ExchangeRoundCount || round <= lastRound[j - 1] || round <= lastRound[j]) {
                return false;
            }
            if (IsLowerPlace(round, j - 1) || !IsLowerPlace(round, j)) {
                return false;
            }
            lastRound[j - 1] = lastRound[j] = round;
        }
    }
    return true;
}

} // namespace detail

static_assert(detail::RoundsKeepTheSortsOrder(), "the rounds must keep the order of the exchange sort's comparisons");

} // namespace engine::fast
