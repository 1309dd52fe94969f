// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The exchange sort carried out in its rounds (ExchangeRounds.h) with SSE4.1 instructions on 128-bit
// registers. Included only where __x86_64__ is defined.
//
// At its upper position a comparison leaves the larger figure, at its lower position the smaller
// one. A figure standing at a lower position is therefore held complemented, ~f = -1 - f, which
// reverses the order: then a comparison's upper position keeps the larger of its own figure and its
// partner's, and its lower position the larger of their complements. Since every position changes
// kind from one round to the next, what a position holds for the next round is the complement of
// that: the smaller of its own value complemented and its partner's value as held. A round is then
// one shuffle and one min, with no select, and the chain of dependent instructions from one round to
// the next is two long.
//
// A position the round does not compare reads the ceiling, 127, and so holds its value complemented
// for the next round, as its change of kind requires. The ceiling itself becomes -128 that way, and
// the floor, -128 beside it, becomes 127 by reading the ceiling: the two change places every round.
//
// A position keeps its own sign exactly where its figure is strictly larger than its partner's, which
// is where the exchange sort leaves it in place: equal figures are exchanged.

#include "fast/ExchangeRounds.h"

#include <immintrin.h>

namespace engine::fast {

[[gnu::target("sse4.1"), gnu::always_inline]] inline __m128i
LoadPlaces(const std::array<std::uint8_t, RankingWidth>& places) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(places.data()));
}

// Each place's own number, 0 to 15.
[[gnu::target("sse4.1"), gnu::always_inline]] inline __m128i PlaceNumbers() {
    return _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

// All ones at the places IsLowerPlace gives for a round, among the twelve positions.
[[gnu::target("sse4.1"), gnu::always_inline]] inline __m128i LowerPlaces(int round) {
    const __m128i places = PlaceNumbers();
    const __m128i parityBit = _mm_set1_epi8(1);
    const __m128i otherParity = round % 2 == 0 ? parityBit : _mm_setzero_si128();
    const __m128i lower = _mm_cmpeq_epi8(_mm_and_si128(places, parityBit), otherParity);
    return _mm_and_si128(lower, _mm_cmpgt_epi8(_mm_set1_epi8(SignCount), places));
}

// figures holds the twelve figures by position with anything in the four places after them; signs
// moves with them.
[[gnu::target("sse4.1"), gnu::always_inline]] inline void ExchangeSortInRounds(__m128i& figures, __m128i& signs) {
    // The ceiling and the floor go into the last two places, a 16-bit lane.
    static_assert(CeilingPlace(0) == RankingWidth - 2);
    const __m128i ceilingAndFloor = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 127, -128);
    constexpr int LastTwoPlaces = 0x80;
    __m128i held = _mm_blend_epi16(_mm_xor_si128(figures, LowerPlaces(0)), ceilingAndFloor, LastTwoPlaces);
    const __m128i allOnes = _mm_set1_epi8(-1);
    const __m128i places = PlaceNumbers();

    // Read through a pointer the compiler cannot see into, the shuffle patterns stay in memory as
    // operands instead of taking registers that the rounds need.
    const TExchangeRound* rounds = ExchangeRounds.data();
    asm("" : "+r"(rounds));
#pragma GCC unroll 21
    for (int round = 0; round < ExchangeRoundCount; ++round) {
        const __m128i partners = LoadPlaces(rounds[round].PartnerOrCeiling);
        const __m128i partnerHeld = _mm_shuffle_epi8(held, partners);
        const __m128i ownComplemented = _mm_xor_si128(held, allOnes);
        const __m128i kept = _mm_cmpgt_epi8(partnerHeld, ownComplemented);
        // Each position reads its sign from itself where it keeps it, from its partner where not.
        signs = _mm_shuffle_epi8(signs, _mm_blendv_epi8(partners, places, kept));
        held = _mm_min_epi8(ownComplemented, partnerHeld);
    }
    figures = _mm_xor_si128(held, LowerPlaces(ExchangeRoundCount));
}

} // namespace engine::fast
