// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/Similarity.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// Checks what must hold for every result: each sign once, figures from -100 to 100 in descending
// order with their plain decimal texts, and a complement's figures the negation of its set's.
//
// A sweep checks 2^27 results, so the usual case is made cheap: names and texts that are the
// engine's own views, recognised by their addresses, pass without comparing characters, and the
// checks of a row are combined without branching. Anything that does not pass that way is checked
// again in full, by content, which also names what is wrong.
class ResultChecker {
public:
    // Figures by sign number - 1, with room beyond the twelve signs for a name that is none of them.
    using TFigures = std::array<std::int32_t, 16>;

    ResultChecker();

    // Checks one result and fills its figures by sign; false names a broken invariant in Problem().
    bool Check(const engine::TRankedResult& result, TFigures& figures);
    // Checks the result for the complement of a set whose figures Check filled in: its own invariants,
    // and every figure the negation of the set's.
    bool CheckComplement(const engine::TRankedResult& opposite, const TFigures& figures);
    const std::string& Problem() const { return ProblemText; }

private:
    static constexpr int TextCount = 201; // "-100" … "100"

    // The fast check of every row; with complement set, the figures are compared with figures rather
    // than filled into it.
    template <bool Complement>
    bool PassesFast(const engine::TRankedResult& result,
                    std::conditional_t<Complement, const TFigures&, TFigures&> figures) const;
    bool CheckInFull(const engine::TRankedResult& result, TFigures& figures);
    int SignIndexByContent(std::string_view name) const;
    bool Fail(const std::string& problem);

    static std::size_t SlotOf(const char* address, int shift) {
        return (reinterpret_cast<std::uintptr_t>(address) >> shift) & 0xFFu;
    }
    static bool SameView(std::string_view a, std::string_view b) {
        return (a.data() == b.data()) & (a.size() == b.size());
    }

    std::array<std::string, engine::SignCount> Names;
    std::array<std::string, TextCount> Texts;
    // The engine's own texts, where they equal Texts; empty where they do not, so that they never pass
    // by address. Indexed by the low byte of figure + 100: a figure out of range may read another
    // figure's text, but then fails the range check.
    alignas(16) std::array<std::string_view, 256> EngineTexts;
    // Names handed out by the engine point into its catalogue: a name at one of those addresses with
    // that length is that sign's, found by a hash of the address. Slots of no sign hold 15, a place
    // beyond the signs, whose view matches no name.
    alignas(16) std::array<std::string_view, 16> CatalogueViews;
    std::array<std::uint8_t, 256> IndexBySlot{};
    int SlotShift = -1;
    std::string ProblemText;
};
