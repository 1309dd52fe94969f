// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultChecker.h"

#include "engine/Percentage.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
// Checks a ranked result first by the addresses and lengths of its views, without a branch per
// row, and only when that does not pass by characters, row by row, with a message for the first
// problem. The constructor prepares what both ways compare against: own copies of names and texts,
// the engine's views, and a hash from name address to sign index. Check fills the figures that
// CheckComplement later reads, so for each set Check has to come first, with the same array.
constexpr std::uint8_t NoSign = 15;
// One bit per sign: (1 << 12) - 1 = 0xFFF.
constexpr std::uint32_t EverySign = (1u << engine::SignCount) - 1;

// A view's bytes, for comparing two views as wholes.
__m128i LoadView(const std::string_view& view) {
    // The 16-byte load must cover exactly one view, its pointer and its length.
    static_assert(sizeof(std::string_view) == 16);
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&view));
}
} // namespace

ResultChecker::ResultChecker() {
    for (int sign = 1; sign <= engine::SignCount; ++sign) {
        Names[sign - 1] = std::string(engine::SignName(sign));
        CatalogueViews[sign - 1] = engine::SignName(sign);
    }
    for (int figure = -100; figure <= 100; ++figure) {
        // Figure -100 lands at index 0, 0 at 100 and 100 at 200.
        Texts[figure + 100] = std::to_string(figure);
        const std::string_view engineText = engine::PercentageText(figure);
        EngineTexts[figure + 100] = engineText == Texts[figure + 100] ? engineText : std::string_view{};
    }
    // Looks for a shift at which the names' addresses all differ in their low eight bits, so that
    // one table lookup finds the sign.
    for (int shift = 0; shift < 16; ++shift) {
        SlotShift = shift;
        // Entries left by the previous shift would look like collisions.
        IndexBySlot.fill(NoSign);
        bool distinct = true;
        for (int index = 0; index < engine::SignCount && distinct; ++index) {
            std::uint8_t& slot = IndexBySlot[SlotOf(CatalogueViews[index].data(), SlotShift)];
            // The slot is read before it is overwritten; one already taken ends this attempt
            // through the loop condition.
            distinct = slot == NoSign;
            slot = static_cast<std::uint8_t>(index);
        }
        if (distinct) {
            return;
        }
    }
    SlotShift = -1; // no hash found: every result is checked in full
}

// Goes through every row even after a failure: each condition is gathered in a mask that can only
// get worse, and all are judged together at the end.
template <bool Complement>
bool ResultChecker::PassesFast(const engine::TRankedResult& result,
                               std::conditional_t<Complement, const TFigures&, TFigures&> figures) const {
    const int shift = SlotShift; // a local, which no store to figures can be taken to change
    std::uint32_t seen = 0;
    std::int64_t rises = 0;
    std::uint32_t negated = 1;
    std::int32_t previous = 100;
    __m128i sameViews = _mm_set1_epi8(-1);
#pragma GCC unroll 12
    for (const engine::TSignResult& row : result) {
        const std::uint8_t index = IndexBySlot[SlotOf(row.Name.data(), shift)];
        // The cast to a byte keeps the index inside the 256 entries for any figure: 300 gives 400,
        // which becomes 144.
        const auto textIndex = static_cast<std::uint8_t>(row.Percentage + 100);
        const __m128i sameName = _mm_cmpeq_epi32(LoadView(row.Name), LoadView(CatalogueViews[index]));
        const __m128i sameText = _mm_cmpeq_epi32(LoadView(row.PercentageText), LoadView(EngineTexts[textIndex]));
        sameViews = _mm_and_si128(sameViews, _mm_and_si128(sameName, sameText));
        seen |= 1u << index;
        // The OR keeps a sign bit once set: 40 after 30 adds -10, and rises stays negative. In 64
        // bits the difference of two 32-bit figures cannot overflow.
        rises |= std::int64_t{previous} - row.Percentage; // negative where a figure is above the one before
        previous = row.Percentage;
        if constexpr (Complement) {
            negated &= static_cast<std::uint32_t>(figures[index] == -row.Percentage);
        } else {
            figures[index] = row.Percentage;
        }
    }
    // Descending from at most 100 to at least -100 keeps every figure in range; twelve rows that are
    // known signs and cover all twelve are each sign once.
    return (_mm_movemask_epi8(sameViews) == 0xFFFF) & (rises >= 0) & (previous >= -100) & (seen == EverySign) &
           (negated != 0);
}

bool ResultChecker::Check(const engine::TRankedResult& result, TFigures& figures) {
    // Not passing here is no verdict yet: a correct text at another address fails this way and
    // passes the full check, which then writes the figures anew.
    if (SlotShift >= 0 && PassesFast<false>(result, figures)) {
        return true;
    }
    return CheckInFull(result, figures);
}

bool ResultChecker::CheckComplement(const engine::TRankedResult& opposite, const TFigures& figures) {
    if (SlotShift >= 0 && PassesFast<true>(opposite, figures)) {
        return true;
    }
    // A separate array, so that the set's own figures remain for the comparison below.
    TFigures complementFigures{};
    if (!CheckInFull(opposite, complementFigures)) {
        return false;
    }
    for (int index = 0; index < engine::SignCount; ++index) {
        if (complementFigures[index] != -figures[index]) {
            return Fail(Names[index] + ": " + std::to_string(figures[index]) + " but " +
                        std::to_string(complementFigures[index]) + " for the complement");
        }
    }
    return true;
}

int ResultChecker::SignIndexByContent(std::string_view name) const {
    for (int index = 0; index < engine::SignCount; ++index) {
        if (name == Names[index]) {
            return index;
        }
    }
    return -1;
}

// Returns false so that a caller can record the problem and fail in one statement. A later success
// does not clear the text.
bool ResultChecker::Fail(const std::string& problem) {
    ProblemText = problem;
    return false;
}

bool ResultChecker::CheckInFull(const engine::TRankedResult& result, TFigures& figures) {
    std::uint32_t seen = 0;
    for (std::size_t position = 0; position < result.size(); ++position) {
        const engine::TSignResult& row = result[position];
        const int index = SignIndexByContent(row.Name);
        if (index < 0) {
            return Fail("unknown sign name at position " + std::to_string(position + 1));
        }
        // Tested before the bit is set, or every row would look like a repeat.
        if ((seen & (1u << index)) != 0) {
            return Fail(Names[index] + " ranked twice");
        }
        seen |= 1u << index;
        // Has to come before the text comparison, where figure + 100 indexes the 201 texts.
        if (row.Percentage < -100 || row.Percentage > 100) {
            return Fail("figure " + std::to_string(row.Percentage) + " out of range");
        }
        // Equal neighbours are allowed; only a rise fails.
        if (position > 0 && row.Percentage > result[position - 1].Percentage) {
            return Fail("figures not descending at position " + std::to_string(position + 1));
        }
        if (row.PercentageText != Texts[static_cast<std::size_t>(row.Percentage + 100)]) {
            return Fail("text \"" + std::string(row.PercentageText) + "\" for " + std::to_string(row.Percentage));
        }
        figures[index] = row.Percentage;
    }
    return true; // twelve distinct known signs in twelve rows: each sign exactly once
}
