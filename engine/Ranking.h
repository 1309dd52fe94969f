#pragma once

#include "Catalogue.h"

#include <array>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

// Each sign's figure (-100 … 100) by 0-based sign; the lanes after the last sign are working room.
inline constexpr int FigureLaneCount = 16;
static_assert(SignCount <= FigureLaneCount);
using TFigureLanes = std::array<std::int8_t, FigureLaneCount>;

// The 0-based sign at each ranked position, [0] being position 1.
using TSignOrder = std::array<std::uint8_t, SignCount>;

// The exchange sort itself, on the figures as given:
//     for i from 12 down to 2: for j from 1 to i - 1: if p[j + 1] >= p[j] exchange rows j and j + 1.
TSignOrder ExchangeSortOrder(const TFigureLanes& figures);

// Where the exchange sort leaves a row, worked out from counts instead of the 66 steps.
//
// A pass carries the row it picks up to the right for as long as the next figure is no smaller, and picks
// up the next one where it is smaller; so pass i leaves at position i the first of the smallest figures
// among positions 1 … i, and the figures end in descending order. A row's position is therefore the
// number of greater figures plus its place among the rows of equal figure.
//
// That place depends only on where the smaller figures stand. A row of figure v is carried, over rows of
// figure v among others, only when no figure of v or less stands before it, and only up to the next
// smaller figure; greater figures never decide that, and carrying a greater figure moves no row of v or
// less past another. Followed through the passes, two rows a before b of equal figure end with b first
// when the count of smaller figures after b is even and a first when it is odd. Three or more rows of one
// figure are rare; their order is left to the exchange sort itself.
#if defined(__SSE2__)

namespace detail {

using TLanes = __m128i;

[[gnu::always_inline]] inline TLanes Filled(int value) {
    return _mm_set1_epi8(static_cast<char>(value));
}

// All ones in lanes 0 … count - 1.
[[gnu::always_inline]] inline TLanes FirstLanes(int count) {
    const TLanes laneNumbers = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm_cmpgt_epi8(Filled(count), laneNumbers);
}

// What each sign (a lane) learns from comparing its figure with every other sign's.
struct TComparisons {
    TLanes Greater = _mm_setzero_si128();       // other signs with a greater figure
    TLanes Equal = _mm_setzero_si128();         // other signs with the same figure
    TLanes EqualAfter = _mm_setzero_si128();    // all ones when one of those comes later
    TLanes SmallerAfter = _mm_setzero_si128();  // later signs with a smaller figure
    TLanes SmallerBeyond = _mm_setzero_si128(); // … counting only those after the later equal one

    // Compares sign e with sign (e + Step) mod 12. The figures repeat their first four in lanes 12 … 15,
    // so shifting right by Step lanes and left by 12 - Step lanes turns the twelve round by Step.
    template <int Step> [[gnu::always_inline]] void Compare(TLanes figures) {
        const TLanes other = _mm_or_si128(_mm_srli_si128(figures, Step), _mm_slli_si128(figures, SignCount - Step));
        const TLanes later = FirstLanes(SignCount - Step);
        const TLanes equal = _mm_cmpeq_epi8(other, figures);
        const TLanes smallerAfter = _mm_and_si128(_mm_cmpgt_epi8(figures, other), later);
        Greater = _mm_sub_epi8(Greater, _mm_cmpgt_epi8(other, figures));
        Equal = _mm_sub_epi8(Equal, equal);
        EqualAfter = _mm_or_si128(EqualAfter, _mm_and_si128(equal, later));
        SmallerAfter = _mm_sub_epi8(SmallerAfter, smallerAfter);
        SmallerBeyond = _mm_sub_epi8(SmallerBeyond, _mm_and_si128(smallerAfter, EqualAfter));
    }

    template <int... Steps>
    [[gnu::always_inline]] void CompareWithAll(TLanes figures, std::integer_sequence<int, Steps...>) {
        (Compare<Steps + 1>(figures), ...);
    }
};

} // namespace detail

// The same order as ExchangeSortOrder, for every input. Inline, so that the figures and the order stay in
// registers rather than pass through memory in pieces of other sizes.
[[gnu::always_inline]] inline TSignOrder RankedOrder(const TFigureLanes& figures) {
    using namespace detail;
    // Gathered in two integers rather than loaded: a vector load of bytes just stored one by one would wait
    // for the stores to reach the cache.
    const auto f = [&figures](int sign, int byte) {
        return static_cast<std::uint64_t>(static_cast<std::uint8_t>(figures[sign])) << (8 * byte);
    };
    const std::uint64_t low = f(0, 0) | f(1, 1) | f(2, 2) | f(3, 3) | f(4, 4) | f(5, 5) | f(6, 6) | f(7, 7);
    const std::uint64_t high = f(8, 0) | f(9, 1) | f(10, 2) | f(11, 3) | f(0, 4) | f(1, 5) | f(2, 6) | f(3, 7);
    const TLanes lanes = _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
    TComparisons seen;
    seen.CompareWithAll(lanes, std::make_integer_sequence<int, SignCount - 1>{});

    const TLanes crowded = _mm_and_si128(_mm_cmpgt_epi8(seen.Equal, Filled(1)), FirstLanes(SignCount));
    if (_mm_movemask_epi8(crowded) != 0) [[unlikely]] {
        return ExchangeSortOrder(figures);
    }
    // Of a pair, the later row counts the smaller figures after itself, the earlier one those after its
    // partner; an even count puts the later row first.
    const TLanes paired = _mm_cmpeq_epi8(seen.Equal, Filled(1));
    const TLanes smallerAfterLater = _mm_or_si128(_mm_and_si128(seen.EqualAfter, seen.SmallerBeyond),
                                                  _mm_andnot_si128(seen.EqualAfter, seen.SmallerAfter));
    const TLanes placeAmongEqual =
        _mm_and_si128(_mm_xor_si128(smallerAfterLater, seen.EqualAfter), _mm_and_si128(paired, Filled(1)));
    const TLanes positions = _mm_add_epi8(seen.Greater, placeAmongEqual);

    TSignOrder order;
    for (int position = 0; position < SignCount; ++position) {
        const int signsThere = _mm_movemask_epi8(_mm_cmpeq_epi8(positions, Filled(position)));
        order[position] = static_cast<std::uint8_t>(__builtin_ctz(static_cast<unsigned>(signsThere)));
    }
    return order;
}

#else

inline TSignOrder RankedOrder(const TFigureLanes& figures) {
    return ExchangeSortOrder(figures);
}

#endif

} // namespace engine
